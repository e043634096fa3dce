#pragma once

#include "bottlegroups.h"

#include <QRect>

/// Where the capacity captions and the tiles of a wine lie in its header, worked out without any widget.
class WineLayout
{
public:
    /// The part of a header in which tiles go starts here, beside the picture and under the title.
    static constexpr QPoint tileAreaOrigin{138, 34};

    WineLayout(const WineGroup &wine, QSize tileSize, int headerWidth);

    int height() const;
    /// The capacity names with their places.
    QList<QPair<QString, QRect>> captions() const;
    /// The bottles whose tiles reach between two heights, with their places.
    QList<QPair<quint64, QRect>> tilesBetween(int top, int bottom) const;
    /// Null when the bottle is not shown.
    QRect tileRect(quint64 bottleId) const;

private:
    struct Block
    {
        const CapacityBlock *bottles;
        int tilesTop;
    };

    QRect tileRect(const Block &block, qsizetype position) const;

    QSize m_tileSize;
    int m_areaWidth;
    int m_columns;
    int m_tilesBottom = tileAreaOrigin.y();
    QVarLengthArray<Block, 2> m_blocks;
};
