#pragma once
// Numbers as the system's files hold them (bitmaps, waves): little-endian
// bytes, appended to what is being written.

#include <QByteArray>
#include <QtEndian>

namespace text {

template <typename T> void appendLittleEndian(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

} // namespace text
