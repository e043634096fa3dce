/*
 * Shows a tile for each bottle to be tagged and gives a presented serial to the first tile, by
 * bottle id, whose bottle has no tag. refreshAssociation() sets up the tiles; processAssociation()
 * then refuses a serial in use, picks the next bottle and leaves the link to processAssoc(). The
 * tiles' own copies of the bottles decide which one is next, so a successful link must refresh its
 * tile. finished() follows when the last bottle is linked, when none waits or when the user goes
 * back.
 */
#include "taglinkpage.h"

#include "application.h"
#include "boutelement.h"
#include "entrypagelook.h"
#include "flowlayout.h"
#include "noticebox.h"
#include "taglinks.h"
#include "ui_taglinkpage.h"
#include "widgethelpers.h"

namespace {

constexpr int outcomeMs = 2000;

// Built for each call, from the database and cellars that the application has at that moment.
TagLinks tagLinks()
{
    return {Application::instance()->database(), Application::instance()->caves()};
}

} // namespace

TagLinkPage::TagLinkPage(NoticeBox &notices, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TagLinkPage>()), m_notices(notices)
{
    m_ui->setupUi(this);
    dressEntryPage(*this, *m_ui->label_2);
    new FlowLayout(m_ui->sawc);
    // The warning line keeps its room when empty, so that the page does not move as it comes and goes.
    m_ui->l_error_association->setMinimumHeight(m_ui->l_error_association->fontMetrics().lineSpacing());
    connect(m_ui->pb_association_retour, &QPushButton::clicked, this, &TagLinkPage::finished);
}

TagLinkPage::~TagLinkPage() = default;

void TagLinkPage::refreshAssociation(const std::vector<Bottle> &bottles, QSize tileSize)
{
    m_ui->l_error_association->clear();
    // The map must not keep pointers to the tiles that the layout is about to lose.
    associationTiles.clear();
    clearLayout(m_ui->sawc->layout());
    for (const Bottle &bottle : bottles)
        associationTiles.insert(bottle.getId(),
                                new boutelement(bottle, tileSize.width(), tileSize.height(), m_ui->sawc));
    // Added from the map and not from the argument, so that the tiles stand in ascending id order,
    // the order in which processAssociation() serves them.
    for (boutelement *tile : std::as_const(associationTiles))
        m_ui->sawc->layout()->addWidget(tile);
}

void TagLinkPage::refreshTile(const Bottle &bottle)
{
    if (boutelement *tile = associationTiles.value(bottle.getId()))
        tile->refresh(bottle);
}

void TagLinkPage::processAssociation(const QString &serial)
{
    const WaitBox wait(m_notices, tr("Please wait..."));
    m_ui->l_error_association->clear();
    if (tagLinks().isInUse(serial)) {
        m_ui->l_error_association->setText(
            tr("WARNING, this tag is already used in your cellar. Please choose another one."));
        m_notices.notify(QPixmap(":/img/stock_cancel.png"),
                         tr("This tag is already used in your cellar.\nPlease choose another one."), outcomeMs);
        return;
    }
    if (associationTiles.isEmpty())
        return;

    const auto next = std::find_if(associationTiles.cbegin(), associationTiles.cend(),
                                   [](const boutelement *tile) { return tile->bottle()->getTag().isEmpty(); });
    if (next == associationTiles.cend()) {
        emit finished();
        return;
    }
    // The search runs in id order, so nothing waits behind the highest id: with 4 and 9 untagged,
    // linking 4 keeps the page open and linking 9 ends it.
    const bool isLast = next.key() == associationTiles.lastKey();
    if (!processAssoc(next.key(), serial))
        return;
    if (isLast)
        emit finished();
    m_notices.notify(QPixmap(":/img/tagid.png"), tr("The tag have been associated to the bottle"), outcomeMs);
}

void TagLinkPage::refuseInvalidTag()
{
    m_ui->l_error_association->setText(tr("Invalid tag"));
}

bool TagLinkPage::processAssoc(quint64 bottleId, const QString &serial)
{
    const QString failure = tagLinks().link(bottleId, serial, Application::instance()->remoteData()->user().id);
    // On success the text is empty, which clears the line.
    m_ui->l_error_association->setText(failure);
    if (!failure.isEmpty())
        return false;

    // The tile has its own copy, and its bottle may have been stored in another cellar.
    boutelement *tile = associationTiles.value(bottleId);
    Bottle tagged = *tile->bottle();
    tagged.setTag(serial);
    tile->refresh(tagged);
    m_ui->tw_association->ensureWidgetVisible(tile);
    return true;
}
