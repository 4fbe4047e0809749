#pragma once
// The RIFF WAVE layout as far as the wave device needs it: the PCM format and
// where the sound bytes are. Pure: the bytes of a file in, its format out.

#include <QByteArray>
#include <optional>

namespace platform {

struct WaveFile {
    int channels = 0;      // 1 or 2
    int sampleRate = 0;    // samples per second (per channel)
    int bitsPerSample = 0; // 8 (unsigned), 16 or 32 (signed)
    qint64 dataOffset = 0; // where the sound bytes start in the file
    qint64 dataBytes = 0;  // sound bytes present, whole sample frames only

    int blockAlign() const { return channels * bitsPerSample / 8; }
    // Bytes of sound per second of play.
    qint64 bytesPerSecond() const { return qint64(sampleRate) * blockAlign(); }
    // How long the sound plays, in milliseconds, rounded up.
    qint64 playTimeMs() const;
};

// Reads the header: "RIFF", "WAVE", then chunks (each id, little-endian size,
// contents, a pad byte after an odd size) of which "fmt " (PCM, format tag 1)
// and "data" count. A data chunk that claims more bytes than the file holds
// plays what is there. Nothing when the bytes are no PCM WAV of a channel
// count, sample size and rate the device can play.
std::optional<WaveFile> parseWaveFile(const QByteArray& bytes);

} // namespace platform
