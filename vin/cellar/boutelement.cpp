/*
 * Paints one bottle as a white card with a row of icons, and reports clicks on it by signal. The
 * tile works on its own copy of the bottle, so a change in the cellar shows only after refresh().
 * Selecting a tile changes just its frame; which tiles are selected is for the receiver of the
 * signals to decide.
 */
#include "boutelement.h"

#include "bottlepictures.h"
#include "texthelpers.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

namespace {

constexpr QColor plainBorder(210, 210, 210);
constexpr QColor activeBorder(232, 139, 0);
constexpr qreal cardMargin = 2;
constexpr qreal cornerRadius = 9;

// The row of icons as it lies in a tile of the usual width; narrower tiles scale it down.
constexpr qreal usualWidth = 80;
constexpr int iconSide = 16;
constexpr int tagWidth = 10;
constexpr int rowMargin = 7;
constexpr int iconGap = 2;

void drawIcon(QPainter &painter, const QRectF &target, const QString &path)
{
    // Icons are scaled to device pixels and cached under that size: a side of 16 on a screen with
    // ratio 2 gives a key ending in "@32x32". A tile size or screen ratio that differs thus gets a
    // sharp picture of its own.
    const QSize pixels = (target.size() * painter.device()->devicePixelRatio()).toSize();
    const QString key = path + QStringLiteral("@%1x%2").arg(pixels.width()).arg(pixels.height());
    QPixmap icon;
    if (!QPixmapCache::find(key, &icon)) {
        // A picture that fails to load is left out and not cached, so the next painting tries
        // again.
        if (!icon.load(path))
            return;
        icon = icon.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, icon);
    }
    painter.drawPixmap(target.toRect(), icon);
}

} // namespace

boutelement::boutelement(const Bottle &bottle, int width, int height, QWidget *parent)
    : QWidget(parent), m_bottle(bottle)
{
    setObjectName("boutelement");
    // Has Qt repaint the tile when the mouse enters or leaves, which the dashed frame of
    // borderPen() depends on.
    setAttribute(Qt::WA_Hover);
    setFixedSize(width, height);
    setToolTip(literalRichText(description()));
}

void boutelement::refresh(const Bottle &bottle)
{
    m_bottle.assign(bottle);
    m_bottle.setAppreciations(bottle.appreciations());
    setToolTip(literalRichText(description()));
    update();
}

void boutelement::setSelected(bool selected)
{
    // The exchange yields the old state, so a tile whose state stays the same is not repainted.
    if (std::exchange(m_selected, selected) != selected)
        update();
}

QString boutelement::description() const
{
    const auto longDate = [](const QDateTime &moment) {
        return QLocale().toString(moment.date(), QLocale::LongFormat);
    };

    QStringList lines = {tr("Storage: %1").arg(m_bottle.getStorageDescription())};
    if (m_bottle.getGardeMin() > 0 || m_bottle.getGardeMax() > 0)
        lines << tr("Period of keeping: %1").arg(m_bottle.keepingPeriodText());
    if (m_bottle.getPrice() != 0)
        lines << tr("Price: %1").arg(amountText(m_bottle.getPrice()));
    if (m_bottle.hasValue(Bottle::companyName))
        lines << tr("Producer: %1").arg(m_bottle.getCompanyName());
    if (m_bottle.hasValue(Bottle::dateIn))
        lines << tr("Incoming date: %1").arg(longDate(m_bottle.getDateIn()));
    if (m_bottle.hasValue(Bottle::dateOut))
        lines << tr("Outcoming date: %1").arg(longDate(m_bottle.getDateOut()));
    return lines.join(u'\n');
}

// The first case that applies wins: disabled, then selected, then under the mouse.
QPen boutelement::borderPen() const
{
    if (!isEnabled())
        return {plainBorder, 2, Qt::DashLine};
    if (m_selected)
        return {activeBorder, 3};
    return underMouse() ? QPen(activeBorder, 2, Qt::DashLine) : QPen(plainBorder, 2);
}

void boutelement::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen pen = borderPen();
    // A pen draws half its width to either side of the line. With this inset, 3 for a pen of 2 and
    // 3.5 for a pen of 3, the frame's outer edge stays 2 from the tile's edge, whatever its state.
    const qreal inset = cardMargin + pen.widthF() / 2;
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius, cornerRadius);

    // Set after the card is drawn, so that only the icons of a disabled tile fade.
    if (!isEnabled())
        painter.setOpacity(0.4);
    paintIcons(painter);
}

void boutelement::paintIcons(QPainter &painter) const
{
    // A tile 40 wide gets the scale 0.5 and icons of side 8; one wider than 80 keeps them at 16.
    // At 80 the row starts at 7, 25 and 43, and the comment icon, placed from the right, at 57,
    // just clear of the tag, which ends at 53.
    const qreal scale = std::min(1.0, width() / usualWidth);
    const qreal side = iconSide * scale;
    const qreal top = (height() - side) / 2;
    const auto left = [scale](int position) { return (rowMargin + position * (iconSide + iconGap)) * scale; };

    drawIcon(painter, {left(0), top, side, side}, stateIconPath(m_bottle));
    drawIcon(painter, {left(1), top, side, side}, glassIconPath(m_bottle));
    if (m_bottle.hasValue(Bottle::tag))
        drawIcon(painter, {left(2), top, tagWidth * scale, side}, ":/img/pigtag.png");
    if (m_bottle.hasValue(Bottle::comment))
        drawIcon(painter, {width() - left(0) - side, top, side, side}, ":/img/description.png");
}

// The base handler is not called, so the press stays accepted and does not go on to the parent
// widget.
void boutelement::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit leftClicked(this, event->modifiers());
    else if (event->button() == Qt::RightButton)
        emit menu(this, event->modifiers());
}
