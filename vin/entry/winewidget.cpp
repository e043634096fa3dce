/*
 * Draws a tile for one wine: a line for each part that has an id, over a picture fetched from the
 * network. The setters store the id and go through showLine(), which queues the choice of the
 * frame style until the event loop runs again. A picture address is also handled later:
 * setPixmapDelayed() looks in downloadedPictures() and otherwise starts a download, whose reply
 * pixmapReceived() stores there before it calls setPixmapDelayed() again. A left click and the
 * Return and Space keys all end in leftClicked().
 */
#include "winewidget.h"

#include "texthelpers.h"
#include "ui_winewidget.h"
#include "widgethelpers.h"

#include <QCache>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int downloadTimeoutMs = 60000;
constexpr int pictureMargin = 12;
constexpr QSize glassSize(16, 16);

constexpr char inactiveStyle[] =
    "#wine{border:1px solid #888; border-radius:7px;background-color:rgba(255,255,255,63);margin:0;padding:0;}";
constexpr char activeStyle[] =
    "#wine{border:2px solid #084;border-radius:7px;background-color:rgba(255,255,255,192);margin:0;padding:0;}"
    "#wine:hover{border-width:3px;}";
// The tile that has the keyboard.
constexpr char focusedStyle[] =
    "#wine{border:3px solid #084;border-radius:7px;background-color:rgb(212,229,201);margin:0;padding:0;}";

} // namespace

WineWidget::WineWidget(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::WineWidget>())
{
    m_ui->setupUi(this);
    setStyleSheet(inactiveStyle);
    setFocusPolicy(Qt::StrongFocus);
    connect(&m_spinner, &Spinner::changed, this, qOverload<>(&QWidget::update));
}

WineWidget::~WineWidget() = default;

void WineWidget::setAppellation(quint64 id, const QString &name)
{
    showLine(m_ui->appellation, m_appellationId = id, name);
}

void WineWidget::setDomaineChateau(quint64 id, const QString &name)
{
    showLine(m_ui->denomination, m_domaineChateauId = id, name);
}

void WineWidget::setLieuDit(quint64 id, const QString &name)
{
    showLine(m_ui->locality, m_lieuDitId = id, name);
}

void WineWidget::setProducteur(quint64 id, const QString &name)
{
    showLine(m_ui->producer, m_producteurId = id, name);
}

void WineWidget::setCru(quint64 id, const QString &name)
{
    showLine(m_ui->cru, m_cruId = id, name);
}

void WineWidget::setCouleur(quint64 id, const QPixmap &glass)
{
    // This comes first because setting a label's text removes its pixmap. With an id but a null
    // glass the label stays visible and empty.
    showLine(m_ui->colour, m_couleurId = id, {});
    if (id != 0 && !glass.isNull())
        m_ui->colour->setPixmap(glass.scaled(glassSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void WineWidget::setPixmapUrl(const QUrl &address)
{
    m_address = address;
    // The slot reads m_address when it runs, so when clear() is followed at once by a new address,
    // the empty one is not looked up in between.
    QTimer::singleShot(0, this, &WineWidget::setPixmapDelayed);
}

void WineWidget::clear()
{
    hide();
    setAppellation(0, {});
    setDomaineChateau(0, {});
    setLieuDit(0, {});
    setProducteur(0, {});
    setCru(0, {});
    setCouleur(0, {});
    setPixmapUrl({});
    m_gardeMin = m_gardeMax = -1;
}

void WineWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit leftClicked();
}

void WineWidget::keyPressEvent(QKeyEvent *event)
{
    // The keys of a list: Return or Space picks the wine, as a click does, and the arrows go from tile to tile.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        // Ctrl+Return, for instance, is left to the base class, while the keypad's Enter passes
        // although it carries a modifier.
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit leftClicked();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextChild();
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusPreviousChild();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WineWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    setActiveStyleDelayed();
}

void WineWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    setActiveStyleDelayed();
}

void WineWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        // Twelve pixels stay free on each side: a tile of 200 by 100 leaves a box of 176 by 76, in
        // which a picture of 352 by 76 is drawn centred at 176 by 38.
        const QRect box = rect().marginsRemoved(QMargins() + pictureMargin);
        const QPixmap fitted = m_picture.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        style()->drawItemPixmap(&painter, box, Qt::AlignCenter, fitted);
    }
    m_spinner.paint(painter, QRect(width() - 23, 2, 21, 21));
}

void WineWidget::setPixmapDelayed()
{
    const QImage *cached = downloadedPictures().object(m_address);
    m_picture = cached ? QPixmap::fromImage(*cached) : QPixmap();
    // The spinner doubles as the flag for a needed download: it is set running just when the
    // address is valid and no picture is stored for it.
    setLoading(!cached && m_address.isValid());
    update();
    if (!m_spinner.isRunning())
        return;

    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        m_network->setTransferTimeout(downloadTimeoutMs);
        connect(m_network, &QNetworkAccessManager::finished, this, &WineWidget::pixmapReceived);
    }
    m_network->get(QNetworkRequest(m_address));
}

void WineWidget::setActiveStyleDelayed()
{
    const bool holdsWine =
        m_appellationId || m_domaineChateauId || m_lieuDitId || m_producteurId || m_couleurId || m_cruId;
    // The keyboard focus outranks the wine, so even a tile without one shows focusedStyle while it
    // has the focus.
    const char *wanted = hasFocus() ? focusedStyle : holdsWine ? activeStyle : inactiveStyle;
    // Filling a tile queues this slot once per line. The comparison spares the later runs a new
    // style sheet, which Qt would have to parse and apply again.
    if (styleSheet() != wanted)
        setStyleSheet(wanted);
}

void WineWidget::pixmapReceived(QNetworkReply *reply)
{
    reply->deleteLater();
    // The tile may show another wine by now.
    const QUrl asked = reply->request().url();
    const bool current = asked == m_address;
    // Done before the error check, so that a failed download stops the spinner too.
    if (current)
        setLoading(false);
    if (reply->error() != QNetworkReply::NoError) {
        qWarning("Failed to dowload %s: %s", qPrintable(asked.toString()), qPrintable(reply->errorString()));
        return;
    }
    // Data that is no image is stored as a null QImage. It still counts as found, so the tile then
    // shows no picture instead of asking for the same address again.
    downloadedPictures().insert(asked, new QImage(QImage::fromData(reply->readAll())));
    if (current)
        setPixmapDelayed();
}

void WineWidget::showLine(QLabel *label, quint64 id, const QString &name)
{
    const QString text = id != 0 ? name : QString();
    label->setText(text);
    label->setToolTip(text.isEmpty() ? text : literalRichText(text));
    label->setVisible(id != 0);
    QMetaObject::invokeMethod(this, &WineWidget::setActiveStyleDelayed, Qt::QueuedConnection);
}
