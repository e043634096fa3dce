/*
 * Fills the header of one wine and passes its buttons on as signals that carry the wine's id and
 * vintage. A click on the label picture runs the longest path: the picture is scaled, edited in a
 * modal window, encoded and uploaded. The new picture comes back through LabelPictures, whose
 * signal makes the labels load it again.
 */
#include "headerwine.h"

#include "application.h"
#include "bottlepictures.h"
#include "labeleditor.h"
#include "remotedata.h"
#include "texthelpers.h"
#include "widgethelpers.h"

#include <QDesktopServices>

HeaderWine::HeaderWine(const QString &colourMark, const QString &title, LabelKey wine, QWidget *parent)
    : QWidget(parent), m_wine(wine)
{
    m_ui.setupUi(this);
    // Only a null mark hides the glass; an empty string that is not null would leave it visible.
    if (colourMark.isNull())
        m_ui.lab_img->hide();
    else
        m_ui.lab_img->setObjectName(colourMark);
    m_ui.lab_appellation->setText(title);
    m_ui.lab_appellation->setToolTip(literalRichText(title));
    m_ui.l_httpimg->setCompanionWidget(m_ui.pb_addpicture);

    connect(m_ui.l_httpimg, &HttpPixmap::pixReceived, this,
            [this] { m_ui.l_httpimg->setCursor(Qt::PointingHandCursor); });
    connect(m_ui.l_httpimg, &HttpPixmap::leftClicked, this, &HeaderWine::l_etiquette_slot);
    connect(m_ui.pb_viewwine, &QPushButton::clicked, this, &HeaderWine::pb_viewwine_slot);
    connect(m_ui.pb_addpicture, &QPushButton::clicked, this,
            [this] { emit changePicture(m_wine.first, m_wine.second); });
    connect(m_ui.pb_note, &QToolButton::clicked, this, [this] { emit appreciationWine(m_wine.first, m_wine.second); });
}

void HeaderWine::refreshCount(int count)
{
    m_ui.lab_countbottles->setText(tr("%n bottle(s)", "", count));
}

void HeaderWine::refreshRating(int rank)
{
    // Zero is a rating too and gets an icon; -1 hides the button.
    m_ui.pb_note->setHidden(rank < 0);
    if (rank >= 0)
        m_ui.pb_note->setIcon(QPixmap(ratingIconPath(rank)));
}

void HeaderWine::refreshPicture()
{
    m_ui.l_httpimg->show(m_wine.first, m_wine.second);
}

void HeaderWine::setCapacityCaptions(const QList<QPair<QString, QRect>> &captions)
{
    // Unchanged captions keep their widgets, so repeated calls with the same layout cost little.
    if (captions == m_captions)
        return;
    m_captions = captions;
    // The list is emptied as its widgets are deleted, so no dangling pointer stays in it.
    qDeleteAll(std::exchange(m_captionWidgets, {}));

    for (const auto &[capacity, place] : captions) {
        auto *label = new QLabel(this);
        label->setObjectName("lab_contenance");
        // A capacity is shown literally, even if it contains characters that look like markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(capacity);
        label->setGeometry(place);
        label->show();
        auto *line = new QFrame(this);
        line->setObjectName("line_cont");
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // The line covers the last two pixel rows of the place: with top 10 and height 20,
        // bottom() is 29 and the line takes rows 28 and 29.
        line->setGeometry(place.left(), place.bottom() - 1, place.width(), 2);
        line->show();
        m_captionWidgets << label << line;
    }
}

void HeaderWine::pb_viewwine_slot() const
{
    const QUrl link(Application::instance()->remoteData()->getLinkVin(m_wine.first, m_wine.second));
    if (link.isValid())
        QDesktopServices::openUrl(link);
}

void HeaderWine::l_etiquette_slot()
{
    QImage picture = m_ui.l_httpimg->image();
    // While only the placeholder is shown, there is nothing to edit.
    if (picture.isNull())
        return;
    // True when either side is too long: 1100 x 430 is bounded to 550 x 430, which differs, and is
    // scaled to 550 x 215. Smaller pictures are never enlarged.
    if (picture.size().boundedTo(labelPictureSize) != picture.size())
        picture = picture.scaled(labelPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // The view may drop this header while the editor is open: only these copies are used from here on.
    const LabelKey wine = m_wine;
    // The label holds the store too, but may go with this header; this pointer keeps the store
    // alive for the upload.
    const std::shared_ptr<LabelPictures> pictures = LabelPictures::shared();
    const std::optional<QImage> edited = editLabelPicture(picture, *this);
    // Compared with the scaled picture, so closing the editor without a change uploads nothing.
    if (!edited || *edited == picture)
        return;
    const QByteArray jpeg = encodeJpeg(*edited);
    if (jpeg.isEmpty())
        return;
    if (const PortalFailure failure = pictures->upload(wine, jpeg))
        showMessageBox(*failure);
}
