/*
 * Runs the picture editor as a blocking call and encodes the result as JPEG. A local event loop
 * keeps the program responsive until the editor reports that it has closed.
 */
#include "labeleditor.h"

#include "imageeditorform.h"
#include "widgethelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>

std::optional<QImage> editLabelPicture(const QImage &picture, const QWidget &owner)
{
    ImageEditorForm editor;
    editor.setWindowTitle(QCoreApplication::translate("HeaderWine", "Edit the picture"));
    editor.setWindowIcon(owner.window()->windowIcon());
    // The title bar has no close button, so the user leaves through the editor's own controls.
    editor.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    editor.setWindowModality(Qt::ApplicationModal);
    editor.setImage(picture);
    editor.adjustSize();
    centreOver(editor, *owner.window());

    QEventLoop loop;
    QObject::connect(&editor, &ImageEditorForm::closed, &loop, &QEventLoop::quit);
    editor.show();
    // Other events run in here and may delete the owner, which is therefore not used afterwards.
    loop.exec();
    if (editor.wasCancelled())
        return std::nullopt;
    return editor.image();
}

QByteArray encodeJpeg(const QImage &picture)
{
    QBuffer buffer;
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPG") ? buffer.data() : QByteArray();
}
