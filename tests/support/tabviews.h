#pragma once

#include "cavewidget.h"

#include <QMap>
#include <QStringList>

/// What the views of a cellar tab show, read from their widgets.
struct TabViews
{
    Cave::IdSet tiled;
    Cave::IdSet listed;
    /// Bottle rows under each first-level row of the list.
    QMap<QString, int> listedPerGroup;
    QStringList goToGroups;
    /// The counts of the first-level headers of the tile view that are on screen.
    QMap<QString, int> headerCounts;
    /// The recap's "%n elements".
    QString recapCount;
};

TabViews viewsOf(const CaveWidget *tab);

/// The texts of the recap's count buttons, their two lines joined by " / ".
QStringList recapButtons(const CaveWidget *tab);

/// The tiles, the list, the go-to tree, the header counts and the recap show exactly these bottles.
void verifyViewsShow(const CaveWidget *tab, const Cave::IdSet &expected, const QString &what);

/// Clicks the tile of each bottle, holding Control after the first.
void selectTiles(const CaveWidget *tab, const QList<quint64> &ids);

/// The titles of the sheet's shown cards that are cut: a word wider than the title's label, lines higher than the
/// label, or more lines than that.
QStringList cutSheetTitles(const CaveWidget *tab, int maximumLines);
