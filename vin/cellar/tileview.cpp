/*
 * Shows grouped bottles in a scroll area, with widgets only for the rows near the viewport.
 * rebuild() fills m_groups, applyFilter() settles what shows, and layOut() turns that into m_rows,
 * which hold the top and height of each header; placeWidgets() then creates, reuses or discards
 * widgets to match. Folding, filtering, resizing and showing go through layOut(), while scrolling
 * needs placeWidgets() alone. Rows, places and click handlers point into m_groups, so they must
 * not be used once rebuild() has replaced it.
 */
#include "tileview.h"

#include "headerelement.h"
#include "headerwine.h"
#include "subheaderelement.h"
#include "winelayout.h"

#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int topHeaderHeight = 34;
constexpr int subHeaderHeight = 34;
constexpr int groupMargin = 8;
constexpr int scrollStep = 30;
/// How far beyond the viewport widgets exist, so that a small scroll builds nothing.
constexpr int overscan = 60;

// Later, because the widget may be the one whose click is being handled.
void discard(QWidget *widget)
{
    // Hidden at once, since the deletion waits for the event loop and the old widget would stay
    // visible until then.
    widget->hide();
    widget->deleteLater();
}

bool isUnfolded(const SubGroup &group)
{
    // A group without a match has no row, so it does not count as open even when its flag says so.
    return group.matchesFilter() && !group.folded;
}

} // namespace

const void *TileView::Row::key() const
{
    // The address of the innermost group identifies a row from one layout to the next, although
    // the Row objects are made anew. Both kinds of group are converted to GroupHeading first, so
    // that the address equals the one scrollToGroup() looks up.
    if (wine)
        return wine;
    return subGroup ? static_cast<const GroupHeading *>(subGroup) : topGroup;
}

TileView::TileView(QWidget *parent) : ExtScrollArea(parent)
{
    auto *contents = new QWidget;
    contents->setObjectName("scrollAreaWidgetContents");
    setWidgetResizable(true);
    setWidget(contents);
    m_emptyNote = new QLabel(QCoreApplication::translate("CaveWidget", "No bottle"), contents);
    m_emptyNote->setObjectName("lab_nobottle");
    m_emptyNote->setAlignment(Qt::AlignCenter);
    m_emptyNote->hide();
    verticalScrollBar()->setSingleStep(scrollStep);

    // No interval is set, so the timer fires as soon as control is back in the event loop.
    m_headerRefresh.setSingleShot(true);
    connect(&m_headerRefresh, &QTimer::timeout, this, &TileView::refreshHeaders);
}

void TileView::rebuild(const Cave &cave, Grouping grouping, QSize tileSize)
{
    BottleGroups groups = groupBottles(cave, grouping);
    // The handlers of the old headers refer to the old groups, so the headers are given up before
    // m_groups is replaced. m_selection is kept, and tiles built later still show it.
    discardWidgets();
    m_rows.clear();
    m_places.clear();
    m_disabled.clear();
    m_pictures->forgetFailures();
    m_cave = &cave;
    m_tileSize = tileSize;
    m_groups = std::move(groups);

    // The addresses are taken after the move into m_groups and hold only while no group is added
    // or removed. All bottleIds get a place, not just the shown ones, so subGroupOf() also answers
    // for filtered bottles.
    for (TopGroup &top : m_groups) {
        for (SubGroup &sub : top.subGroups) {
            for (WineGroup &wine : sub.wines) {
                for (const CapacityBlock &block : wine.blocks) {
                    for (const quint64 id : block.bottleIds)
                        m_places.insert(id, {&top, &sub, &wine});
                }
            }
        }
    }
}

void TileView::applyFilter(const BottleFilter &exclusions)
{
    // The pointer is null before the first rebuild() and again once the cave is destroyed.
    if (m_cave)
        applyExclusions(m_groups, *m_cave, exclusions);
    // A group that the user folded stays folded, whatever the filters let through.
    finishFolding();
}

void TileView::setSelection(const Cave::IdSet &ids)
{
    // Stored as well as applied, because createTile() reads it for tiles that scroll into view
    // later.
    m_selection = ids;
    for (const auto &[id, tile] : m_tilesById.asKeyValueRange())
        tile->setSelected(ids.contains(id));
}

void TileView::setBottlesEnabled(const Cave::IdSet &ids, bool enabled)
{
    // With 1 and 2 disabled, enabling 2 and 3 leaves 1 disabled; an id that was not in the set
    // does no harm.
    if (enabled)
        m_disabled -= ids;
    else
        m_disabled += ids;
    for (const auto &[id, tile] : m_tilesById.asKeyValueRange())
        tile->setEnabled(!m_disabled.contains(id));
}

void TileView::bottleModified(quint64 bottleId)
{
    // A bottle without a tile needs no refresh, since createTile() takes it from the cave when it
    // comes into view.
    boutelement *shown = tile(bottleId);
    if (const Bottle *bottle = shown && m_cave ? m_cave->bottle(bottleId) : nullptr)
        shown->refresh(*bottle);
    // The rating of a wine takes all its bottles, so it is worked out once after a run of changes.
    if (!m_headerRefresh.isActive())
        m_headerRefresh.start();
}

// Folding

bool TileView::hasUnfoldedGroup() const
{
    return std::ranges::any_of(m_groups,
                               [](const TopGroup &top) { return std::ranges::any_of(top.subGroups, isUnfolded); });
}

void TileView::setAllFolded(bool folded)
{
    for (TopGroup &top : m_groups) {
        for (SubGroup &sub : top.subGroups)
            sub.folded = folded;
    }
    finishFolding();
}

void TileView::foldAllBut(const Cave::IdSet &ids)
{
    // An id without a place adds null, which matches no group, so a set of unknown ids folds
    // everything.
    QSet<const SubGroup *> kept;
    for (const quint64 id : ids)
        kept.insert(subGroupOf(id));
    for (TopGroup &top : m_groups) {
        for (SubGroup &sub : top.subGroups)
            sub.folded = !kept.contains(&sub);
    }
    finishFolding();
}

void TileView::toggleFolding(TopGroup &group)
{
    // One open group is enough to fold them all. With one of three open, the first click folds it
    // and the second opens all three.
    const bool folded = std::ranges::any_of(group.subGroups, isUnfolded);
    for (SubGroup &sub : group.subGroups)
        sub.folded = folded;
    finishFolding();
}

void TileView::finishFolding()
{
    // Laid out before the signal, so that receivers find the new rows.
    layOut();
    emit foldingChanged();
}

// Scrolling

void TileView::scrollToBottle(quint64 bottleId, int margin)
{
    // A place only names the groups: its top and height stay 0, so the laid-out row has to be
    // looked up. An unknown id gives null pointers.
    const Row place = m_places.value(bottleId);
    if (!place.wine)
        return;
    // The wines of a folded group have no rows, so its header is the target instead. Nothing is
    // found when the filters hide the wine or its group.
    const Row *row = findRow(place.subGroup->folded ? Row{place.topGroup, place.subGroup}.key() : place.key());
    if (!row)
        return;

    QRect target(0, 0, 1, row->height);
    if (row->wine)
        target = layoutOf(*row->wine).tileRect(bottleId);
    // The layout gives a null rectangle for a bottle that the filters hide, even if others of its
    // wine show.
    if (target.isNull())
        return;

    // A tile wholly in view stays where it is, so that the next click lands where the user looks. Otherwise it is
    // brought in with the margin, or centred when tile and margins are higher than the view.
    QScrollBar *bar = verticalScrollBar();
    const int top = row->top + target.top();
    const int bottom = row->top + target.bottom();
    const int viewHeight = viewport()->height();
    if (top >= bar->value() && bottom < bar->value() + viewHeight)
        return;
    // bottom is the last pixel of the tile, hence the 1 added below. In a view 400 high at 0, a
    // tile from 500 to 599 with margin 20 scrolls to 619 - 400 + 1 = 220, whose last visible line
    // is 619.
    if (target.height() + 2 * margin > viewHeight)
        bar->setValue((top + bottom) / 2 - viewHeight / 2);
    else if (bottom + margin >= bar->value() + viewHeight)
        bar->setValue(bottom + margin - viewHeight + 1);
    else
        bar->setValue(top - margin);
}

void TileView::scrollToGroup(const GroupHeading *group)
{
    // For the first row this asks for -8, which the scroll bar limits to its minimum.
    if (const Row *row = findRow(group))
        verticalScrollBar()->setValue(row->top - groupMargin);
}

void TileView::scrollContentsBy(int dx, int dy)
{
    ExtScrollArea::scrollContentsBy(dx, dy);
    // The scroll bar already has its new value here, and placedRange() reads it, so the offsets
    // are not needed.
    placeWidgets();
}

void TileView::resizeEvent(QResizeEvent *event)
{
    ExtScrollArea::resizeEvent(event);
    layOut();
}

void TileView::showEvent(QShowEvent *event)
{
    ExtScrollArea::showEvent(event);
    // placeWidgets() does nothing while the view is hidden, so what changed meanwhile gets its
    // widgets now.
    layOut();
}

// Placing

void TileView::layOut()
{
    // Set first, because layoutOf() uses it for the columns and so for the height of each wine.
    m_width = viewport()->width();
    m_rows.clear();
    int bottom = 0;
    // Rows are stacked without gaps: a top header at 0, its first sub header at 34, the first wine
    // at 68.
    const auto append = [&](Row row, int height) {
        row.top = bottom;
        row.height = height;
        bottom += height;
        m_rows.push_back(row);
    };

    for (TopGroup &top : m_groups) {
        if (top.matchesFilter())
            append({&top}, topHeaderHeight);
        for (SubGroup &sub : top.subGroups) {
            if (sub.matchesFilter())
                append({&top, &sub}, subHeaderHeight);
            for (WineGroup &wine : sub.wines) {
                if (!sub.folded && wine.matchesFilter())
                    append({&top, &sub, &wine}, layoutOf(wine).height());
            }
        }
    }

    m_emptyNote->setVisible(m_rows.empty() && m_cave);
    m_emptyNote->setGeometry(0, 0, m_width, viewport()->height() / 2);
    widget()->setMinimumHeight(bottom);
    // The scroll range follows at once, so that a caller can scroll to the new places.
    widget()->resize(m_width, std::max(bottom, viewport()->height()));
    // Contents 1000 high in a view of 400 give a maximum of 600. Lowering it can move the value
    // and so call placeWidgets() through scrollContentsBy(), which is why m_rows must be complete
    // by now.
    verticalScrollBar()->setMaximum(std::max(0, bottom - viewport()->height()));
    placeWidgets();
    // placeWidgets() refreshes only the headers it creates; reused ones would keep an old count or
    // fold icon.
    refreshHeaders();
}

QRect TileView::placedRange() const
{
    // In coordinates of the contents: at scroll value 100 with a view 400 high, it runs from 40 to
    // 559.
    return {0, verticalScrollBar()->value() - overscan, m_width, viewport()->height() + 2 * overscan};
}

void TileView::placeWidgets()
{
    if (!isVisible() || !m_cave)
        return;

    const QRect range = placedRange();
    // Widgets still wanted are taken back out of these maps, and whatever is left in them at the
    // end is discarded.
    QHash<const void *, QWidget *> previousHeaders = std::exchange(m_headers, {});
    QHash<quint64, boutelement *> previousTiles = std::exchange(m_tilesById, {});

    // Row bottoms ascend, which the binary search relies on. With rows ending at 34, 68 and 276
    // and a range from 40, it starts at the second.
    auto row = std::ranges::lower_bound(m_rows, range.top(), {}, [](const Row &r) { return r.top + r.height; });
    for (; row != m_rows.end() && row->top <= range.bottom(); ++row) {
        QWidget *header = previousHeaders.take(row->key());
        if (!header)
            header = createHeader(*row);
        m_headers.insert(row->key(), header);
        header->setGeometry(0, row->top, m_width, row->height);
        if (row->wine)
            placeTiles(*row, header, range, previousTiles);
        header->show();
    }

    std::ranges::for_each(previousTiles, discard);
    std::ranges::for_each(previousHeaders, discard);
}

void TileView::placeTiles(const Row &row, QWidget *header, const QRect &range, QHash<quint64, boutelement *> &previous)
{
    // Tiles are children of the wine's header, so the range is shifted into the coordinates of the
    // row.
    for (const auto &[id, place] : layoutOf(*row.wine).tilesBetween(range.top() - row.top, range.bottom() - row.top)) {
        const Bottle *bottle = m_cave->bottle(id);
        // The cave may have lost the bottle since the groups were made. An old tile of it stays in
        // the map and is discarded.
        if (!bottle)
            continue;
        boutelement *placed = previous.take(id);
        if (!placed)
            placed = createTile(*bottle, header);
        m_tilesById.insert(id, placed);
        placed->move(place.topLeft());
        placed->show();
    }
}

void TileView::refreshHeaders()
{
    for (const Row &row : m_rows) {
        if (QWidget *header = m_headers.value(row.key()))
            refreshHeader(row, header);
    }
}

void TileView::refreshHeader(const Row &row, QWidget *header) const
{
    if (row.wine) {
        // The casts hold because createHeader() chooses the class by the same tests in the same
        // order.
        auto *wineHeader = static_cast<HeaderWine *>(header);
        wineHeader->refreshCount(row.wine->shownCount);
        wineHeader->refreshRating(m_cave ? row.wine->averageRank(*m_cave) : -1);
        wineHeader->setCapacityCaptions(layoutOf(*row.wine).captions());
    } else if (row.subGroup) {
        auto *subHeader = static_cast<SubHeaderElement *>(header);
        subHeader->refreshCount(row.subGroup->shownCount);
        subHeader->setFoldIcon(row.subGroup->folded);
    } else {
        static_cast<HeaderElement *>(header)->refreshCount(row.topGroup->shownCount);
    }
}

const TileView::Row *TileView::findRow(const void *key) const
{
    // The result points into m_rows and is valid only until the next layOut().
    const auto found = std::ranges::find(m_rows, key, &Row::key);
    return found == m_rows.end() ? nullptr : &*found;
}

WineLayout TileView::layoutOf(const WineGroup &wine) const
{
    return {wine, m_tileSize, m_width};
}

// Widgets

QWidget *TileView::createHeader(const Row &row)
{
    QWidget *header = nullptr;
    if (row.wine)
        header = createWineHeader(*row.wine);
    else if (row.subGroup)
        header = createSubHeader(*row.subGroup);
    else
        header = createTopHeader(*row.topGroup);
    // Scrolling does not call refreshHeaders(), so a new header needs its count and icon here.
    refreshHeader(row, header);
    return header;
}

QWidget *TileView::createTopHeader(TopGroup &group)
{
    auto *header = new HeaderElement(group.title, widget());
    header->setClickHandler([this, &group] { toggleFolding(group); });
    return header;
}

QWidget *TileView::createSubHeader(SubGroup &group)
{
    auto *header = new SubHeaderElement(group.title, SubHeaderElement::iconOf(group.kind), true, true, widget());
    connect(header, &SubHeaderElement::foldToggled, this, [this, &group] {
        group.folded = !group.folded;
        finishFolding();
    });
    connect(header, &SubHeaderElement::selectItem, this, [this, &group] {
        // Opened before the signal, so that a receiver can already scroll to the tiles.
        group.folded = false;
        finishFolding();
        const QList<quint64> ids = group.shownIds();
        emit groupSelected({ids.begin(), ids.end()});
    });
    return header;
}

QWidget *TileView::createWineHeader(const WineGroup &wine)
{
    auto *header = new HeaderWine(wine.colourMark, wine.title, {wine.vinId, wine.millesime}, widget());
    connect(header, &HeaderWine::appreciationWine, this, &TileView::appreciationWine);
    connect(header, &HeaderWine::changePicture, this, &TileView::changePicture);
    header->refreshPicture();
    return header;
}

boutelement *TileView::createTile(const Bottle &bottle, QWidget *header)
{
    auto *created = new boutelement(bottle, m_tileSize.width(), m_tileSize.height(), header);
    created->setSelected(m_selection.contains(bottle.getId()));
    created->setEnabled(!m_disabled.contains(bottle.getId()));
    connect(created, &boutelement::leftClicked, this, &TileView::tileClicked);
    connect(created, &boutelement::menu, this, &TileView::tileMenuRequested);
    return created;
}

void TileView::discardWidgets()
{
    // The tiles go with the wine headers that are their parents, so only their map is emptied.
    m_tilesById.clear();
    std::ranges::for_each(std::exchange(m_headers, {}), discard);
}
