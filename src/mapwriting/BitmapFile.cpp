#include "mapwriting/BitmapFile.h"

#include "text/LittleEndian.h"

#include <QHash>

#include <limits>
#include <vector>

namespace mapwriting {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr int PaletteEntries = 256;
constexpr quint32 PlainRows = 0;
constexpr quint32 Rle8 = 1;
// Pixels a metre of the printed page, 72 dots an inch: only for programs
// that print the file.
constexpr qint32 PixelsPerMetre = 2835;

// A run-length count or a literal stretch is one byte.
constexpr int LongestRun = 255;
// A literal stretch (escape 0, n) must be at least this long; shorter ones
// are written as runs of one.
constexpr int ShortestLiteral = 3;

// The file and info headers; the caller appends the palette and pixels.
QByteArray headers(const QImage& picture, int bits, quint32 compression, int paletteEntries,
                   qsizetype pixelBytes)
{
    const quint32 pixelsAt = FileHeaderSize + InfoHeaderSize + paletteEntries * 4;
    QByteArray out;
    out.reserve(qsizetype(pixelsAt) + pixelBytes);
    out.append("BM", 2);
    text::appendLittleEndian<quint32>(out, quint32(pixelsAt + pixelBytes));
    text::appendLittleEndian<quint32>(out, 0);
    text::appendLittleEndian<quint32>(out, pixelsAt);
    text::appendLittleEndian<quint32>(out, InfoHeaderSize);
    text::appendLittleEndian<quint32>(out, quint32(picture.width()));
    text::appendLittleEndian<quint32>(out, quint32(picture.height())); // bottom up
    text::appendLittleEndian<quint16>(out, 1);
    text::appendLittleEndian<quint16>(out, quint16(bits));
    text::appendLittleEndian<quint32>(out, compression);
    text::appendLittleEndian<quint32>(out, quint32(pixelBytes));
    text::appendLittleEndian<quint32>(out, PixelsPerMetre);
    text::appendLittleEndian<quint32>(out, PixelsPerMetre);
    text::appendLittleEndian<quint32>(out, quint32(paletteEntries));
    text::appendLittleEndian<quint32>(out, 0);
    return out;
}

qsizetype paddedRow(qsizetype bytes)
{
    return (bytes + 3) / 4 * 4;
}

// The run-length code of the rows, bottom up: runs of equal pixels as
// (count, index), other stretches as (0, n, n indexes, a pad byte to an
// even length), each row ended by (0, 0) and the last by (0, 1). Stops and
// gives nothing once the code reaches limit bytes: the plain rows are then
// no larger.
QByteArray rle8(const QImage& picture, qsizetype limit)
{
    QByteArray out;
    const int w = picture.width();
    for (int y = picture.height() - 1; y >= 0; --y) {
        const uchar* row = picture.constScanLine(y);
        const auto runAt = [row, w](int i) {
            int n = 1;
            while (i + n < w && n < LongestRun && row[i + n] == row[i])
                ++n;
            return n;
        };
        int i = 0;
        while (i < w) {
            const int run = runAt(i);
            if (run >= 2) {
                out.append(char(run));
                out.append(char(row[i]));
                i += run;
                continue;
            }
            // A literal stretch up to where a run of three begins.
            int j = i;
            while (j < w && j - i < LongestRun &&
                   !(j + 2 < w && row[j] == row[j + 1] && row[j] == row[j + 2]))
                ++j;
            const int n = j - i;
            if (n < ShortestLiteral) {
                for (int k = i; k < j; ++k) {
                    out.append(char(1));
                    out.append(char(row[k]));
                }
            } else {
                out.append(char(0));
                out.append(char(n));
                out.append(reinterpret_cast<const char*>(row + i), n);
                if (n % 2 != 0)
                    out.append(char(0));
            }
            i = j;
        }
        out.append(char(0));
        out.append(char(y == 0 ? 1 : 0));
        if (out.size() >= limit)
            return {};
    }
    return out;
}

} // namespace

QByteArray indexedBitmapFile(const QImage& picture)
{
    if (picture.format() != QImage::Format_Indexed8 || picture.isNull() ||
        picture.colorCount() > PaletteEntries)
        return {};
    const qsizetype stride = paddedRow(picture.width());
    const qsizetype plainBytes = stride * picture.height();
    const QByteArray coded = rle8(picture, plainBytes);
    const QList<QRgb> table = picture.colorTable();
    const int entries = int(table.size());
    QByteArray out = headers(picture, 8, coded.isEmpty() ? PlainRows : Rle8, entries,
                             coded.isEmpty() ? plainBytes : coded.size());
    for (QRgb c : table) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    if (!coded.isEmpty())
        return out + coded;
    const QByteArray pad(stride - picture.width(), '\0');
    for (int y = picture.height() - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(picture.constScanLine(y)), picture.width());
        out.append(pad);
    }
    return out;
}

QByteArray rgbBitmapFile(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
    const qsizetype stride = paddedRow(rowBytes);
    QByteArray out = headers(rgb, 24, PlainRows, 0, stride * rgb.height());
    QByteArray row(stride, '\0');
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* from = rgb.constScanLine(y);
        for (qsizetype x = 0; x < rowBytes; x += 3) {
            row[x] = char(from[x + 2]); // blue, green, red
            row[x + 1] = char(from[x + 1]);
            row[x + 2] = char(from[x]);
        }
        out.append(row);
    }
    return out;
}

QImage paletteCopy(const QImage& picture, const QList<QRgb>& colours)
{
    QList<QRgb> palette;
    QHash<QRgb, int> exact;
    for (QRgb c : colours) {
        const QRgb opaque = c | 0xff000000u;
        if (palette.size() == PaletteEntries)
            break;
        if (exact.contains(opaque))
            continue;
        exact.insert(opaque, int(palette.size()));
        palette.append(opaque);
    }
    // The spread: a cube of levels on each axis, as many as still fit.
    int levels = 1;
    while ((levels + 1) * (levels + 1) * (levels + 1) <= PaletteEntries - palette.size())
        ++levels;
    for (int r = 0; levels > 1 && r < levels; ++r)
        for (int g = 0; g < levels; ++g)
            for (int b = 0; b < levels; ++b) {
                const QRgb c = qRgb(255 * r / (levels - 1), 255 * g / (levels - 1), 255 * b / (levels - 1));
                if (!exact.contains(c)) {
                    exact.insert(c, int(palette.size()));
                    palette.append(c);
                }
            }

    const auto nearest = [&palette](QRgb c) {
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (int k = 0; k < palette.size(); ++k) {
            const int dr = qRed(c) - qRed(palette[k]);
            const int dg = qGreen(c) - qGreen(palette[k]);
            const int db = qBlue(c) - qBlue(palette[k]);
            const int d = 2 * dr * dr + 4 * dg * dg + 3 * db * db; // the eye's weights, roughly
            if (d < bestDistance) {
                bestDistance = d;
                best = k;
            }
        }
        return best;
    };

    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    out.setColorTable(palette);
    // Each colour's index, found once: a table over all 2^24 colours costs
    // less than a hash where the edges of lines and letters change colour
    // at every pixel.
    std::vector<qint16> chosen(size_t(1) << 24, -1);
    for (auto it = exact.cbegin(); it != exact.cend(); ++it)
        chosen[it.key() & 0xffffffu] = qint16(it.value());
    const int width = rgb.width(), height = rgb.height();
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            qint16& index = chosen[from[x] & 0xffffffu];
            if (index < 0)
                index = qint16(nearest(from[x]));
            to[x] = uchar(index);
        }
    }
    return out;
}

} // namespace mapwriting
