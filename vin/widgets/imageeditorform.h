#pragma once

#include <QImage>
#include <QTransform>
#include <QWidget>

#include <memory>

namespace Ui {
class ImageEditorForm;
}

/// Lets the user turn and mirror a picture. The source is kept, so the result is computed from it once.
class ImageEditorForm : public QWidget
{
    Q_OBJECT

public:
    explicit ImageEditorForm(QWidget *parent = nullptr);
    ~ImageEditorForm() override;

    void setImage(const QImage &image);
    QImage image() const;

    /// Whether the user left the form with Cancel since the last setImage().
    bool wasCancelled() const { return m_cancelled; }

public slots:
    void rotateLeft();
    void rotateRight();
    void flipHorizontaly();
    void flipVerticaly();
    void revert();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cancel();

private:
    QImage edited(const QImage &picture, Qt::TransformationMode mode) const;
    void showPicture();

    std::unique_ptr<Ui::ImageEditorForm> m_ui;
    QImage m_source;
    QImage m_preview;
    QTransform m_rotation;
    QTransform m_flip;
    bool m_cancelled = false;
};
