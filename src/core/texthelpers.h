#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// Folds the accented Latin-1 letters to plain ones, keeping case and length.
QString removeAccents(const QString &text);

/// Puts a backslash before each quote, backslash and percent sign.
QString escapeString(const QString &text);

/// A finite number written with a point or a comma, whatever the locale.
std::optional<double> parseDecimal(const QString &text);

/// An amount with two decimals and no digit grouping, written as the default locale writes numbers: "1234.50" in
/// English, "1234,50" in French. For the eye only: what is stored, sent or parsed keeps the point.
QString amountText(double amount);

/// Rich text that shows a text literally with its line breaks, for tool tips and labels that guess their format.
QString literalRichText(const QString &text);

/// The text of a button, tab or menu entry in which "&" is shown instead of marking a mnemonic.
QString withoutMnemonic(QString text);

/// A moment in the order of Qt's text date format ("Tue Dec 29 07:10:27 2026"), with the day and month names of the
/// user's language, as that format gave them before Qt 5.
QString textDate(const QDateTime &moment);

/// The content of an embedded UTF-8 file, such as a style sheet or a template.
QString resourceText(const QString &path);
