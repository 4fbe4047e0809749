#pragma once
// The pixel size of a Windows bitmap from the first bytes of its file, so
// that the map database learns each bitmap's size without reading the
// bitmap. Pure: bytes in, size out.
//
//   0  "BM"        14  size of the info header (uint32)
//   18 width       22 height: int32 each, or uint16 each in the 12-byte
//                  header of the OS/2 form; a negative height is a
//                  top-down bitmap of that many rows.

#include <QByteArray>
#include <QSize>
#include <optional>

namespace map {

// Bytes of the file start that bitmapSize needs.
inline constexpr int BmpHeaderBytes = 26;

// The width and height in pixels; nothing when the bytes are no bitmap
// header or give no positive size.
std::optional<QSize> bitmapSize(const QByteArray& fileStart);

} // namespace map
