#include "navigator/map/TiledBitmap.h"

#include "navigator/map/HalvedCopies.h"
#include "navigator/map/ReservedPicture.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace map {

// The bitmap's rows read from its file, a span at a time. A file cut or
// changed after it was opened gives what it now holds: bytes past its end
// read as zero.
class BitmapFileRows {
public:
    BitmapFileRows(const QString& hostPath, BmpRows rows) : file_(hostPath), rows_(std::move(rows)) {}
    bool open() { return file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    const BmpRows& rows() const { return rows_; }

    // Columns [x0, x1) of bitmap row y.
    void read(int y, int x0, int x1, std::uint32_t* out)
    {
        const qint64 start = rows_.spanStart(x0);
        const qint64 bytes = rows_.spanEnd(x1) - start;
        if (qint64(buffer_.size()) < bytes)
            buffer_.resize(std::size_t(bytes));
        qint64 got = file_.seek(rows_.rowAt(y) + start) ? file_.read(buffer_.data(), bytes) : 0;
        got = std::max<qint64>(got, 0);
        std::memset(buffer_.data() + got, 0, std::size_t(bytes - got));
        rows_.decode(reinterpret_cast<const uchar*>(buffer_.data()), x0, x1, reinterpret_cast<QRgb*>(out));
    }

private:
    QFile file_;
    BmpRows rows_;
    std::vector<char> buffer_;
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
        for (int k = 0; k < n; ++k)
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
        auto& [top, bottom] = buffers_[std::size_t(k - 1)];
        row(k - 1, 2 * r, top.data());
        // A last odd row is its own neighbour.
        const bool paired = 2 * r + 1 < sizes_[std::size_t(k - 1)].height();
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

// Keeps at least this many tiles a level, however small the clips.
constexpr int LeastTilesKept = 16;
// A level keeps the tiles of this many clips the size of the last one
// before it lets all go.
constexpr int ClipsKept = 4;

} // namespace

// The tiles of one level filled so far.
struct TiledBitmap::Tiles {
    std::unique_ptr<ReservedPicture> pixels;
    int across = 0;
    std::vector<bool> filled;
    int count = 0;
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
    std::shared_ptr<TiledBitmap> bitmap(new TiledBitmap(std::move(file), levelSizes(size)));
    const int copies = bitmap->copyCount();
    const int firstHeld = std::min(FirstHeldCopy, copies + 1);
    for (int n = 0; n < firstHeld; ++n) {
        const QSize s = bitmap->sizes_[std::size_t(n)];
        Tiles tiles;
        tiles.pixels = std::make_unique<ReservedPicture>(s.width(), s.height());
        tiles.across = (s.width() + TileSide - 1) / TileSide;
        tiles.filled.assign(std::size_t(tiles.across) * std::size_t((s.height() + TileSide - 1) / TileSide),
                            false);
        if (tiles.pixels->picture().isNull()) {
            fault = BmpFault{BmpFault::Kind::OutOfMemory, size.width(), size.height()};
            return nullptr;
        }
        bitmap->tiled_.push_back(std::move(tiles));
    }
    if (firstHeld > copies)
        return bitmap;

    // The first held copy from the whole file, in two bands of rows at
    // once (each reading through a handle of its own), then each smaller
    // copy from the one before.
    const QSize s = bitmap->sizes_[std::size_t(firstHeld)];
    QImage copy(s, QImage::Format_RGB32);
    if (copy.isNull()) {
        fault = BmpFault{BmpFault::Kind::OutOfMemory, size.width(), size.height()};
        return nullptr;
    }
    // Rows are written through the pixels' address: the picture is not
    // touched from two threads.
    uchar* const pixels = copy.bits();
    const qsizetype line = copy.bytesPerLine();
    const auto band = [&](BitmapFileRows& from, int top, int bottom) {
        RegionHalver halver(from, bitmap->sizes_, firstHeld, 0, s.width());
        for (int y = top; y < bottom; ++y)
            halver.row(firstHeld, y, reinterpret_cast<std::uint32_t*>(pixels + y * line));
    };
    const int middle = s.height() / 2;
    BitmapFileRows second(hostPath, rows);
    std::thread other;
    if (second.open())
        other = std::thread(band, std::ref(second), middle, s.height());
    band(*bitmap->file_, 0, other.joinable() ? middle : s.height());
    if (other.joinable())
        other.join();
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
    int missing = 0;
    for (int ty = top; ty <= bottom; ++ty)
        for (int tx = left; tx <= right; ++tx)
            missing += !tiles.filled[index(tx, ty)];
    const int capacity = std::max(LeastTilesKept, ClipsKept * (right - left + 1) * (bottom - top + 1));
    if (tiles.count + missing > capacity) {
        // Too many kept: all go, and this clip's tiles are made again.
        tiles.pixels->release();
        std::fill(tiles.filled.begin(), tiles.filled.end(), false);
        tiles.count = 0;
    }
    const QSize levelSize = sizes_[std::size_t(n)];
    for (int ty = top; ty <= bottom; ++ty) {
        for (int tx = left; tx <= right;) {
            if (tiles.filled[index(tx, ty)]) {
                ++tx;
                continue;
            }
            // A run of missing tiles side by side is made in one pass: each
            // file row is read once for all of them.
            int end = tx;
            while (end <= right && !tiles.filled[index(end, ty)]) {
                tiles.filled[index(end, ty)] = true;
                ++tiles.count;
                ++end;
            }
            const int x0 = tx * TileSide, x1 = std::min(end * TileSide, levelSize.width());
            const int y0 = ty * TileSide, y1 = std::min(y0 + TileSide, levelSize.height());
            tiles.pixels->prepareRows(y0, y1 - y0);
            RegionHalver halver(*file_, sizes_, n, x0, x1);
            for (int y = y0; y < y1; ++y)
                halver.row(n, y, tiles.pixels->row(y) + x0);
            tx = end;
        }
    }
    return tiles.pixels->picture();
}

} // namespace map
