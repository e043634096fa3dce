#pragma once

#include "bottlegroups.h"
#include "boutelement.h"
#include "extscrollarea.h"
#include "labelpictures.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

class BottleFilter;
class HeaderWine;
class WineLayout;

/// The bottles of a cellar as tiles under foldable headers.
///
/// It knows where everything lies, but only the headers and tiles near the viewport exist as widgets. Work with
/// bottle ids and viewGroups(), and never keep a pointer to a tile or a header.
class TileView : public ExtScrollArea
{
    Q_OBJECT

public:
    explicit TileView(QWidget *parent = nullptr);

    /// Groups the bottles anew, all of them enabled; none is shown before applyFilter().
    void rebuild(const Cave &cave, Grouping grouping, QSize tileSize);
    /// Hides the bottles that the filter matches; folded groups stay folded.
    void applyFilter(const BottleFilter &exclusions);
    const BottleGroups &viewGroups() const { return m_groups; }

    /// The second-level group of a bottle, or null.
    const SubGroup *subGroupOf(quint64 bottleId) const { return m_places.value(bottleId).subGroup; }
    /// The tile of a bottle while it is near the viewport, otherwise null.
    boutelement *tile(quint64 bottleId) const { return m_tilesById.value(bottleId); }

    void setSelection(const Cave::IdSet &ids);
    void setBottlesEnabled(const Cave::IdSet &ids, bool enabled);
    /// Cheap enough to be called for each of thousands of bottles.
    void bottleModified(quint64 bottleId);

    bool hasUnfoldedGroup() const;
    /// Nothing to show: no bottle passes the filters.
    bool isEmpty() const { return m_rows.empty(); }
    void setAllFolded(bool folded);
    /// Leaves open only the groups that hold one of the bottles.
    void foldAllBut(const Cave::IdSet &ids);

    /// Scrolls just enough to show the bottle's tile with a margin, or its group when that is folded.
    void scrollToBottle(quint64 bottleId, int margin);
    void scrollToGroup(const GroupHeading *group);

signals:
    void tileClicked(boutelement *tile, Qt::KeyboardModifiers modifiers);
    void tileMenuRequested(boutelement *tile, Qt::KeyboardModifiers modifiers);
    void groupSelected(const Cave::IdSet &ids);
    void foldingChanged();
    void appreciationWine(quint64 vinId, uint millesime);
    void changePicture(quint64 vinId, uint millesime);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    /// One header: that of a wine, else of a second-level group, else of a first-level group.
    struct Row
    {
        TopGroup *topGroup = nullptr;
        SubGroup *subGroup = nullptr;
        WineGroup *wine = nullptr;
        int top = 0;
        int height = 0;

        const void *key() const;
    };

    void layOut();
    void placeWidgets();
    void placeTiles(const Row &row, QWidget *header, const QRect &range, QHash<quint64, boutelement *> &previous);
    void refreshHeader(const Row &row, QWidget *header) const;
    void refreshHeaders();
    QRect placedRange() const;
    const Row *findRow(const void *key) const;
    WineLayout layoutOf(const WineGroup &wine) const;

    QWidget *createHeader(const Row &row);
    QWidget *createTopHeader(TopGroup &group);
    QWidget *createSubHeader(SubGroup &group);
    QWidget *createWineHeader(const WineGroup &wine);
    boutelement *createTile(const Bottle &bottle, QWidget *header);
    void discardWidgets();

    void toggleFolding(TopGroup &group);
    void finishFolding();

    std::shared_ptr<LabelPictures> m_pictures = LabelPictures::shared();
    QPointer<const Cave> m_cave;
    QSize m_tileSize;
    BottleGroups m_groups;
    QHash<quint64, Row> m_places;
    std::vector<Row> m_rows;
    int m_width = 0;

    Cave::IdSet m_selection;
    Cave::IdSet m_disabled;

    QHash<const void *, QWidget *> m_headers;
    QHash<quint64, boutelement *> m_tilesById;
    QTimer m_headerRefresh;
    QLabel *m_emptyNote;
};
