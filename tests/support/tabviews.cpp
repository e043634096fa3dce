/*
 * Reads the tiles, list, go-to tree, headers and recap of a cellar tab into one TabViews, found by
 * object name. verifyViewsShow() compares the tiles and the list with the expected bottles, then
 * checks the other views against the list's groups. Other helpers select tiles by clicking and
 * measure the titles of the sheet.
 */
#include "tabviews.h"

#include "boutelement.h"
#include "cellarlistmodel.h"
#include "headerelement.h"
#include "propertyelement.h"
#include "testing.h"
#include "tileview.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Walks the model depth first. A row with id 0 is no bottle, but its children are still visited.
// The count is of rows: a bottle listed twice adds 2 to it and one id to the set.
void collectRows(const CellarListModel &model, const QModelIndex &parent, Cave::IdSet &ids, int &count)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (const quint64 id = model.bottleId(index); id != 0) {
            ids.insert(id);
            ++count;
        }
        collectRows(model, index, ids, count);
    }
}

} // namespace

TabViews viewsOf(const CaveWidget *tab)
{
    QCoreApplication::processEvents();
    TabViews views;
    const auto *tiles = child<TileView>(tab, "sa_cave");
    for (const TopGroup &top : tiles->viewGroups()) {
        for (const SubGroup &sub : top.subGroups) {
            const QList<quint64> ids = sub.shownIds();
            views.tiled.unite(Cave::IdSet(ids.begin(), ids.end()));
        }
    }
    // The cast is unchecked, so the tree must show the CellarListModel itself and not a proxy of
    // it.
    const auto &model = static_cast<const CellarListModel &>(*child<QTreeView>(tab, "tree")->model());
    for (int row = 0; row < model.rowCount(); ++row) {
        int count = 0;
        collectRows(model, model.index(row, 0), views.listed, count);
        // Groups without bottles are left out, since the go-to tree is compared with these keys
        // and its hidden rows are skipped as well.
        if (count > 0)
            views.listedPerGroup.insert(model.index(row, 0).data().toString(), count);
    }
    const auto *goTo = child<QTreeWidget>(tab, "tw_gotosection");
    for (int row = 0; row < goTo->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = goTo->topLevelItem(row);
        if (!item->isHidden())
            views.goToGroups << static_cast<HeaderElementLite *>(goTo->itemWidget(item, 0))->title();
    }
    // The keys of a QMap come out sorted, so these titles must be sorted too before the two lists
    // can be compared.
    views.goToGroups.sort();
    for (const QWidget *header : tiles->widget()->findChildren<QWidget *>("headerelement")) {
        // Only the first word of the count is converted: "12 bottles" gives 12.
        if (header->isVisible())
            views.headerCounts.insert(header->findChild<QLabel *>("lab_title")->text(),
                                      header->findChild<QLabel *>("lab_nb")->text().section(' ', 0, 0).toInt());
    }
    views.recapCount = child<QLabel>(tab, "l_nb")->text();
    return views;
}

QStringList recapButtons(const CaveWidget *tab)
{
    QStringList texts;
    const QLayout *layout = child<QLayout>(tab, "hl_recap");
    for (int index = 0; index < layout->count(); ++index) {
        // A spacer or a nested layout has no widget, which the cast turns into null and skips.
        if (const auto *button = qobject_cast<QPushButton *>(layout->itemAt(index)->widget()))
            texts << button->text().replace('\n', " / ");
    }
    return texts;
}

void verifyViewsShow(const CaveWidget *tab, const Cave::IdSet &expected, const QString &what)
{
    const TabViews views = viewsOf(tab);
    QVERIFY2(views.tiled == expected, qPrintable(what + ": the tiles"));
    QVERIFY2(views.listed == expected, qPrintable(what + ": the list"));
    QCOMPARE(views.goToGroups, views.listedPerGroup.keys());
    QVERIFY2(!views.headerCounts.isEmpty(), qPrintable(what + ": no header on screen"));
    // A title that the list lacks counts as 0 there, so such a header fails unless it shows 0
    // itself.
    for (const auto &[title, count] : views.headerCounts.asKeyValueRange())
        QVERIFY2(views.listedPerGroup.value(title) == count, qPrintable(what + ": the count of " + title));
    QCOMPARE(views.recapCount, QString("%1 elements").arg(expected.size()));
}

void selectTiles(const CaveWidget *tab, const QList<quint64> &ids)
{
    auto *tiles = child<TileView>(tab, "sa_cave");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Scrolling and the pending events come first because click() refuses a tile that is not
        // visible.
        tiles->scrollToBottle(ids[i], 0);
        QCoreApplication::processEvents();
        boutelement *tile = tiles->tile(ids[i]);
        QVERIFY2(tile, "the bottle has no tile");
        click(tile, i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    }
    QCOMPARE(tab->selectedBottleIds(), Cave::IdSet(ids.begin(), ids.end()));
}

QStringList cutSheetTitles(const CaveWidget *tab, int maximumLines)
{
    QCoreApplication::processEvents();
    QStringList cut;
    for (const propertyelement *card : tab->findChildren<propertyelement *>()) {
        const auto *title = child<QLabel>(card, "lab_title");
        if (!card->isVisible())
            continue;
        const QFontMetrics metrics = title->fontMetrics();
        const int room = title->contentsRect().width();
        // Wrapping at words cannot shorten a single long word, so each word is measured against
        // the width by itself.
        const bool wordsFit = std::ranges::all_of(
            title->text().split(' '), [&](const QString &word) { return metrics.horizontalAdvance(word) <= room; });
        // The height of 10000 lets the text wrap to as many lines as it needs, which shows the
        // height it would take.
        const QRect lines = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, title->text());
        // The limit lies half a line above the maximum, to absorb rounding. With 2 lines of
        // spacing 16 it is 40: two lines take about 32 and pass, three take about 48 and are
        // reported.
        if (!wordsFit || lines.height() > title->contentsRect().height()
            || 2 * lines.height() > (2 * maximumLines + 1) * metrics.lineSpacing())
            cut << QString("%1 (%2 by %3 in %4 by %5)")
                       .arg(title->text())
                       .arg(lines.width())
                       .arg(lines.height())
                       .arg(room)
                       .arg(title->contentsRect().height());
    }
    return cut;
}
