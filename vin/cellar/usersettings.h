#pragma once

#include <QSettings>

/// The view settings of the signed-in user.
QSettings userSettings();

/// The widths of the list's columns; empty unless a width is stored for each of them.
QList<int> storedColumnSizes();
void storeColumnSizes(const QList<int> &sizes);
