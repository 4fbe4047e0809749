#pragma once
// The bytes of a corner file as the navigator's own maps have them: the
// title, "Bitmap ", "KVL", the two reference points ("520000N0040000E, 0 ,
// 480" for the lower left, then the upper right), each line ending in CR LF,
// and an empty last line.

#include <QByteArray>

inline QByteArray cornerFileText(const QByteArray& title, const QByteArray& pointA, const QByteArray& pointB)
{
    return title + "\r\nBitmap \r\nKVL\r\n" + pointA + "\r\n" + pointB + "\r\n\r\n";
}
