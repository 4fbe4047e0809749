#include "navigator/map/BmpDecoder.h"

#include "platform/memory/LargePages.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <array>
#include <bit>
#include <cmath>
#include <variant>
#include <vector>

namespace map {

namespace {

using Kind = BmpFault::Kind;

constexpr qint64 FileHeaderSize = 14;
constexpr qint64 PixelsOffsetAt = 10;
constexpr qint64 InfoAt = FileHeaderSize;
constexpr quint32 Os2CoreHeaderSize = 12;
constexpr quint32 WindowsInfoHeaderSize = 40;
constexpr quint32 WindowsV2HeaderSize = 52; // the colour masks inside the header
constexpr quint32 WindowsV3HeaderSize = 56; // and the alpha mask
constexpr quint32 WindowsV4HeaderSize = 108;
constexpr quint32 WindowsV5HeaderSize = 124;
constexpr quint32 Os2LargestHeaderSize = 64;
constexpr quint32 Os2SmallestHeaderSize = 16;

// Compression as the file states it; the OS/2 2.x header gives 4 the
// meaning of RLE24 (and 3 that of Huffman coding, which no browser shows).
enum Compression : quint32 {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    Jpeg = 4,
    Png = 5,
    AlphaBitFields = 6,
    Rle24 = 0x10000, // not a file value: 4 in an OS/2 2.x header
};

// 64-bit pixels: 2.13 fixed point, 1.0 is 8192.
constexpr int FixedPointOne = 8192;

quint16 u16(QByteArrayView f, qint64 at)
{
    return qFromLittleEndian<quint16>(f.data() + at);
}
quint32 u32(QByteArrayView f, qint64 at)
{
    return qFromLittleEndian<quint32>(f.data() + at);
}

bool isKnownHeaderSize(quint32 size)
{
    if (size == Os2CoreHeaderSize || size == WindowsV4HeaderSize || size == WindowsV5HeaderSize)
        return true;
    // OS/2 2.x writes any length of its 64-byte header; Windows 40, 52, 56.
    return size >= Os2SmallestHeaderSize && size <= Os2LargestHeaderSize &&
           (size % 4 == 0 || size == 42 || size == 46);
}

bool isOs2v2HeaderSize(quint32 size)
{
    return size >= Os2SmallestHeaderSize && size <= Os2LargestHeaderSize && size != WindowsInfoHeaderSize &&
           size != WindowsV2HeaderSize && size != WindowsV3HeaderSize;
}

struct Header {
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bits = 0;
    quint32 compression = Rgb;
    quint32 coloursUsed = 0;
    std::array<quint32, 3> masks{}; // red, green, blue
    qint64 paletteAt = 0;
    int paletteEntry = 4;
    qint64 pixelsAt = 0;
};

BmpFault fault(Kind kind, qint64 first = 0, qint64 second = 0)
{
    return {kind, first, second};
}

bool kindIsShown(int bits, quint32 compression)
{
    switch (compression) {
    case Rgb:
        return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32 ||
               bits == 64;
    case Rle8:
        return bits == 8;
    case Rle4:
        return bits == 4;
    case Rle24:
        return bits == 24;
    case BitFields:
    case AlphaBitFields:
        return bits == 16 || bits == 32;
    default:
        return false;
    }
}

std::variant<Header, BmpFault> readHeader(QByteArrayView f)
{
    if (f.size() < InfoAt + 4)
        return fault(Kind::CutOff);
    Header h;
    const quint32 infoSize = u32(f, InfoAt);
    if (!isKnownHeaderSize(infoSize))
        return fault(Kind::UnsupportedHeader, infoSize);
    if (f.size() < InfoAt + qint64(infoSize))
        return fault(Kind::CutOff);
    h.pixelsAt = u32(f, PixelsOffsetAt);
    quint32 planes = 1;
    if (infoSize == Os2CoreHeaderSize) {
        h.width = u16(f, 18);
        h.height = u16(f, 20);
        planes = u16(f, 22);
        h.bits = u16(f, 24);
        h.paletteEntry = 3;
    } else {
        h.width = qint32(u32(f, 18));
        const qint32 height = qint32(u32(f, 22));
        h.topDown = height < 0;
        h.height = std::abs(qint64(height));
        planes = u16(f, 26);
        h.bits = u16(f, 28);
        h.compression = infoSize >= 20 ? u32(f, 30) : Rgb;
        h.coloursUsed = infoSize >= 36 ? u32(f, 46) : 0;
        if (isOs2v2HeaderSize(infoSize) && h.compression == Jpeg)
            h.compression = Rle24;
        else if (isOs2v2HeaderSize(infoSize) && h.compression == BitFields)
            return fault(Kind::UnsupportedKind, h.bits, h.compression); // Huffman 1D
    }
    if (planes != 1)
        return fault(Kind::UnsupportedPlanes, planes);
    if (h.compression == Jpeg || h.compression == Png)
        return h; // the embedded picture has its own header
    if (h.width <= 0 || h.height <= 0)
        return fault(Kind::BadSize, h.width, h.topDown ? -h.height : h.height);
    if (h.width > MaxBitmapSide || h.height > MaxBitmapSide)
        return fault(Kind::TooLarge, h.width, h.height);
    if (!kindIsShown(h.bits, h.compression))
        return fault(Kind::UnsupportedKind, h.bits, h.compression == Rle24 ? Jpeg : h.compression);
    if (h.topDown && (h.compression == Rle4 || h.compression == Rle8 || h.compression == Rle24))
        return fault(Kind::Damaged);

    qint64 after = InfoAt + infoSize;
    if (h.compression == BitFields || h.compression == AlphaBitFields) {
        qint64 masksAt = InfoAt + WindowsInfoHeaderSize;
        if (infoSize < WindowsV2HeaderSize) {
            after += h.compression == AlphaBitFields ? 16 : 12;
            if (f.size() < after)
                return fault(Kind::CutOff);
        }
        for (auto& mask : h.masks) {
            mask = u32(f, masksAt);
            masksAt += 4;
        }
    } else if (h.bits == 16) {
        h.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (h.bits == 32) {
        h.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    }
    h.paletteAt = after;
    if (h.pixelsAt < after)
        return fault(Kind::Damaged);
    if (h.pixelsAt >= f.size())
        return fault(Kind::CutOff);
    return h;
}

// A palette of 2^bits entries; entries the file does not give are black.
std::vector<QRgb> paletteOf(QByteArrayView f, const Header& h)
{
    const qint64 size = qint64(1) << h.bits;
    std::vector<QRgb> palette(size_t(size), qRgb(0, 0, 0));
    const qint64 stated = h.coloursUsed > 0 && h.coloursUsed < size ? h.coloursUsed : size;
    // The palette ends where the pixels begin.
    const qint64 room = (std::min(h.pixelsAt, qint64(f.size())) - h.paletteAt) / h.paletteEntry;
    const qint64 count = std::clamp<qint64>(room, 0, stated);
    for (qint64 i = 0; i < count; ++i) {
        const auto* e = reinterpret_cast<const uchar*>(f.data() + h.paletteAt + i * h.paletteEntry);
        palette[size_t(i)] = qRgb(e[2], e[1], e[0]);
    }
    return palette;
}

// One colour channel of a bit-field mask, scaled to 0..255.
class Channel {
public:
    explicit Channel(quint32 mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask ? mask >> shift_ : 0)
    {
        if (max_ > 0 && max_ <= 0xFFFF) {
            table_.resize(max_ + 1);
            for (quint32 v = 0; v <= max_; ++v)
                table_[v] = scaled(v);
        }
    }
    uchar operator()(quint32 pixel) const
    {
        const quint32 v = (pixel & mask_) >> shift_;
        return table_.empty() ? scaled(v) : table_[v];
    }

private:
    uchar scaled(quint32 v) const { return max_ == 0 ? 0 : uchar((quint64(v) * 255 + max_ / 2) / max_); }
    quint32 mask_;
    int shift_;
    quint32 max_;
    std::vector<uchar> table_;
};

// Linear light in 2.13 fixed point to an sRGB byte.
std::vector<uchar> linearToSrgb()
{
    std::vector<uchar> table(FixedPointOne + 1);
    for (int i = 0; i <= FixedPointOne; ++i) {
        const double c = double(i) / FixedPointOne;
        const double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        table[size_t(i)] = uchar(std::lround(std::clamp(s, 0.0, 1.0) * 255));
    }
    return table;
}

// Every row but the last in whole words; the last may lack its padding.
qint64 pixelBytesNeeded(const Header& h)
{
    const qint64 stride = (h.width * h.bits + 31) / 32 * 4;
    return (h.height - 1) * stride + (h.width * h.bits + 7) / 8;
}

bool isRunLength(const Header& h)
{
    return h.compression == Rle4 || h.compression == Rle8 || h.compression == Rle24;
}

// Run-length data: pairs of a count and a value, or 0 and an escape (0 end
// of row, 1 end of bitmap, 2 a jump, 3 or more a run of literal pixels,
// padded to whole 16-bit words). RLE24 gives each value in three bytes.
// Literal pixels or a jump past the row's end make the file damaged.
std::optional<BmpFault> decodeRuns(QByteArrayView f, const Header& h, QImage& picture)
{
    picture.fill(Qt::black); // what the runs leave out
    const std::vector<QRgb> palette = h.bits <= 8 ? paletteOf(f, h) : std::vector<QRgb>();
    const auto* d = reinterpret_cast<const uchar*>(f.data());
    const qint64 end = f.size();
    qint64 i = h.pixelsAt;
    qint64 x = 0;
    qint64 y = 0; // rows from the bottom
    const auto rgbAt = [d](qint64 at) { return qRgb(d[at + 2], d[at + 1], d[at]); };
    const auto put = [&](QRgb colour) {
        reinterpret_cast<QRgb*>(picture.scanLine(int(h.height - 1 - y)))[x++] = colour;
    };
    const qint64 valueBytes = h.compression == Rle24 ? 3 : 1;
    while (i + 1 + valueBytes <= end && y < h.height) {
        const int count = d[i];
        if (count > 0) {
            // Some writers give runs longer than the row: the pixels past
            // its end are dropped, as browsers do.
            const qint64 value = i + 1;
            for (int k = 0; k < count && x < h.width; ++k) {
                if (h.compression == Rle24)
                    put(rgbAt(value));
                else if (h.compression == Rle8)
                    put(palette[d[value]]);
                else
                    put(palette[k % 2 == 0 ? d[value] >> 4 : d[value] & 0x0F]);
            }
            i += 1 + valueBytes;
            continue;
        }
        const int escape = d[i + 1];
        i += 2;
        if (escape == 0) {
            x = 0;
            ++y;
        } else if (escape == 1) {
            break;
        } else if (escape == 2) {
            if (i + 2 > end)
                break;
            x += d[i];
            y += d[i + 1];
            i += 2;
            if (x > h.width)
                return fault(Kind::Damaged);
        } else {
            const qint64 bytes = h.compression == Rle4 ? (escape + 1) / 2 : escape * valueBytes;
            if (i + bytes > end)
                break; // cut off: what came is shown
            if (x + escape > h.width)
                return fault(Kind::Damaged);
            for (int k = 0; k < escape; ++k) {
                if (h.compression == Rle24)
                    put(rgbAt(i + 3 * k));
                else if (h.compression == Rle8)
                    put(palette[d[i + k]]);
                else
                    put(palette[k % 2 == 0 ? d[i + k / 2] >> 4 : d[i + k / 2] & 0x0F]);
            }
            i += bytes + bytes % 2;
        }
    }
    return std::nullopt;
}

DecodedBitmap embedded(QByteArrayView f, const Header& h, qint64 pixelLimit)
{
    // The header hands an embedded picture over before checking where the
    // pixels start: the picture must begin inside the file.
    if (h.pixelsAt >= f.size())
        return {{}, fault(Kind::CutOff)};
    QBuffer buffer;
    buffer.setData(f.sliced(h.pixelsAt).toByteArray());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, h.compression == Png ? "png" : "jpeg");
    const QSize size = reader.size();
    const auto tooLarge = [pixelLimit](QSize s) {
        return s.width() > MaxBitmapSide || s.height() > MaxBitmapSide ||
               qint64(s.width()) * s.height() > pixelLimit;
    };
    if (size.isValid() && tooLarge(size))
        return {{}, fault(Kind::TooLarge, size.width(), size.height())};
    QImage picture;
    if (!reader.read(&picture))
        return {{}, fault(Kind::Damaged)};
    if (tooLarge(picture.size()))
        return {{}, fault(Kind::TooLarge, picture.width(), picture.height())};
    picture.convertTo(QImage::Format_RGB32);
    if (picture.isNull())
        return {{}, fault(Kind::OutOfMemory, size.width(), size.height())};
    return {picture, std::nullopt};
}

} // namespace

// What a row's decoding looks up: the palette, the 16-bit colours, the
// bit-field channels and the 64-bit light levels, made once a file.
struct BmpRows::Tables {
    std::vector<QRgb> palette;
    std::vector<QRgb> colours16;
    std::array<Channel, 3> channels; // red, green, blue of 32-bit pixels
    std::vector<uchar> srgb;
};

class BmpRowsMaker {
public:
    static BmpRows make(QByteArrayView f, const Header& h)
    {
        BmpRows rows;
        rows.width_ = int(h.width);
        rows.height_ = int(h.height);
        rows.bits_ = h.bits;
        rows.topDown_ = h.topDown;
        rows.pixelsAt_ = h.pixelsAt;
        rows.stride_ = (h.width * h.bits + 31) / 32 * 4;
        auto tables = std::make_shared<BmpRows::Tables>(
            BmpRows::Tables{h.bits <= 8 ? paletteOf(f, h) : std::vector<QRgb>(),
                            {},
                            {Channel(h.masks[0]), Channel(h.masks[1]), Channel(h.masks[2])},
                            h.bits == 64 ? linearToSrgb() : std::vector<uchar>()});
        if (h.bits == 16) {
            const auto& [red, green, blue] = tables->channels;
            tables->colours16.resize(0x10000);
            for (quint32 c = 0; c <= 0xFFFF; ++c)
                tables->colours16[c] = qRgb(red(c), green(c), blue(c));
        }
        rows.tables_ = std::move(tables);
        return rows;
    }
};

qint64 BmpRows::rowAt(int y) const
{
    return pixelsAt_ + (topDown_ ? y : height_ - 1 - y) * stride_;
}

void BmpRows::decode(const uchar* in, int x0, int x1, QRgb* out) const
{
    const Tables& t = *tables_;
    const int count = x1 - x0;
    // One loop a kind: the kind is settled before the row, not per pixel.
    switch (bits_) {
    case 1:
    case 2:
    case 4:
    case 8: {
        const int indexMask = (1 << bits_) - 1;
        const int firstBit = int(qint64(x0) * bits_ % 8);
        for (int i = 0; i < count; ++i) {
            const int bit = firstBit + i * bits_;
            out[i] = t.palette[size_t((in[bit / 8] >> (8 - bits_ - bit % 8)) & indexMask)];
        }
        break;
    }
    case 16:
        for (int i = 0; i < count; ++i)
            out[i] = t.colours16[qFromLittleEndian<quint16>(in + 2 * i)];
        break;
    case 24: {
        // Blue, green, red in a little-endian word are 0x00RRGGBB: a word
        // a pixel, its fourth byte (the next pixel's) made opaque; the
        // last pixel, whose fourth byte may lie past the row, by bytes.
        int i = 0;
        for (; i + 1 < count; ++i)
            out[i] = qFromLittleEndian<quint32>(in + 3 * i) | 0xFF000000u;
        if (i < count)
            out[i] = qRgb(in[3 * i + 2], in[3 * i + 1], in[3 * i]);
        break;
    }
    case 32: {
        const auto& [red, green, blue] = t.channels;
        for (int i = 0; i < count; ++i) {
            const quint32 c = qFromLittleEndian<quint32>(in + 4 * i);
            out[i] = qRgb(red(c), green(c), blue(c));
        }
        break;
    }
    case 64: {
        const auto fixed = [&t](const uchar* at) {
            return t.srgb[size_t(std::clamp<int>(qFromLittleEndian<qint16>(at), 0, FixedPointOne))];
        };
        for (int i = 0; i < count; ++i)
            out[i] = qRgb(fixed(in + 8 * i + 4), fixed(in + 8 * i + 2), fixed(in + 8 * i));
        break;
    }
    }
}

std::optional<BmpRows> bmpRows(QByteArrayView f)
{
    if (f.isEmpty() || !f.startsWith("BM"))
        return std::nullopt;
    const auto read = readHeader(f);
    const Header* h = std::get_if<Header>(&read);
    if (!h || h->compression == Jpeg || h->compression == Png || isRunLength(*h) ||
        f.size() - h->pixelsAt < pixelBytesNeeded(*h))
        return std::nullopt;
    return BmpRowsMaker::make(f, *h);
}

DecodedBitmap decodeBmp(QByteArrayView f, qint64 pixelLimit)
{
    if (f.isEmpty())
        return {{}, fault(Kind::Empty)};
    if (!f.startsWith("BM"))
        return {{}, fault(Kind::NotABitmap)};
    const auto read = readHeader(f);
    if (const BmpFault* bad = std::get_if<BmpFault>(&read))
        return {{}, *bad};
    const Header& h = std::get<Header>(read);
    if (h.compression == Jpeg || h.compression == Png)
        return embedded(f, h, pixelLimit);
    if (h.width * h.height > pixelLimit)
        return {{}, fault(Kind::TooLarge, h.width, h.height)};

    const bool runs = isRunLength(h);
    if (!runs && f.size() - h.pixelsAt < pixelBytesNeeded(h))
        return {{}, fault(Kind::CutOff)};
    QImage picture(int(h.width), int(h.height), QImage::Format_RGB32);
    if (picture.isNull())
        return {{}, fault(Kind::OutOfMemory, h.width, h.height)};
    // A map is far quicker to fill on large pages than page by page.
    platform::adviseLargePages(picture.bits(), std::size_t(picture.sizeInBytes()));
    if (runs) {
        if (const auto bad = decodeRuns(f, h, picture))
            return {{}, *bad};
    } else {
        const BmpRows rows = BmpRowsMaker::make(f, h);
        const auto* bytes = reinterpret_cast<const uchar*>(f.data());
        for (int y = 0; y < rows.height(); ++y)
            rows.decode(bytes + rows.rowAt(y), 0, rows.width(), reinterpret_cast<QRgb*>(picture.scanLine(y)));
    }
    return {std::move(picture), std::nullopt};
}

} // namespace map
