/*
 * Works out where the captions and tiles of a wine lie, relative to its header and without
 * touching a widget. The constructor stacks the blocks that have shown bottles, and the other
 * methods derive their answers from the tops it noted. It points to the wine's blocks and must not
 * outlive them.
 */
#include "winelayout.h"

#include <algorithm>

namespace {
constexpr int captionHeight = 22;
constexpr int footerHeight = 12;
constexpr int rightMargin = 2;
/// The title, the picture and its two buttons.
constexpr int minimumHeight = 208;
} // namespace

// Neither side of the tile size may be 0, as both are divisors. An area 500 wide holds 4 columns
// of 120, and one narrower than a tile still gets 1.
WineLayout::WineLayout(const WineGroup &wine, QSize tileSize, int headerWidth)
    : m_tileSize(tileSize), m_areaWidth(headerWidth - tileAreaOrigin.x() - rightMargin),
      m_columns(std::max(1, m_areaWidth / tileSize.width()))
{
    for (const CapacityBlock &block : wine.blocks) {
        if (block.shownIds.isEmpty())
            continue;
        if (!block.capacity.isEmpty())
            m_tilesBottom += captionHeight;
        m_blocks.append({&block, m_tilesBottom});
        // The last tile ends the block: 9 tiles in 4 columns take 3 rows.
        m_tilesBottom = tileRect(m_blocks.last(), block.shownIds.size() - 1).bottom() + 1;
    }
}

int WineLayout::height() const
{
    return std::max(minimumHeight, m_tilesBottom + footerHeight);
}

QList<QPair<QString, QRect>> WineLayout::captions() const
{
    QList<QPair<QString, QRect>> captions;
    for (const Block &block : m_blocks) {
        if (!block.bottles->capacity.isEmpty()) {
            captions.append({block.bottles->capacity,
                             {tileAreaOrigin.x(), block.tilesTop - captionHeight, m_areaWidth, captionHeight}});
        }
    }
    return captions;
}

QList<QPair<quint64, QRect>> WineLayout::tilesBetween(int top, int bottom) const
{
    QList<QPair<quint64, QRect>> tiles;
    for (const Block &block : m_blocks) {
        const QList<quint64> &ids = block.bottles->shownIds;
        // Skips the rows above the range: 250 below the block's top with tiles 100 high starts at
        // row 2, which is position 8 in 4 columns.
        const qsizetype firstRow = std::max(0, top - block.tilesTop) / m_tileSize.height();
        for (qsizetype position = firstRow * m_columns; position < ids.size(); ++position) {
            const QRect rect = tileRect(block, position);
            if (rect.top() > bottom)
                break;
            tiles.append({ids[position], rect});
        }
    }
    return tiles;
}

QRect WineLayout::tileRect(quint64 bottleId) const
{
    for (const Block &block : m_blocks) {
        if (const qsizetype position = block.bottles->shownIds.indexOf(bottleId); position >= 0)
            return tileRect(block, position);
    }
    return {};
}

QRect WineLayout::tileRect(const Block &block, qsizetype position) const
{
    const auto column = static_cast<int>(position % m_columns);
    const auto row = static_cast<int>(position / m_columns);
    return {{tileAreaOrigin.x() + column * m_tileSize.width(), block.tilesTop + row * m_tileSize.height()}, m_tileSize};
}
