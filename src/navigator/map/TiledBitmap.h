#pragma once
// A large uncompressed bitmap shown from its file without decoding it whole:
// the bitmap and its first halved copies are read from the file a tile at a
// time, when a clip first shows that part; the smaller copies are made once
// when the map comes in and held whole. Every pixel is the one the bitmap
// decoded whole and its copies (HalvedCopies) would give.
//
// Levels: 0 is the bitmap, n its copy n (1/2^n of each side, rounded up).
// Memory: the held copies (at most 1/48 of the decoded bitmap) and, for each
// tiled level, the tiles of the last few clips shown there: in proportion to
// the screen, not to the map.

#include "navigator/map/BitmapFileTrouble.h"
#include "navigator/map/BmpDecoder.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace map {

class BitmapFileRows;
class ReservedPicture;

class TiledBitmap {
public:
    // The first copy held whole: each of its pixels stands for 64 bitmap
    // pixels, so a clip drawn from it or a smaller copy would read too much
    // of the file to be made when it is shown.
    static constexpr int FirstHeldCopy = 3;
    // Side of a tile in pixels of its level.
    static constexpr int TileSide = 64;

    // Opens the bitmap at hostPath whose rows are given, reading the file
    // once through to make the held copies. Nothing, with the reason, when
    // the file cannot be read or there is no memory for the copies.
    static std::shared_ptr<TiledBitmap> open(const QString& hostPath, const BmpRows& rows,
                                             std::optional<BmpFault>& fault);
    ~TiledBitmap();

    QSize size() const { return sizes_.front(); }
    // How many halved copies there are: halving while both sides of the
    // last are at least 2 pixels, as for a bitmap held whole.
    int copyCount() const { return int(sizes_.size()) - 1; }

    // Level n's picture, with at least the pixels of area (pixels of that
    // level) present. The picture stays valid until the next call for the
    // same level; only the pixels asked for may be read from it.
    const QImage& level(int n, const QRect& area);

    // Trouble with the file found since the bitmap came in, each kind told
    // once: nothing when there is none or it was told already. The file is
    // looked at (its size and time of writing) at each call.
    std::optional<BitmapFileTrouble> newFileTrouble();

private:
    struct Tiles;
    TiledBitmap(std::unique_ptr<BitmapFileRows> file, std::vector<QSize> sizes);

    // Marks the blocks (of tiles) a clip uses as used now, first letting
    // go of the ones used longest ago while the level would hold more than
    // it keeps.
    static void keep(Tiles& tiles, const QRect& blocks);
    // Makes the parts (rectangles of level n) into row(y) + part's left,
    // in two threads when there is enough to do.
    void make(int n, const std::vector<QRect>& parts, const std::function<std::uint32_t*(int)>& row);

    std::unique_ptr<BitmapFileRows> file_;
    std::unique_ptr<BitmapFileRows> second_; // the file again, for a second thread
    std::vector<QSize> sizes_;               // of every level, the bitmap first
    std::vector<Tiles> tiled_;               // levels below FirstHeldCopy
    std::vector<QImage> held_;               // FirstHeldCopy and on
    // The file as it came in, to see whether it was cut or written since.
    qint64 sizeAtOpen_ = 0;
    qint64 modifiedAtOpenNs_ = 0;
    std::optional<BitmapFileTrouble> found_;
    bool cutOffTold_ = false;
    bool changedTold_ = false;
};

} // namespace map
