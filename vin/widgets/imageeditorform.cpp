/*
 * Lets the user turn and mirror a picture, and keeps the edits as two transforms instead of
 * changed pixels. Each edit alters m_rotation or m_flip and redraws the preview, while image()
 * applies the same transforms to the full source. Validating and cancelling both end in
 * closeEvent(), which emits closed().
 */
#include "imageeditorform.h"

#include "ui_imageeditorform.h"

#include <QCloseEvent>
#include <QScreen>

ImageEditorForm::ImageEditorForm(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::ImageEditorForm>())
{
    m_ui->setupUi(this);
    connect(m_ui->toolButtonRotateRight, &QAbstractButton::clicked, this, &ImageEditorForm::rotateRight);
    connect(m_ui->toolButtonRotateLeft, &QAbstractButton::clicked, this, &ImageEditorForm::rotateLeft);
    connect(m_ui->toolButtonFlipHorizontal, &QAbstractButton::clicked, this, &ImageEditorForm::flipHorizontaly);
    connect(m_ui->toolButtonFlipVertical, &QAbstractButton::clicked, this, &ImageEditorForm::flipVerticaly);
    connect(m_ui->toolButtonRevert, &QAbstractButton::clicked, this, &ImageEditorForm::revert);
    connect(m_ui->pushButtonCancel, &QAbstractButton::clicked, this, &ImageEditorForm::cancel);
    connect(m_ui->pushButtonValidate, &QAbstractButton::clicked, this, &QWidget::close);
}

// Defined here, where Ui::ImageEditorForm is complete, as unique_ptr needs to delete it.
ImageEditorForm::~ImageEditorForm() = default;

void ImageEditorForm::setImage(const QImage &image)
{
    m_source = image;
    m_cancelled = false;

    // A photograph shown at its own size would push the buttons off the screen.
    constexpr int roomForButtons = 140;
    // With 1040 pixels of available height, a 4000 by 3000 picture gets a side of 900 and a
    // preview of 900 by 675; one of 300 by 200 keeps its size.
    const int side = qMin(qMax(image.width(), image.height()), screen()->availableSize().height() - roomForButtons);
    const bool fits = image.width() <= side && image.height() <= side;
    m_preview = fits ? image : image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Square, so that the preview still fits after a quarter turn.
    m_ui->labelImage->setMinimumSize(side, side);
    revert();
}

QImage ImageEditorForm::image() const
{
    return edited(m_source, Qt::SmoothTransformation);
}

void ImageEditorForm::rotateLeft()
{
    m_rotation.rotate(-90);
    showPicture();
}

void ImageEditorForm::rotateRight()
{
    m_rotation.rotate(90);
    showPicture();
}

void ImageEditorForm::flipHorizontaly()
{
    m_flip.scale(-1, 1);
    showPicture();
}

void ImageEditorForm::flipVerticaly()
{
    m_flip.scale(1, -1);
    showPicture();
}

void ImageEditorForm::revert()
{
    m_rotation.reset();
    m_flip.reset();
    showPicture();
}

void ImageEditorForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void ImageEditorForm::cancel()
{
    // Set before close(), which emits closed() before it returns. The revert makes image() give
    // the source unedited.
    m_cancelled = true;
    revert();
    close();
}

QImage ImageEditorForm::edited(const QImage &picture, Qt::TransformationMode mode) const
{
    // The rotation is applied before the flip, whatever the order of the clicks.
    return picture.transformed(m_rotation, mode).transformed(m_flip, mode);
}

void ImageEditorForm::showPicture()
{
    m_ui->labelImage->setPixmap(QPixmap::fromImage(edited(m_preview, Qt::FastTransformation)));
}
