/*
 * Builds WAV files byte by byte in memory and checks what parseWaveFile reports about them: the
 * format, where the sound starts and how long it is, the play time, or the sentence that says why
 * a file is refused. The helpers nest: format or extensible makes the contents of a format chunk,
 * chunk puts an id and a size before them, and riff wraps the chunks into a file. Most tests walk
 * a table of cases, whose why text is printed when a check fails.
 */
#include "platform/wave/WaveFile.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

using platform::parseWaveFile;

namespace {

// qToLittleEndian gives the same bytes whatever the byte order of the host: le16(22) is 16 00 in
// hex.
QByteArray le16(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// A claimed size of 0 or more is written in place of the real one, which makes a chunk that lies
// about its length. It is a qint64 so that 0xFFFFFFF0 stays positive and is not taken for the
// default of -1.
QByteArray chunk(const char* id, const QByteArray& contents, qint64 claimed = -1)
{
    QByteArray c = QByteArray(id) + le32(quint32(claimed < 0 ? contents.size() : claimed)) + contents;
    // RIFF chunks start at even offsets. The pad byte is not part of the size: 7 bytes of contents
    // are written as 8 + 7 + 1 = 16 bytes with a size of 7.
    if (contents.size() % 2)
        c += '\0';
    return c;
}

QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits)
{
    // Bytes per frame, one sample of each channel: 2 channels of 16 bits give 4. The division
    // drops the rest, so 12 bits mono gives 1, and 0 bits gives 0.
    const quint16 align = quint16(channels * bits / 8);
    // The fields add up to 16 bytes, which is why sound that follows directly starts at byte 44.
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
}

// WAVE_FORMAT_EXTENSIBLE: the plain format with tag 0xFFFE, then cbSize
// 22, the valid bits, a channel mask and the sub-format GUID of subTag.
QByteArray extensible(quint16 subTag, quint16 channels, quint32 rate, quint16 bits)
{
    const QByteArray guidTail = QByteArray::fromHex("000000001000800000aa00389b71");
    // 40 bytes in all: 16 of the plain format, 8 up to the GUID and 16 for the GUID, whose first
    // two bytes are subTag. Cut to 30 bytes, the tag is still there but the GUID is not complete.
    return format(0xFFFE, channels, rate, bits) + le16(22) + le16(bits) + le32(channels == 2 ? 3 : 4) +
           le16(subTag) + guidTail;
}

QByteArray riff(const QByteArray& chunks)
{
    // The RIFF size leaves out its own first 8 bytes but counts the 4 of WAVE, so it is always 8
    // less than the length of the file built here.
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// The prompt format: PCM, mono, 8 bits, 11025 per second, 44-byte header.
QByteArray prompt(int soundBytes)
{
    // The header is 12 bytes of RIFF and WAVE, 8 + 16 of format chunk and 8 before the sound,
    // together 44. Samples of 8 bits are unsigned in WAV files, so 0x80 is the middle level,
    // silence.
    return riff(chunk("fmt ", format(1, 1, 11025, 8)) + chunk("data", QByteArray(soundBytes, char(0x80))));
}

} // namespace

TEST(WaveFile, FindsFormatAndSoundBytes)
{
    struct Case {
        QByteArray bytes;
        int channels, rate, bits;
        qint64 offset, soundBytes;
        const char* why;
    };
    const QByteArray list = chunk("LIST", QByteArray(7, 'x'));
    // Offsets follow from the chunks in front: the LIST chunk of 7 bytes moves the sound by 8 + 7
    // + 1 = 16, and the two extra format bytes move it to 46. The sound length is cut to what is
    // there (10 of 5000 claimed) and then to whole frames (10 bytes at 4 a frame give 8).
    const Case cases[] = {
        {prompt(1000), 1, 11025, 8, 44, 1000, "the prompt format: sound from byte 44"},
        {prompt(999), 1, 11025, 8, 44, 999, "an odd count keeps its pad byte out of the sound"},
        {prompt(0), 1, 11025, 8, 44, 0, "no sound at all is still a file"},
        {riff(chunk("fmt ", format(1, 1, 11025, 8)) + list + chunk("data", QByteArray(10, 'a'))), 1, 11025, 8,
         44 + 16, 10, "a chunk before the sound is skipped, pad byte included"},
        {riff(chunk("fmt ", format(1, 1, 11025, 8)) + chunk("data", QByteArray(10, 'a'), 5000)), 1, 11025, 8,
         44, 10, "a size beyond the end plays what is there"},
        {riff(chunk("fmt ", format(1, 2, 44100, 16)) + chunk("data", QByteArray(10, 'a'))), 2, 44100, 16, 44,
         8, "stereo 16 bit: only whole frames of 4 bytes"},
        {riff(chunk("fmt ", format(1, 1, 8000, 8) + "xx") + chunk("data", QByteArray(3, 'a'))), 1, 8000, 8,
         46, 3, "a longer format chunk"},
    };
    for (const auto& c : cases) {
        const auto wave = parseWaveFile(c.bytes);
        // ASSERT and not EXPECT, because the checks below read through wave, which must hold a
        // result.
        ASSERT_TRUE(wave) << c.why;
        EXPECT_EQ(wave->channels, c.channels) << c.why;
        EXPECT_EQ(wave->sampleRate, c.rate) << c.why;
        EXPECT_EQ(wave->bitsPerSample, c.bits) << c.why;
        EXPECT_EQ(wave->dataOffset, c.offset) << c.why;
        EXPECT_EQ(wave->dataBytes, c.soundBytes) << c.why;
    }
}

TEST(WaveFile, RefusesWhatTheDeviceCannotPlayAndSaysWhatItIs)
{
    struct Case {
        QByteArray bytes;
        const char* said;
        const char* why;
    };
    // The sound chunk is good, so a refusal with it comes from the format chunk or from the way
    // the chunks are laid out.
    const QByteArray sound = chunk("data", QByteArray(100, 'a'));
    const QByteArray noWave = "no WAV file (it does not begin with RIFF and WAVE)";
    // The cases also fix which complaint comes first. The MPEG case has 0 bits per sample, yet the
    // message must name the sound format and not the sample size. In the last case the claimed
    // size runs past the end, so the data chunk behind it counts as contents and is never found.
    const Case cases[] = {
        {QByteArray(), noWave, "empty file"},
        {"BM" + QByteArray(60, '\0'), noWave, "a bitmap"},
        {prompt(10).left(11), noWave, "cut inside the RIFF header"},
        {"RIFX" + prompt(10).mid(4), noWave, "big-endian RIFF"},
        {"RIFF" + le32(40) + "AVI " + prompt(10).mid(12), noWave, "RIFF but no WAVE"},
        {riff(chunk("fmt ", format(3, 1, 11025, 32)) + sound),
         "a WAV file of IEEE floating-point sound, not PCM", "floating-point samples"},
        {riff(chunk("fmt ", format(0x55, 1, 11025, 0)) + sound), "a WAV file of MPEG layer 3 sound, not PCM",
         "MP3 in a WAV file"},
        {riff(chunk("fmt ", extensible(3, 1, 11025, 32)) + sound),
         "a WAV file of IEEE floating-point sound, not PCM", "extensible floating point"},
        {riff(chunk("fmt ", extensible(1, 1, 11025, 16).left(30)) + sound),
         "a WAV file whose format chunk is cut short", "extensible without its sub-format"},
        {riff(chunk("fmt ", format(1, 3, 11025, 8)) + sound), "a PCM WAV file of 3 channels: 1 or 2 are read",
         "three channels"},
        {riff(chunk("fmt ", format(1, 1, 11025, 12)) + sound),
         "a PCM WAV file of 12-bit samples: 8, 16 or 32 bits are read", "12-bit samples"},
        {riff(chunk("fmt ", format(1, 1, 0, 8)) + sound),
         "a PCM WAV file of no sample rate or one above 384000 a second", "no sample rate"},
        {riff(chunk("fmt ", format(1, 1, 11025, 8).left(14)) + sound),
         "a WAV file whose format chunk is cut short", "format chunk too short"},
        {riff(sound), "a WAV file without a format chunk", "no format"},
        {riff(chunk("fmt ", format(1, 1, 11025, 8))), "a WAV file without sound (no data chunk)",
         "no sound chunk"},
        {riff(chunk("fmt ", format(1, 1, 11025, 8), 0xFFFFFFF0u)) + sound,
         "a WAV file without sound (no data chunk)", "a chunk size past the end hides the rest"},
    };
    for (const auto& c : cases) {
        // A new string for each case, so that a message left by the case before cannot pass for
        // this one.
        QString said;
        EXPECT_FALSE(parseWaveFile(c.bytes, &said)) << c.why;
        EXPECT_EQ(said, QString::fromUtf8(c.said)) << c.why;
    }
}

TEST(WaveFile, ReadsTheExtensibleFormatWithPcmInside)
{
    const QByteArray sound = chunk("data", QByteArray(64, 'a'));
    // The sub-format decides here, not the tag 0xFFFE: with 1 inside, the file is read like plain
    // PCM. A frame is 2 x 4 = 8 bytes, so all 64 bytes are whole frames.
    const auto stereo = parseWaveFile(riff(chunk("fmt ", extensible(1, 2, 48000, 32)) + sound));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->bitsPerSample, 32);
    EXPECT_EQ(stereo->dataBytes, 64);

    // As SoX writes them: 32-bit PCM is extensible, with a fact chunk before the sound.
    const auto file = [](const char* name) {
        // A file that cannot be opened gives empty bytes. These are refused with another sentence
        // than the ones expected below, so a missing test file fails the test.
        QFile f(QStringLiteral(TRAKON_TEST_DATA "/wave/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto int32 = parseWaveFile(file("sox-int32.wav"));
    ASSERT_TRUE(int32);
    EXPECT_EQ(int32->sampleRate, 16000);
    EXPECT_EQ(int32->bitsPerSample, 32);
    // 12 bytes of RIFF header, 8 + 40 of extensible format chunk, 12 of fact chunk and 8 before
    // the sound make 80.
    EXPECT_EQ(int32->dataOffset, 80);
    EXPECT_EQ(int32->dataBytes, 6400);
    QString said;
    EXPECT_FALSE(parseWaveFile(file("sox-int24.wav"), &said));
    EXPECT_EQ(said, "a PCM WAV file of 24-bit samples: 8, 16 or 32 bits are read");
    EXPECT_FALSE(parseWaveFile(file("sox-float32.wav"), &said));
    EXPECT_EQ(said, "a WAV file of IEEE floating-point sound, not PCM");
}

TEST(WaveFile, PlayTimeIsSoundBytesOverBytesPerSecondRoundedUp)
{
    struct Case {
        QByteArray bytes;
        qint64 ms;
        const char* why;
    };
    // The prompt format plays 11025 bytes a second, so 19921 bytes last 1806.9 ms and count as
    // 1807, and one byte lasts 0.09 ms and counts as 1. Stereo 16 bit at 22050 uses 88200 bytes a
    // second.
    const Case cases[] = {
        {prompt(11025), 1000, "one second of prompt sound"},
        {prompt(1), 1, "a single sample still takes a millisecond"},
        {prompt(0), 0, "nothing to play"},
        {prompt(19921), 1807, "the longest clip, 1.8 s"},
        {riff(chunk("fmt ", format(1, 2, 22050, 16)) + chunk("data", QByteArray(88200, 'a'))), 1000,
         "stereo 16 bit counts frames of 4 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseWaveFile(c.bytes)->playTimeMs(), c.ms) << c.why;
}
