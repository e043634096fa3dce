#pragma once

#include "bottlegroups.h"

#include <QTreeWidget>

/// The two levels of groups as a small tree, from which the user jumps to one of them.
class GoToTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit GoToTree(QWidget *parent = nullptr);

    /// The groups must stay as they are until the next call.
    void rebuild(const BottleGroups &groups);
    /// Hides the groups in which the filters leave nothing.
    void refreshVisibility();
    /// Makes a group the current one without reporting it.
    void followGroup(const SubGroup *group);

signals:
    void groupChosen(const GroupHeading *group);

private:
    QTreeWidgetItem *createItem(const GroupHeading &group);
    void createHeaders(QTreeWidgetItem *topItem);

    QHash<const GroupHeading *, QTreeWidgetItem *> m_navItems;
    QHash<const QTreeWidgetItem *, const GroupHeading *> m_navTargets;
    bool m_following = false;
};
