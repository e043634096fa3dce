/*
 * Collects the names of the program's pictures in one set and then checks them one by one. The
 * names come from three places: the text of the sources, the patterns filled in at run time, and
 * the listing of the resource folder. Each must load as a pixmap and as an icon, hold more than
 * one colour and differ from those checked before it.
 */
#include "testing.h"

#include <QDirIterator>
#include <QIcon>
#include <QRegularExpression>

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureLoadsAndDiffers()
    {
        QSet<QString> names;
        QDirIterator files(sourcePath("vin"), QDir::Files, QDirIterator::Subdirectories);
        const QRegularExpression pictureName(":/img/[\\w-]+\\.\\w+");
        while (files.hasNext()) {
            for (const QRegularExpressionMatch &match : pictureName.globalMatch(QString(readFile(files.next()))))
                names.insert(match.captured());
        }
        // Checked before the folder listing joins the set: the listing could supply this name
        // itself and hide a scan that found nothing.
        QVERIFY(names.contains(":/img/splash.png"));

        // The names that are put together at run time.
        for (int rating = 0; rating <= 10; ++rating)
            names.insert(QString(":/img/note%1.gif").arg(rating));
        for (const char *code : {"A10000", "A10001", "A10002", "A10003", "E9B501", "E9B502", "E9B504", "E9B505",
                                 "E9E100", "EEE9D0", "F7BF95", "F7BF96", "null"})
            names.insert(QString(":/img/verre_%1.png").arg(code));

        // And the pictures that no screen shows yet.
        for (const QString &file : QDir(":/img").entryList(QDir::Files))
            names.insert(":/img/" + file);

        QHash<QByteArray, QString> drawings;
        for (const QString &name : std::as_const(names)) {
            QVERIFY2(!QPixmap(name).isNull() && !QIcon(name).pixmap(16).isNull(), qPrintable(name));
            const QImage picture = QImage(name).convertToFormat(QImage::Format_ARGB32);
            // Four bytes a pixel leave no padding at the end of a row, so equal pictures give
            // equal bytes, and the scan below can run over width times height pixels without a
            // break.
            const QByteArray pixels(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
            const auto *first = reinterpret_cast<const QRgb *>(picture.constBits());
            QVERIFY2(std::any_of(first, first + qsizetype(picture.width()) * picture.height(),
                                 [&](QRgb pixel) { return pixel != *first; }),
                     qPrintable(name + " is blank"));
            const QString same = drawings.value(pixels);
            QVERIFY2(same.isEmpty(), qPrintable(name + " is the same picture as " + same));
            drawings.insert(pixels, name);
        }
    }
};

TAVERNOL_TEST(PicturesTest)
#include "tst_pictures.moc"
