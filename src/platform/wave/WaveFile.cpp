/*
 * Walks the chunks of a RIFF file held in memory and notes the format and the place of the sound.
 * Channels, sample size and rate are checked only after the walk, so the two chunks may come in
 * either order. A refusal goes through refused(), which fills in the reason when the caller wants
 * one and gives the empty result. No sound is copied: the result holds an offset and a length into
 * the caller's bytes.
 */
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
constexpr quint16 ExtensibleFormatTag = 0xFFFE;
// WAVE_FORMAT_EXTENSIBLE: cbSize, valid bits, channel mask, then the
// sub-format GUID, whose first two bytes are a format tag.
constexpr int ExtensibleFormatBytes = 40;
// The 16 bytes of the PCM format, then 2 + 2 + 4 for cbSize, valid bits and channel mask; the
// 16-byte GUID from here ends at 40.
constexpr int SubFormatAt = 24;
// The rest of the sub-format GUID of every format tag (KSDATAFORMAT_SUBTYPE_*).
constexpr unsigned char SubFormatGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr int MaxSampleRate = 384000;
constexpr std::array PlayableBits{8, 16, 32};

// Makes no range check: the caller must know that two bytes are there.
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
    // Near the end mid() gives fewer than four bytes, so an id cut short compares unequal.
    return bytes.mid(at, 4) == QByteArray(id);
}

// The kind of sound a format tag stands for, for a file that is no PCM.
QString formatName(quint16 tag)
{
    static const struct {
        quint16 tag;
        const char* name;
    } names[] = {{2, "Microsoft ADPCM"}, {3, "IEEE floating-point"}, {6, "A-law"},
                 {7, "\u00b5-law"},      {0x11, "IMA ADPCM"},        {0x50, "MPEG"},
                 {0x55, "MPEG layer 3"}};
    for (const auto& n : names)
        if (n.tag == tag)
            return QString::fromUtf8(n.name);
    return QStringLiteral("format %1").arg(tag);
}

std::nullopt_t refused(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return std::nullopt;
}

} // namespace

qint64 WaveFile::playTimeMs() const
{
    const qint64 rate = bytesPerSecond();
    // Adding rate - 1 rounds up: 1 byte at 8000 bytes a second gives (1000 + 7999) / 8000 = 1 ms,
    // where plain division gives 0. The rate of a default WaveFile is 0 and must not become the
    // divisor.
    return rate > 0 ? (dataBytes * 1000 + rate - 1) / rate : 0;
}

std::optional<WaveFile> parseWaveFile(const QByteArray& bytes, QString* why)
{
    const qint64 size = bytes.size();
    if (size < RiffHeaderBytes || !idAt(bytes, 0, "RIFF") || !idAt(bytes, 8, "WAVE"))
        return refused(why, QStringLiteral("no WAV file (it does not begin with RIFF and WAVE)"));
    WaveFile wave;
    bool haveFormat = false;
    bool haveData = false;
    qint64 at = RiffHeaderBytes;
    while (at + ChunkHeaderBytes <= size && !(haveFormat && haveData)) {
        // Held in 64 bits, so that adding a size of up to 4294967295 to the position cannot
        // overflow.
        const qint64 chunkBytes = u32(bytes, at + 4);
        const qint64 contents = at + ChunkHeaderBytes;
        if (idAt(bytes, at, "fmt ") && !haveFormat) {
            if (chunkBytes < PcmFormatBytes || contents + PcmFormatBytes > size)
                return refused(why, QStringLiteral("a WAV file whose format chunk is cut short"));
            quint16 tag = u16(bytes, contents);
            if (tag == ExtensibleFormatTag) {
                if (chunkBytes < ExtensibleFormatBytes || contents + ExtensibleFormatBytes > size)
                    return refused(why, QStringLiteral("a WAV file whose format chunk is cut short"));
                const QByteArray tail = bytes.mid(contents + SubFormatAt + 2, sizeof SubFormatGuidTail);
                if (tail !=
                    QByteArray(reinterpret_cast<const char*>(SubFormatGuidTail), sizeof SubFormatGuidTail))
                    return refused(why, QStringLiteral("a WAV file of an unknown sub-format, not PCM"));
                tag = u16(bytes, contents + SubFormatAt);
            }
            if (tag != PcmFormatTag)
                return refused(why, QStringLiteral("a WAV file of %1 sound, not PCM").arg(formatName(tag)));
            wave.channels = u16(bytes, contents + 2);
            // A huge rate would not fit an int, so it is capped at 384001, one above the limit,
            // which the check after the walk still refuses.
            wave.sampleRate = int(std::min<quint32>(u32(bytes, contents + 4), MaxSampleRate + 1));
            wave.bitsPerSample = u16(bytes, contents + 14);
            haveFormat = true;
        } else if (idAt(bytes, at, "data") && !haveData) {
            wave.dataOffset = contents;
            wave.dataBytes = std::min(chunkBytes, size - contents);
            haveData = true;
        }
        // A chunk of 5 bytes takes up 6. A size that reaches past the end of the file moves the
        // position there too, which ends the loop.
        at = contents + chunkBytes + (chunkBytes & 1);
    }
    if (!haveFormat)
        return refused(why, QStringLiteral("a WAV file without a format chunk"));
    if (!haveData)
        return refused(why, QStringLiteral("a WAV file without sound (no data chunk)"));
    if (wave.channels != 1 && wave.channels != 2)
        return refused(why,
                       QStringLiteral("a PCM WAV file of %1 channels: 1 or 2 are read").arg(wave.channels));
    if (std::find(PlayableBits.begin(), PlayableBits.end(), wave.bitsPerSample) == PlayableBits.end())
        return refused(why, QStringLiteral("a PCM WAV file of %1-bit samples: 8, 16 or 32 bits are read")
                                .arg(wave.bitsPerSample));
    if (wave.sampleRate <= 0 || wave.sampleRate > MaxSampleRate)
        return refused(
            why,
            QStringLiteral("a PCM WAV file of no sample rate or one above %1 a second").arg(MaxSampleRate));
    // Drops a frame cut off at the end: 1003 bytes of 16-bit stereo, 4 to a frame, become 1000.
    // This must follow the checks above, which rule out a blockAlign() of 0 as the divisor.
    wave.dataBytes -= wave.dataBytes % wave.blockAlign();
    return wave;
}

} // namespace platform
