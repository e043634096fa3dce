#pragma once

#include "cavewidget.h"

#include <QMap>

#include <functional>
#include <memory>

class QTreeView;
class TileView;
class boutelement;

/// What each view of a cellar tab shows, read from its widgets.
struct ShownBottles
{
    /// The bottle rows of the list.
    Cave::IdSet listed;
    /// The number of bottle rows under each first-level group row of the list.
    QMap<QString, int> listedPerGroup;
    /// The bottles that the tile view would show if every group were unfolded.
    Cave::IdSet tiled;
    /// The first-level groups that the go-to tree shows.
    QStringList goToGroups;
    /// The counts of the first-level headers of the tile view that exist, by title.
    QMap<QString, int> headerCounts;
};

/// A cellar tab of the given cellar, shown at a usual size, and ways to read and drive it.
class CellarTab
{
public:
    explicit CellarTab(quint64 caveId, uint shownStates = AllKeepingStates);
    ~CellarTab();

    CaveWidget *operator->() const { return m_tab.get(); }
    CaveWidget *widget() const { return m_tab.get(); }

    TileView *tileView() const;
    QTreeView *list() const;
    ShownBottles shown() const;

    /// The tiles that exist and are visible, by bottle id.
    QHash<quint64, boutelement *> placedTiles() const;
    /// The bottles that the cellar holds and that the predicate accepts.
    Cave::IdSet bottlesWhere(const std::function<bool(const Bottle &)> &accepted) const;
    Cave::IdSet listSelection() const;
    /// The placed tiles that are drawn as selected.
    Cave::IdSet selectedTiles() const;

    void clickButton(const QString &name) const;
    /// Makes an item of one of the six filter lists current, as a choice of the user.
    void chooseInList(const QString &list, int index) const;
    void typeFilter(const QString &text) const;
    /// Makes the tab the active window, so that its shortcuts work.
    void activate() const;

private:
    quint64 m_caveId;
    std::unique_ptr<CaveWidget> m_tab;
};
