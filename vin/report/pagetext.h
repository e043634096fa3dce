#pragma once

#include "wholefile.h"

#include <QHash>
#include <QImage>
#include <QString>

// What every printed page and the statistics page share: filling a template, making outside values safe, writing
// sums of money, and pictures inlined as PNG data.

/// Replaces each placeholder by its value in one pass, so that a value holding a placeholder's text stays as it is.
QString fillPlaceholders(const QString &text, const QHash<QString, QString> &values);

/// A value shown as text in HTML.
QString html(const QString &text);

/// A value inside a quoted JavaScript string of a script element: it can neither end the string nor the element.
QString scriptString(const QString &text);

/// A price in whole cents, the unit in which prices are summed.
qint64 priceCents(double price);
/// Cents as an amount for the eye (see amountText), such as "1234.50" or "1234,50".
QString centsText(qint64 cents);

/// The picture scaled to fit a side x side square, keeping its aspect ratio.
QImage scaledSquare(const QImage &picture, int side);
/// An address for an img element: empty for a null picture.
QString pngDataUrl(const QImage &picture);

/// The pictures of one page, each encoded once however many rows show it.
class PagePictures
{
public:
    /// A picture of the resources or of the disk, scaled to a square; empty when there is no such picture.
    QString file(const QString &path, int side);

private:
    QHash<QString, QString> m_urls;
};

/// Writes a page as UTF-8 in place of the file of that name in the picture folder, whole or not at all. Nothing, once
/// the file is complete.
std::optional<FileWriteFailure> writePageFile(const QString &path, const QString &content);

/// What the user reads of a page that could not be written: which file, why, and that nothing was opened.
QString pageFailureText(const FileWriteFailure &failure);
