/*
 * Checks the WAV file that sentenceFile builds from a list of clips: a 44-byte header followed by
 * the clips end to end. The header is read back field by field at fixed offsets. Empty clips are
 * allowed and leave a valid file.
 */
#include "navigator/voice/SentenceFile.h"

#include "QtPrinters.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {

quint32 u32At(const QByteArray& b, int offset)
{
    // WAV numbers are little-endian, whatever the machine that runs the test.
    return qFromLittleEndian<quint32>(b.constData() + offset);
}

quint16 u16At(const QByteArray& b, int offset)
{
    return qFromLittleEndian<quint16>(b.constData() + offset);
}

} // namespace

TEST(SentenceFile, HeaderAndClipsInOrder)
{
    const std::vector<QByteArray> clips{QByteArray(300, 'a'), QByteArray(), QByteArray("xyz"),
                                        QByteArray(1001, 'b')};
    const QByteArray file = voice::sentenceFile(clips);
    const quint32 n = 300 + 3 + 1001;

    ASSERT_EQ(file.size(), 44 + n) << "the file ends right after the sound bytes";
    EXPECT_EQ(file.left(4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 + 1304 - 8 = 1340.
    EXPECT_EQ(u32At(file, 4), 36 + n);
    EXPECT_EQ(file.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32At(file, 16), 16u);
    EXPECT_EQ(u16At(file, 20), 1) << "PCM";
    EXPECT_EQ(u16At(file, 22), 1) << "one channel";
    EXPECT_EQ(u32At(file, 24), 11025u);
    // Bytes per second: 11025 samples of one byte on one channel.
    EXPECT_EQ(u32At(file, 28), 11025u);
    EXPECT_EQ(u16At(file, 32), 1);
    EXPECT_EQ(u16At(file, 34), 8);
    EXPECT_EQ(file.mid(36, 4), "data");
    EXPECT_EQ(u32At(file, 40), n);
    EXPECT_EQ(file.mid(44), QByteArray(300, 'a') + "xyz" + QByteArray(1001, 'b'))
        << "clips joined without gaps, an empty clip adds nothing";
}

TEST(SentenceFile, OnlyEmptyClipsGiveAValidFileWithoutSound)
{
    const std::vector<QByteArray> clips(5);
    const QByteArray file = voice::sentenceFile(clips);
    ASSERT_EQ(file.size(), 44);
    EXPECT_EQ(u32At(file, 4), 36u);
    EXPECT_EQ(u32At(file, 40), 0u);
}
