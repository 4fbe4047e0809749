#pragma once
// The prompt clip: the stretch of sound of one prompt file that a sentence
// uses. Prompt files are PCM mono 8 bit with the plain 44-byte header; the
// clip drops the header and the first 35 sound bytes at the front and the
// last 71 bytes at the end, and never reaches past the first 20000 bytes of
// the file.

#include <QByteArray>

namespace voice {

inline constexpr int ClipStart = 79;        // byte offset of the first clip byte
inline constexpr int ClipTrim = 150;        // file length minus the clip length
inline constexpr int ClipReadLimit = 20000; // bytes read of a prompt file

// The clip of a file of fileLength bytes whose first bytes are firstBytes
// (at least min(fileLength, ClipReadLimit) of them, more are ignored):
// fileLength - 150 bytes from offset 79, cut at the read limit. A file of
// 150 bytes or fewer gives an empty clip.
QByteArray promptClip(const QByteArray& firstBytes, qint64 fileLength);

} // namespace voice
