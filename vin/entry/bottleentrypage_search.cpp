/*
 * Runs the wine search and shows its results as tiles that fill the form when clicked. There are
 * two ways in, free text through quickSearch() and the chosen references through
 * queryWineSearch(), and each empties the input of the other. Both pass their request to
 * showSearch(), which hands an answer to setWithResult() only if it is still the latest. Requests
 * can let other events in, so counters and guarded pointers tell whether the page and the request
 * still matter afterwards. The results area opens and closes by animating its maximum height.
 */
#include "bottleentrypage.h"

#include "application.h"
#include "flowlayout.h"
#include "ui_bottleentrypage.h"
#include "usersettings.h"
#include "winewidget.h"

#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// Both the number of tile widgets and the limit sent with each request, so a full answer fits the
// tiles.
constexpr int tileCount = 16;
constexpr QSize tileSize(200, 120);
// The height is chosen from the number of wines, not from how the layout really wraps: four tiles
// of 200 take 800 pixels across before any spacing.
constexpr int tilesInOneRow = 4;
constexpr int oneRowHeight = 140;
constexpr int severalRowsHeight = 300;
constexpr int animationMs = 500;
constexpr char quickSearchSetting[] = "Quick-Search";

} // namespace

void BottleEntryPage::setUpSearch()
{
    m_resultsHeight.setTargetObject(m_ui->scrollArea_wineSearch);
    m_resultsHeight.setPropertyName("maximumHeight");
    m_resultsHeight.setDuration(animationMs);
    m_resultsHeight.setEasingCurve(QEasingCurve::OutExpo);

    // Restored before toggled is connected; otherwise a stored "off" would run
    // check_quick_search() while the page is being built.
    m_ui->gr_QuickSearch->setChecked(userSettings().value(quickSearchSetting, true).toBool());
    connect(m_ui->gr_QuickSearch, &QGroupBox::toggled, this, &BottleEntryPage::check_quick_search);
    connect(m_ui->pb_quickSearch, &QPushButton::clicked, this, &BottleEntryPage::quickSearch);
    connect(m_ui->quickSearchLineEdit, &QLineEdit::returnPressed, this, &BottleEntryPage::quickSearch);
    m_ui->quickSearchLineEdit->installEventFilter(this);
    for (const QuickSearchLineEdit *field : referenceFields())
        connect(field, &QuickSearchLineEdit::activated, this, &BottleEntryPage::queryWineSearch);
    // Reacts to entries the user picks; showId() and fillList() block this signal, so filling the
    // form by code starts no search.
    for (const Combopleter *box : {m_ui->cb_lieudit, m_ui->cb_couleur, m_ui->cb_cru})
        connect(box, &QComboBox::currentIndexChanged, this, &BottleEntryPage::queryWineSearch);
    // The locality is left out, because its Return goes to verifComboboxLieuDitSlot(), which
    // checks the name and then searches itself.
    for (const Combopleter *box : {m_ui->cb_couleur, m_ui->cb_cru})
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, &BottleEntryPage::queryWineSearch);
}

/// The tiles are made at the page's first opening, and emptied at the later ones.
void BottleEntryPage::createWineTiles()
{
    // A running animation would set the maximum height again after it has been put to 0.
    m_resultsHeight.stop();
    m_ui->scrollArea_wineSearch->setMaximumHeight(0);
    m_ui->gr_QuickSearch->setTitle(tr("Quick Search"));

    if (wineResults.isEmpty()) {
        auto *layout = new FlowLayout(m_ui->wineSearchResultWidget, 0);
        while (wineResults.size() < tileCount) {
            auto *tile = new WineWidget(m_ui->wineSearchResultWidget);
            tile->setFixedSize(tileSize);
            layout->addWidget(tile);
            connect(tile, &WineWidget::leftClicked, this, [this, tile] { fillWineInformations(*tile); });
            wineResults.append(tile);
        }
        // Made after the form, the tiles would come last for Tab: they follow the search.
        QWidget *previous = m_ui->pb_quickSearch;
        // exchange() hands over the previous widget and remembers this tile, which chains button,
        // first tile, second tile and so on.
        for (WineWidget *tile : std::as_const(wineResults))
            setTabOrder(std::exchange(previous, tile), tile);
    }
    for (WineWidget *tile : std::as_const(wineResults))
        tile->clear();
}

bool BottleEntryPage::eventFilter(QObject *watched, QEvent *event)
{
    // Down goes from the searched text into the results, as in a list.
    if (watched == m_ui->quickSearchLineEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        const auto shown = std::ranges::find_if(wineResults, &QWidget::isVisible);
        // The keypad flag is ignored because some platforms, macOS among them, set it for arrow
        // keys. Down with Shift, Ctrl or Alt, or with no tile showing, stays with the text field.
        if (key->key() == Qt::Key_Down && !(key->modifiers() & ~Qt::KeypadModifier) && shown != wineResults.end()) {
            (*shown)->setFocus(Qt::TabFocusReason);
            m_ui->scrollArea_wineSearch->ensureWidgetVisible(*shown);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BottleEntryPage::quickSearch()
{
    // The keeping periods are no search criteria, but a tile clicked earlier may have filled them,
    // so they go too.
    for (QComboBox *box :
         QList<QComboBox *>{m_ui->cb_lieudit, m_ui->cb_couleur, m_ui->cb_cru, m_ui->cb_gardemin, m_ui->cb_gardemax})
        showId(box, 0);
    for (QuickSearchLineEdit *field : referenceFields())
        field->clear();

    // Spaces alone shrink to an empty pattern, which asks the portal nothing and closes the
    // results. The lambda may hold the pattern by reference, since showSearch() calls it before
    // returning.
    const QString pattern = m_ui->quickSearchLineEdit->text().simplified();
    showSearch([&pattern](RemoteData &remote) {
        return pattern.isEmpty() ? RemoteData::WineSearchResult() : remote.globalWineSearch(pattern, tileCount);
    });
}

void BottleEntryPage::queryWineSearch()
{
    // The automatic searches from fields and boxes come through here, so this one test silences
    // them while the group is switched off.
    if (!m_ui->gr_QuickSearch->isChecked())
        return;
    m_ui->quickSearchLineEdit->clear();
    showSearch([this](RemoteData &remote) {
        // The criteria are read as the request starts. A blank or unrecognised name in a box goes
        // out as 0.
        return remote.wineSearch(m_ui->appellationLineEdit->id(), m_ui->denominationLineEdit->id(),
                                 typedId(m_ui->cb_lieudit), m_ui->producteurLineEdit->id(), typedId(m_ui->cb_couleur),
                                 typedId(m_ui->cb_cru), tileCount);
    });
}

void BottleEntryPage::check_quick_search(bool checked)
{
    userSettings().setValue(quickSearchSetting, checked);
    if (checked) {
        queryWineSearch();
        return;
    }
    // Makes an answer still on its way out of date; otherwise it would open the results again
    // after they were switched off.
    ++m_searchCount;
    animateResultsHeight(0);
    m_ui->quickSearchLineEdit->clear();
    m_ui->gr_QuickSearch->setTitle(tr("Quick Search"));
}

void BottleEntryPage::showSearch(const std::function<RemoteData::WineSearchResult(RemoteData &)> &ask)
{
    // While the portal answers, the tab can be closed, or a later search can overtake this one.
    const QPointer alive(this);
    // If search 5 is waiting when search 6 starts, 6 shows its result, and 5 then finds the
    // counter at 6 and drops its own.
    const int search = ++m_searchCount;
    const RemoteData::WineSearchResult result = ask(*Application::instance()->remoteData());
    // The pointer is tested first, because m_searchCount is itself a member of the page that may
    // be gone.
    if (alive && search == m_searchCount)
        setWithResult(result);
}

void BottleEntryPage::setWithResult(const RemoteData::WineSearchResult &result)
{
    const auto &[total, wines] = result;
    // Goes over the tiles and not the wines, so tiles left from a longer result are cleared.
    for (qsizetype i = 0; i < wineResults.size(); ++i) {
        if (i < wines.size())
            fillTile(*wineResults[i], wines[i]);
        else
            wineResults[i]->clear();
    }
    // No wine gives height 0, one to four give 140, five or more give 300, where further rows are
    // reached by scrolling.
    animateResultsHeight(wines.isEmpty() ? 0 : wines.size() <= tilesInOneRow ? oneRowHeight : severalRowsHeight);
    m_ui->gr_QuickSearch->setTitle(resultTitle(total));
}

void BottleEntryPage::fillTile(WineWidget &tile, const QVariantHash &wine) const
{
    // A key missing from the answer reads as 0 here and as an empty text below.
    const auto id = [&wine](const char *key) { return wine.value(key).toULongLong(); };
    const auto text = [&wine](const char *key) { return wine.value(key).toString(); };

    tile.setAppellation(id("Appellation_id"), text("Appellation_name"));
    tile.setDomaineChateau(id("DomaineChateau_id"), text("DomaineChateau_name"));
    tile.setLieuDit(id("LieuDit_id"), text("LieuDit_name"));
    tile.setProducteur(id("Producteur_id"), text("Producteur_name"));
    tile.setCouleur(id("Color_id"), QPixmap(":/img/verre_" + text("Color_rgb") + ".png"));
    // The name comes from the page's own list, so that must be loaded before a search; an unknown
    // id gives an empty name.
    tile.setCru(id("Cru_id"), m_ui->cb_cru->itemText(m_ui->cb_cru->findData(id("Cru_id"))));
    // An absent picture can arrive as the word "NULL", which must not be taken for an address.
    tile.setPixmapUrl(text("Pixmap") == "NULL" ? QUrl() : QUrl(text("Pixmap")));
    tile.setGardeMin(wine.value("Vin_gardeMin").toInt());
    tile.setGardeMax(wine.value("Vin_gardeMax").toInt());
    tile.show();
}

QString BottleEntryPage::resultTitle(uint total) const
{
    if (total == 0)
        return tr("Quick Search (no matches)");
    if (total == 1)
        return tr(" Quick Search (one shown result)");
    if (total <= tileCount)
        return tr(" Quick Search (%1 shown results)").arg(total);
    // The total counts matches, not tiles: 12 matches read as 12 shown, 40 as 16 shown out of 40.
    return tr(" Quick Search (%1 shown results out of %2 availables results)").arg(tileCount).arg(total);
}

void BottleEntryPage::animateResultsHeight(int height)
{
    m_resultsHeight.stop();
    // Starts from the height reached so far: an animation towards 140 interrupted at 90 goes on
    // from 90 to 300 without a jump.
    m_resultsHeight.setStartValue(m_ui->scrollArea_wineSearch->maximumHeight());
    m_resultsHeight.setEndValue(height);
    m_resultsHeight.start();
}

void BottleEntryPage::fillWineInformations(const WineWidget &tile)
{
    // These changes are silent. A search started here could refill the very tile being read.
    showId(m_ui->cb_lieudit, tile.lieuDitId());
    showId(m_ui->cb_couleur, tile.couleurId());
    showId(m_ui->cb_cru, tile.cruId());
    // A negative period becomes 0, which blanks the box, instead of wrapping to a huge unsigned
    // id.
    showId(m_ui->cb_gardemin, qMax(0, tile.gardeMin()));
    showId(m_ui->cb_gardemax, qMax(0, tile.gardeMax()));

    // Naming a record can take a request, during which another tile can be clicked or the tab closed.
    const QPointer alive(this);
    const int choice = ++m_choiceCount;
    // The ids are copied before the first request, because a search finishing in the meantime can
    // give the tile another wine.
    const std::pair<QuickSearchLineEdit *, quint64> records[] = {{m_ui->appellationLineEdit, tile.appellationId()},
                                                                 {m_ui->denominationLineEdit, tile.domaineChateauId()},
                                                                 {m_ui->producteurLineEdit, tile.producteurId()}};
    // All three are emptied first, so no name of the former wine stands beside the new one while
    // requests run.
    for (const auto &[field, id] : records)
        field->clear();
    for (const auto &[field, id] : records) {
        // After each request the page may be gone or another tile chosen; going on would then
        // touch freed fields or mix two wines.
        field->setId(id);
        if (!alive || choice != m_choiceCount)
            return;
    }
}
