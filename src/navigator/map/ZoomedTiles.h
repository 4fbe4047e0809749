#pragma once
// The tiles of zoomed maps (ZoomGeometry) drawn so far: square pictures of
// Side x Side zoomed pixels, each at its column and row of the zoomed map
// of one scale in day or night colours, kept while they were used lately.
// A tile is drawn (and turned to night colours) once and shown from here at
// every fix that shows its part of the map, so that a picture moved by some
// pixels costs a copy of the tiles and the drawing of those that come into
// view. Memory: at most BudgetBytes, or two pictures' worth of tiles for a
// larger picture.

#include <QImage>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <unordered_map>

namespace map {

class ZoomedTiles {
public:
    static constexpr int Side = 128;
    static constexpr qint64 BudgetBytes = qint64(32) << 20;

    // A zoom scale: a clip of clip bitmap pixels stretched to stretch, in
    // night colours or as the bitmap has them.
    struct Scale {
        QSize clip;
        QSize stretch;
        bool night = false;
        bool operator==(const Scale&) const = default;
    };

    // The tile at index (column, row of tiles) of the zoomed map of scale,
    // or null when none is held; a tile found counts as used now.
    QImage* find(const Scale& scale, QPoint index);
    // A new tile for index (Format_RGB32, its pixels not yet set), held
    // from now on; the tiles used longest ago go when there are more than
    // the budget allows. Pointers from find stay valid while fewer tiles
    // than a picture's worth are added.
    QImage& add(const Scale& scale, QPoint index);
    // Keeps at least the tiles one picture of size shows, twice over.
    void keepForPicture(QSize size);
    // Lets go of every tile (a new bitmap came in).
    void clear();
    int count() const { return int(tiles_.size()); }

private:
    struct Key {
        Scale scale;
        QPoint index;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Held {
        QImage tile;
        std::uint64_t lastUse = 0;
    };
    void makeRoom();

    std::unordered_map<Key, Held, KeyHash> tiles_;
    std::uint64_t now_ = 0;
    int least_ = 0;
};

} // namespace map
