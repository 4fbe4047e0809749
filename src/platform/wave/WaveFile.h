#pragma once
// The RIFF WAVE layout as far as the wave device needs it: the PCM format and
// where the sound bytes are. Pure: the bytes of a file in, its format out.

#include <QByteArray>
#include <QString>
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
// contents, a pad byte after an odd size) of which "fmt " and "data" count.
// The format is PCM: format tag 1, or WAVE_FORMAT_EXTENSIBLE (0xFFFE, what
// many programs write for 32-bit samples or more than two channels) whose
// sub-format is PCM. A data chunk that claims more bytes than the file holds
// plays what is there. Nothing when the bytes are no PCM WAV of a channel
// count, sample size and rate the device can play; then *why, when given,
// says what the file is ("a WAV file of IEEE floating-point samples, not
// PCM", "a PCM WAV file of 24-bit samples: 8, 16 or 32 bits are read").
std::optional<WaveFile> parseWaveFile(const QByteArray& bytes, QString* why = nullptr);

} // namespace platform
