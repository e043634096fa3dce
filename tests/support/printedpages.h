#pragma once

#include <QMap>
#include <QPair>
#include <QStringList>

class CaveWidget;

/// Each chart of the statistics page: its title and its rows, "label = value", the header first.
QMap<int, QPair<QString, QStringList>> chartsOf(const QString &page);

/// The rows of bottles or wines of the printed list, without the group rows.
QStringList listRows(const QString &page);

/// The group and sub-group rows of the printed list, each as "title | price total | count", in their order; the
/// sub-groups are indented by two blanks.
QStringList groupRows(const QString &page);

/// Clicks the visible entry of the cellar menu that bears this text.
void clickMenuEntry(CaveWidget *tab, const QString &text);

/// Answers the next print dialog: per bottle or per wine, and the check boxes to clear.
void answerPrintDialog(bool perBottle, const QStringList &cleared = {});

/// The text of a file, read as UTF-8.
QString pageText(const QString &path);
