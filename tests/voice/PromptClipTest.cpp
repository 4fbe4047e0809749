/*
 * Checks how the sound is cut out of a prompt file: 79 bytes go at the front and 71 at the end,
 * 150 together. promptClip gets the bytes that were read and the full file length apart, because
 * reading stops at a limit. The clip ends where the trimmed file or the given bytes end, whichever
 * comes first.
 */
#include "navigator/voice/PromptClip.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using voice::promptClip;

namespace {

// A prompt file whose byte i is i mod 251, so a clip shows where it starts.
QByteArray patternFile(qint64 length)
{
    QByteArray bytes(length, '\0');
    for (qint64 i = 0; i < length; ++i)
        bytes[i] = char(i % 251);
    return bytes;
}

} // namespace

TEST(PromptClip, LengthFollowsTheByteRule)
{
    struct Row {
        qint64 fileLength;
        qsizetype clipLength;
        const char* reason;
    };
    // 20071 - 150 and 20000 - 79 both give 19921, so the two ends meet in the first row.
    const Row rows[] = {
        {20071, 19921, "the clip ends exactly at the 20000 bytes read"},
        {20000, 19850, "file length minus 150, inside the read limit"},
        {30000, 19921, "a longer recording is cut off at the read limit"},
        {1150, 1000, "an ordinary short prompt"},
        {151, 1, "one byte past the trimmed ends"},
        {150, 0, "header, front and tail only: an empty clip"},
        {100, 0, "shorter than the trimmed ends: an empty clip, no negative length"},
        {0, 0, "an empty file"},
    };
    for (const auto& row : rows) {
        const QByteArray file = patternFile(row.fileLength);
        const QByteArray clip = promptClip(file.left(voice::ClipReadLimit), row.fileLength);
        EXPECT_EQ(clip.size(), row.clipLength) << row.reason;
        if (!clip.isEmpty()) {
            EXPECT_EQ(clip, file.mid(79, row.clipLength)) << row.reason << ": the bytes from offset 79";
        }
    }
}

TEST(PromptClip, NeverReadsPastTheBytesItWasGiven)
{
    // The file says 5000 bytes but only 1000 could be read (it shrank).
    const QByteArray firstBytes = patternFile(1000);
    // The stated length would allow 4850 bytes, but 1000 - 79 = 921 are there.
    EXPECT_EQ(promptClip(firstBytes, 5000), firstBytes.mid(79));
}
