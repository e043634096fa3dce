#pragma once

#include "cellarstorage.h"

#include <QWidget>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class StorageWidget;
}

/// The storage elements of the user's own cellars as a tree. Its buttons only ask: the receiver writes and reloads.
class StorageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StorageWidget(QWidget *parent = nullptr);
    ~StorageWidget() override;

    /// Reads the tree again and selects an element, or the root of the cellar when that is 0.
    void load(quint64 caveId, quint64 currentId);

    /// The selected element, else the first root, else 0.
    quint64 selectedStorageId() const;
    /// Such as "Cellar -> Rack (3:1)"; empty for an element that is not listed.
    QString storagePath(quint64 storageId, quint64 bottleId) const;
    QTreeWidgetItem *storageItem(quint64 elementId) const { return m_items.value(elementId); }

    const QHash<quint64, GridPosition> &gridSizes() const { return m_gridSizes; }
    const CellarStorage::Occupancy &occupancy() const { return m_occupancy; }

signals:
    void addChild(quint64 id, StorageWidget *tree);
    void delChild(quint64 id, StorageWidget *tree);
    void editChild(quint64 id, const QString &name, StorageWidget *tree);

private:
    void fillTree(const QList<StorageElement> &elements);
    QTreeWidgetItem *selectedItem() const;
    void storageItemChanged(const QTreeWidgetItem *current);
    void addStorage();
    void delStorage();
    void editStorage();

    std::unique_ptr<Ui::StorageWidget> m_ui;
    QHash<quint64, QTreeWidgetItem *> m_items;
    QHash<quint64, GridPosition> m_gridSizes;
    CellarStorage::Occupancy m_occupancy;
};
