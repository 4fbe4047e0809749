#pragma once
// The wave format of every prompt file and of the sentence file: RIFF WAVE,
// PCM, one channel, 8 bits (unsigned) a sample, 11025 samples a second, and
// the plain 44-byte header, so the sound bytes begin at byte 44 and the file
// is exactly 44 + N bytes long.

#include <QByteArray>

namespace voice {

inline constexpr int PromptSampleRate = 11025;      // samples (= bytes) a second
inline constexpr int PromptHeaderSize = 44;         // bytes before the sound
inline constexpr unsigned char SilentSample = 0x80; // the middle of unsigned 8-bit

// A whole prompt file for the given sound bytes: header (sizes 36 + N and N,
// little-endian) followed by the bytes, nothing after them.
QByteArray promptWaveFile(const QByteArray& sound);

} // namespace voice
