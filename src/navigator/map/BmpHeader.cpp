/*
 * Picks a bitmap's pixel size out of fixed offsets in the file's first bytes, with the info
 * header's own size deciding between 16-bit and 32-bit fields.
 */
#include "navigator/map/BmpHeader.h"

#include <QtEndian>
#include <climits>
#include <cstdlib>

namespace map {

namespace {
constexpr int InfoSizeAt = 14;
constexpr int WidthAt = 18;
constexpr int HeightAt = 22;
constexpr int CoreWidthAt = 18; // the OS/2 header's 16-bit fields
constexpr int CoreHeightAt = 20;
constexpr quint32 CoreHeaderSize = 12;
} // namespace

std::optional<QSize> bitmapSize(const QByteArray& b)
{
    if (b.size() < BmpHeaderBytes || !b.startsWith("BM"))
        return std::nullopt;
    const char* d = b.constData();
    const quint32 infoSize = qFromLittleEndian<quint32>(d + InfoSizeAt);
    qint64 width = 0;
    qint64 height = 0;
    if (infoSize == CoreHeaderSize) {
        width = qFromLittleEndian<quint16>(d + CoreWidthAt);
        height = qFromLittleEndian<quint16>(d + CoreHeightAt);
    } else if (infoSize > CoreHeaderSize) {
        width = qFromLittleEndian<qint32>(d + WidthAt);
        // Taken in 64 bits, since the lowest 32-bit height, -2147483648, has no positive int: it
        // becomes 2147483648 here and the INT_MAX check refuses it.
        height = std::llabs(qFromLittleEndian<qint32>(d + HeightAt));
    }
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    return QSize(int(width), int(height));
}

} // namespace map
