#include "platform/wave/WaveFile.h"

#include <QtEndian>
#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int RiffHeaderBytes = 12; // "RIFF", size, "WAVE"
constexpr int ChunkHeaderBytes = 8; // id, size
constexpr int PcmFormatBytes = 16;
constexpr quint16 PcmFormatTag = 1;
constexpr int MaxSampleRate = 384000;
constexpr std::array PlayableBits{8, 16, 32};

quint16 u16(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

bool idAt(const QByteArray& bytes, qint64 at, const char* id)
{
    return bytes.mid(at, 4) == QByteArray(id);
}

} // namespace

qint64 WaveFile::playTimeMs() const
{
    const qint64 rate = bytesPerSecond();
    return rate > 0 ? (dataBytes * 1000 + rate - 1) / rate : 0;
}

std::optional<WaveFile> parseWaveFile(const QByteArray& bytes)
{
    const qint64 size = bytes.size();
    if (size < RiffHeaderBytes || !idAt(bytes, 0, "RIFF") || !idAt(bytes, 8, "WAVE"))
        return std::nullopt;
    WaveFile wave;
    bool haveFormat = false;
    bool haveData = false;
    qint64 at = RiffHeaderBytes;
    while (at + ChunkHeaderBytes <= size && !(haveFormat && haveData)) {
        const qint64 chunkBytes = u32(bytes, at + 4);
        const qint64 contents = at + ChunkHeaderBytes;
        if (idAt(bytes, at, "fmt ") && !haveFormat) {
            if (chunkBytes < PcmFormatBytes || contents + PcmFormatBytes > size)
                return std::nullopt;
            if (u16(bytes, contents) != PcmFormatTag)
                return std::nullopt;
            wave.channels = u16(bytes, contents + 2);
            wave.sampleRate = int(std::min<quint32>(u32(bytes, contents + 4), MaxSampleRate + 1));
            wave.bitsPerSample = u16(bytes, contents + 14);
            haveFormat = true;
        } else if (idAt(bytes, at, "data") && !haveData) {
            wave.dataOffset = contents;
            wave.dataBytes = std::min(chunkBytes, size - contents);
            haveData = true;
        }
        at = contents + chunkBytes + (chunkBytes & 1);
    }
    const bool playable =
        haveFormat && haveData && (wave.channels == 1 || wave.channels == 2) && wave.sampleRate > 0 &&
        wave.sampleRate <= MaxSampleRate &&
        std::find(PlayableBits.begin(), PlayableBits.end(), wave.bitsPerSample) != PlayableBits.end();
    if (!playable)
        return std::nullopt;
    wave.dataBytes -= wave.dataBytes % wave.blockAlign();
    return wave;
}

} // namespace platform
