#include "navigator/map/TiledBitmap.h"

#include "navigator/map/HalvedCopies.h"
#include "navigator/map/ReservedPicture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <thread>

#include <sys/stat.h>

namespace map {

// The bitmap's rows read from its file, a span at a time. A file cut or
// changed after it was opened gives what it now holds: bytes past its end
// read as zero.
class BitmapFileRows {
public:
    BitmapFileRows(const QString& hostPath, BmpRows rows) : file_(hostPath), rows_(std::move(rows)) {}
    bool open() { return file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    // The open file's size and time of its last write (nanoseconds since
    // 1970); nothing when the system does not say.
    std::optional<std::pair<qint64, qint64>> sizeAndModified() const
    {
        struct stat status {};
        if (::fstat(file_.handle(), &status) != 0)
            return std::nullopt;
        return std::pair{qint64(status.st_size),
                         qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec)};
    }
    const BmpRows& rows() const { return rows_; }

    // The bytes of columns [x0, x1) of bitmap row y, in one of four
    // buffers (0 to 3); valid until that buffer is read into again.
    const uchar* bytes(int y, int x0, int x1, int buffer)
    {
        std::vector<char>& into = buffers_[buffer];
        const qint64 start = rows_.spanStart(x0);
        const qint64 count = rows_.spanEnd(x1) - start;
        if (qint64(into.size()) < count)
            into.resize(std::size_t(count));
        qint64 got = file_.seek(rows_.rowAt(y) + start) ? file_.read(into.data(), count) : 0;
        got = std::max<qint64>(got, 0);
        std::memset(into.data() + got, 0, std::size_t(count - got));
        return reinterpret_cast<const uchar*>(into.data());
    }
    // Columns [x0, x1) of bitmap row y decoded.
    void read(int y, int x0, int x1, std::uint32_t* out)
    {
        rows_.decode(bytes(y, x0, x1, 0), x0, x1, reinterpret_cast<QRgb*>(out));
    }

private:
    QFile file_;
    BmpRows rows_;
    std::vector<char> buffers_[4];
};

namespace {

// Rows of level n over the columns [x0, x1) of that level, each made from
// the bitmap's rows under it, halving level by level as HalvedCopies does;
// a row of each level is made once, in two rows of memory a level.
class RegionHalver {
public:
    RegionHalver(BitmapFileRows& file, const std::vector<QSize>& sizes, int n, int x0, int x1)
        : file_(file), sizes_(sizes), spans_(std::size_t(n) + 1), buffers_(std::size_t(n))
    {
        for (int k = 0; k <= n; ++k) {
            const int shift = n - k;
            const int left = x0 << shift;
            spans_[std::size_t(k)] = {
                left, std::min(qint64(x1) << shift, qint64(sizes[std::size_t(k)].width())) - left};
        }
        // A 24-bit bitmap's rows go to its first two copies undecoded.
        for (int k = file.rows().bits() == 24 ? 2 : 0; k < n; ++k)
            for (auto& buffer : buffers_[std::size_t(k)])
                buffer.resize(std::size_t(spans_[std::size_t(k)].width));
    }

    // Row r of level k into out.
    void row(int k, int r, std::uint32_t* out)
    {
        if (k == 0) {
            file_.read(r, spans_[0].left, spans_[0].left + int(spans_[0].width), out);
            return;
        }
        // A last odd row is its own neighbour.
        const bool paired = 2 * r + 1 < sizes_[std::size_t(k - 1)].height();
        if (k <= 2 && file_.rows().bits() == 24) {
            // The first two copies of a 24-bit bitmap straight from the
            // file's bytes: a row of the second from the four under it.
            const int x0 = spans_[0].left, x1 = x0 + int(spans_[0].width);
            // Bitmap rows 2j and 2j + 1 (a last odd row its own neighbour).
            const auto pairUnder = [this, x0, x1](int j, const uchar** into, int buffer) {
                into[0] = file_.bytes(2 * j, x0, x1, buffer);
                into[1] =
                    2 * j + 1 < sizes_[0].height() ? file_.bytes(2 * j + 1, x0, x1, buffer + 1) : into[0];
            };
            const uchar* rows[4];
            if (k == 1) {
                pairUnder(r, rows, 0);
                halveRows24(rows[0], rows[1], x1 - x0, out);
                return;
            }
            pairUnder(2 * r, rows, 0);
            if (paired) {
                pairUnder(2 * r + 1, rows + 2, 2);
            } else {
                rows[2] = rows[0];
                rows[3] = rows[1];
            }
            quarterRows24(rows, x1 - x0, out);
            return;
        }
        auto& [top, bottom] = buffers_[std::size_t(k - 1)];
        row(k - 1, 2 * r, top.data());
        if (paired)
            row(k - 1, 2 * r + 1, bottom.data());
        halveRows(top.data(), paired ? bottom.data() : top.data(), int(spans_[std::size_t(k - 1)].width),
                  out);
    }

private:
    struct Span {
        int left;
        qint64 width;
    };
    BitmapFileRows& file_;
    const std::vector<QSize>& sizes_;
    std::vector<Span> spans_;
    std::vector<std::array<std::vector<std::uint32_t>, 2>> buffers_;
};

// The sizes of the bitmap and of each copy HalvedCopies would make.
std::vector<QSize> levelSizes(QSize bitmap)
{
    std::vector<QSize> sizes{bitmap};
    while (sizes.back().width() >= 2 && sizes.back().height() >= 2)
        sizes.push_back({(sizes.back().width() + 1) / 2, (sizes.back().height() + 1) / 2});
    return sizes;
}

// Keeps at least this many blocks a level, however small the clips.
constexpr int LeastBlocksKept = 16;
// A level keeps the blocks of this many clips the size of the last one;
// past that, those it used longest ago go.
constexpr int ClipsKept = 4;
// Work that takes a second thread along: bitmap pixels read for it. Less
// is done sooner than a thread is started.
constexpr qint64 PixelsWorthASecondThread = 1 << 20;

} // namespace

// The tiles of one level filled so far. Memory is held and given back by
// blocks: the tiles of a row of tiles that lie in one column of pages of
// the picture, a page of each of their rows.
struct TiledBitmap::Tiles {
    std::unique_ptr<ReservedPicture> pixels;
    int across = 0;
    std::vector<bool> filled;
    int blockTiles = 1; // tiles side by side in a block
    int blocksAcross = 0;
    // When each block was last used (0: it holds nothing), and how many
    // hold something.
    std::vector<std::uint64_t> lastUse;
    std::uint64_t now = 0;
    int held = 0;
};

TiledBitmap::TiledBitmap(std::unique_ptr<BitmapFileRows> file, std::vector<QSize> sizes)
    : file_(std::move(file)), sizes_(std::move(sizes))
{
}

TiledBitmap::~TiledBitmap() = default;

std::shared_ptr<TiledBitmap> TiledBitmap::open(const QString& hostPath, const BmpRows& rows,
                                               std::optional<BmpFault>& fault)
{
    const QSize size(rows.width(), rows.height());
    auto file = std::make_unique<BitmapFileRows>(hostPath, rows);
    if (!file->open()) {
        fault = BmpFault{BmpFault::Kind::Unreadable};
        return nullptr;
    }
    const auto atOpen = file->sizeAndModified();
    std::shared_ptr<TiledBitmap> bitmap(new TiledBitmap(std::move(file), levelSizes(size)));
    if (atOpen)
        std::tie(bitmap->sizeAtOpen_, bitmap->modifiedAtOpenNs_) = *atOpen;
    // A second handle for a second thread; without one, one thread works.
    auto second = std::make_unique<BitmapFileRows>(hostPath, rows);
    if (second->open())
        bitmap->second_ = std::move(second);
    const int copies = bitmap->copyCount();
    const int firstHeld = std::min(FirstHeldCopy, copies + 1);
    for (int n = 0; n < firstHeld; ++n) {
        const QSize s = bitmap->sizes_[std::size_t(n)];
        Tiles tiles;
        tiles.pixels = std::make_unique<ReservedPicture>(s.width(), s.height());
        tiles.across = (s.width() + TileSide - 1) / TileSide;
        const int down = (s.height() + TileSide - 1) / TileSide;
        tiles.filled.assign(std::size_t(tiles.across) * std::size_t(down), false);
        if (tiles.pixels->picture().isNull()) {
            fault = BmpFault{BmpFault::Kind::OutOfMemory, size.width(), size.height()};
            return nullptr;
        }
        tiles.blockTiles = std::max(1, tiles.pixels->pageColumnWidth() / TileSide);
        tiles.blocksAcross = (tiles.across + tiles.blockTiles - 1) / tiles.blockTiles;
        tiles.lastUse.assign(std::size_t(tiles.blocksAcross) * std::size_t(down), 0);
        bitmap->tiled_.push_back(std::move(tiles));
    }
    if (firstHeld > copies)
        return bitmap;

    // The first held copy from the whole file in two bands of rows, then
    // each smaller copy from the one before.
    const QSize s = bitmap->sizes_[std::size_t(firstHeld)];
    QImage copy(s, QImage::Format_RGB32);
    if (copy.isNull()) {
        fault = BmpFault{BmpFault::Kind::OutOfMemory, size.width(), size.height()};
        return nullptr;
    }
    // Rows are written through the pixels' address: the picture itself is
    // not touched from two threads.
    uchar* const pixels = copy.bits();
    const qsizetype line = copy.bytesPerLine();
    const int middle = s.height() / 2;
    bitmap->make(firstHeld,
                 {QRect(0, 0, s.width(), middle), QRect(0, middle, s.width(), s.height() - middle)},
                 [pixels, line](int y) { return reinterpret_cast<std::uint32_t*>(pixels + y * line); });
    bitmap->held_.push_back(copy);
    for (int n = firstHeld + 1; n <= copies; ++n) {
        QImage smaller = halved(bitmap->held_.back());
        if (smaller.isNull()) {
            fault = BmpFault{BmpFault::Kind::OutOfMemory, size.width(), size.height()};
            return nullptr;
        }
        bitmap->held_.push_back(std::move(smaller));
    }
    return bitmap;
}

void TiledBitmap::make(int n, const std::vector<QRect>& parts, const std::function<std::uint32_t*(int)>& row)
{
    // The parts shared out by the bitmap pixels each reads.
    std::vector<QRect> shares[2];
    qint64 work[2] = {0, 0};
    for (const QRect& part : parts) {
        const int lighter = work[1] < work[0] ? 1 : 0;
        shares[lighter].push_back(part);
        work[lighter] += (qint64(part.width()) * part.height()) << (2 * n);
    }
    const auto makeAll = [this, n, &row](BitmapFileRows& file, const std::vector<QRect>& list) {
        for (const QRect& part : list) {
            RegionHalver halver(file, sizes_, n, part.left(), part.right() + 1);
            for (int y = part.top(); y <= part.bottom(); ++y)
                halver.row(n, y, row(y) + part.left());
        }
    };
    if (!second_ || shares[1].empty() || work[0] + work[1] < PixelsWorthASecondThread) {
        makeAll(*file_, parts);
        return;
    }
    std::thread other(makeAll, std::ref(*second_), std::cref(shares[1]));
    makeAll(*file_, shares[0]);
    other.join();
}

std::optional<BitmapFileTrouble> TiledBitmap::newFileTrouble()
{
    if (const auto now = file_->sizeAndModified()) {
        if (now->first < sizeAtOpen_)
            found_ = BitmapFileTrouble::CutOff;
        else if (now->second != modifiedAtOpenNs_ && found_ != BitmapFileTrouble::CutOff)
            found_ = BitmapFileTrouble::Changed;
    }
    bool& told = found_ == BitmapFileTrouble::CutOff ? cutOffTold_ : changedTold_;
    if (!found_ || told)
        return std::nullopt;
    told = true;
    return found_;
}

const QImage& TiledBitmap::level(int n, const QRect& area)
{
    if (n >= int(tiled_.size()))
        return held_[std::size_t(n - int(tiled_.size()))];
    Tiles& tiles = tiled_[std::size_t(n)];
    const QRect wanted = area & QRect(QPoint(0, 0), sizes_[std::size_t(n)]);
    if (wanted.isEmpty())
        return tiles.pixels->picture();
    const int left = wanted.left() / TileSide, right = wanted.right() / TileSide;
    const int top = wanted.top() / TileSide, bottom = wanted.bottom() / TileSide;
    const auto index = [&tiles](int tx, int ty) {
        return std::size_t(ty) * std::size_t(tiles.across) + std::size_t(tx);
    };
    keep(tiles, QRect(QPoint(left / tiles.blockTiles, top), QPoint(right / tiles.blockTiles, bottom)));
    // Runs of missing tiles side by side, each made in one pass: a file
    // row is read once for all the tiles of a run.
    const QSize levelSize = sizes_[std::size_t(n)];
    std::vector<QRect> runs;
    for (int ty = top; ty <= bottom; ++ty) {
        for (int tx = left; tx <= right; ++tx) {
            if (tiles.filled[index(tx, ty)])
                continue;
            const int start = tx;
            for (; tx <= right && !tiles.filled[index(tx, ty)]; ++tx)
                tiles.filled[index(tx, ty)] = true;
            const int x0 = start * TileSide, y0 = ty * TileSide;
            const QRect run(QPoint(x0, y0), QPoint(std::min(tx * TileSide, levelSize.width()) - 1,
                                                   std::min(y0 + TileSide, levelSize.height()) - 1));
            runs.push_back(run);
        }
    }
    ReservedPicture& pixels = *tiles.pixels;
    make(n, runs, [&pixels](int y) { return pixels.row(y); });
    return tiles.pixels->picture();
}

void TiledBitmap::keep(Tiles& tiles, const QRect& blocks)
{
    const auto block = [&tiles](int bx, int by) {
        return std::size_t(by) * std::size_t(tiles.blocksAcross) + std::size_t(bx);
    };
    int coming = 0;
    for (int by = blocks.top(); by <= blocks.bottom(); ++by)
        for (int bx = blocks.left(); bx <= blocks.right(); ++bx)
            coming += tiles.lastUse[block(bx, by)] == 0;
    const int capacity = std::max(LeastBlocksKept, ClipsKept * blocks.width() * blocks.height());
    if (tiles.held + coming > capacity) {
        // The blocks used longest ago go, none of this clip's.
        std::vector<std::size_t> others;
        for (std::size_t b = 0; b < tiles.lastUse.size(); ++b)
            if (tiles.lastUse[b] != 0 && !blocks.contains(int(b % std::size_t(tiles.blocksAcross)),
                                                          int(b / std::size_t(tiles.blocksAcross))))
                others.push_back(b);
        const std::size_t going = std::min(others.size(), std::size_t(tiles.held + coming - capacity));
        std::nth_element(
            others.begin(), others.begin() + std::ptrdiff_t(going), others.end(),
            [&tiles](std::size_t a, std::size_t b) { return tiles.lastUse[a] < tiles.lastUse[b]; });
        for (std::size_t i = 0; i < going; ++i) {
            const int bx = int(others[i] % std::size_t(tiles.blocksAcross));
            const int by = int(others[i] / std::size_t(tiles.blocksAcross));
            const int firstTile = bx * tiles.blockTiles;
            const int lastTile = std::min(firstTile + tiles.blockTiles, tiles.across) - 1;
            tiles.pixels->release(QRect(QPoint(firstTile * TileSide, by * TileSide),
                                        QPoint((lastTile + 1) * TileSide - 1, (by + 1) * TileSide - 1)));
            for (int tx = firstTile; tx <= lastTile; ++tx)
                tiles.filled[std::size_t(by) * std::size_t(tiles.across) + std::size_t(tx)] = false;
            tiles.lastUse[others[i]] = 0;
            --tiles.held;
        }
    }
    ++tiles.now;
    for (int by = blocks.top(); by <= blocks.bottom(); ++by)
        for (int bx = blocks.left(); bx <= blocks.right(); ++bx) {
            std::uint64_t& used = tiles.lastUse[block(bx, by)];
            tiles.held += used == 0;
            used = tiles.now;
        }
}

} // namespace map
