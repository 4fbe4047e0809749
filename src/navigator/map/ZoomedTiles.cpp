#include "navigator/map/ZoomedTiles.h"

#include <algorithm>
#include <functional>

namespace map {

std::size_t ZoomedTiles::KeyHash::operator()(const Key& k) const
{
    std::size_t h = 0;
    for (const int part : {k.scale.clip.width(), k.scale.clip.height(), k.scale.stretch.width(),
                           k.scale.stretch.height(), int(k.scale.night), k.index.x(), k.index.y()})
        h = h * 1000003u ^ std::hash<int>()(part);
    return h;
}

QImage* ZoomedTiles::find(const Scale& scale, QPoint index)
{
    const auto held = tiles_.find({scale, index});
    if (held == tiles_.end())
        return nullptr;
    held->second.lastUse = ++now_;
    return &held->second.tile;
}

QImage& ZoomedTiles::add(const Scale& scale, QPoint index)
{
    makeRoom();
    Held& held = tiles_[{scale, index}];
    if (held.tile.isNull())
        held.tile = QImage(Side, Side, QImage::Format_RGB32);
    held.lastUse = ++now_;
    return held.tile;
}

void ZoomedTiles::keepForPicture(QSize size)
{
    // A picture's tiles, one more across and down where it does not start
    // on a tile's edge.
    const int across = (size.width() + Side - 1) / Side + 1;
    const int down = (size.height() + Side - 1) / Side + 1;
    least_ = 2 * across * down;
}

void ZoomedTiles::clear()
{
    tiles_.clear();
}

void ZoomedTiles::makeRoom()
{
    const qint64 tileBytes = qint64(Side) * Side * 4;
    const std::size_t most = std::size_t(std::max<qint64>(least_, BudgetBytes / tileBytes));
    // A few hundred tiles at most: looking through them costs far less than
    // drawing the one that comes.
    while (tiles_.size() >= most) {
        const auto oldest = std::min_element(tiles_.begin(), tiles_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        tiles_.erase(oldest);
    }
}

} // namespace map
