#pragma once

#include "cave.h"

#include <QWidget>

#include <memory>

class BottleFilter;
class BottleFilterOr;
class QComboBox;
class QToolButton;

namespace Ui {
class FilterBar;
}

/// The controls above the bottles: what to show of the cellar, and in which view.
/// Its signals report what the user does; its setters are silent.
class FilterBar : public QWidget
{
    Q_OBJECT

public:
    /// The values are those of the setting "Last-view-mode".
    enum ViewMode { List = 1, Tiles = 2, ListAndTiles = 3 };

    explicit FilterBar(QWidget *parent = nullptr);
    ~FilterBar() override;

    /// Makes the filter match exactly the bottles that the controls hide.
    void rebuildExclusionFilter(BottleFilterOr &exclusions) const;
    /// Offers the cellar's values in the six lists, each keeping its choice while that still exists.
    void rebuildFilterLists(const Cave &cave);
    /// Offers the cellar's storage paths again after some were renamed, from the old path to the new; a chosen path
    /// stays chosen under its new name. Returns whether the choice was renamed, so that the filter must be rebuilt.
    bool renameStoragePaths(const Cave &cave, const QHash<QString, QString> &renamed);

    bool showsConsumed() const;
    void setShowsConsumed(bool consumed);
    KeepingStateMask hiddenStates() const;
    void setShownStates(KeepingStateMask states);
    /// Back to all the available bottles.
    void reset();

    void setViewMode(ViewMode mode);
    void focusSearch();

signals:
    void filtersChanged();
    void searchEdited();
    void viewModeChosen(FilterBar::ViewMode mode);
    void biggerTilesRequested();
    void smallerTilesRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    /// A list of the values that one property takes in the cellar.
    struct NameList
    {
        QComboBox *combo;
        QString label;
        QSet<QString> (Cave::*names)() const;
        BottleFilter *(*makeFilter)(const QString &name);
    };

    void setTexts();
    void connectControls();
    void rebuildFilterList(const NameList &list, const QSet<QString> &names);
    void arrange(bool narrow);

    std::unique_ptr<Ui::FilterBar> m_ui;
    QList<NameList> m_lists;
    QList<QPair<QToolButton *, KeepingState>> m_stateButtons;
    QMap<ViewMode, QToolButton *> m_viewButtons;
    bool m_narrow = false;
};
