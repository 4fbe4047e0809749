/*
 * Checks that replaceScratch() swaps a file's content as a whole and, where it cannot, returns
 * false with a message. DOS paths are looked up in a temporary prefix, where C: is the folder
 * drive_c.
 */
#include "platform/files/DosFileSystem.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ScratchFile, ReplacesTheFileWholeAndLeavesNothingBeside)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON/SOUND")));
    const platform::DosFileSystem files(prefix.path());
    const QString path = QStringLiteral("C:\\TRAKON\\SOUND\\Algem1.WAV");

    ASSERT_TRUE(files.replaceScratch(path, QByteArray(5000, 'a')));
    EXPECT_EQ(files.read(path), QByteArray(5000, 'a'));
    // 5 bytes over 5000: writing into the old file without cutting it would leave 4995 bytes of
    // 'a' behind.
    ASSERT_TRUE(files.replaceScratch(path, QByteArray("short")));
    EXPECT_EQ(files.read(path), QByteArray("short")) << "the old, longer file is replaced, not overwritten";
    // Hidden files are listed too, since a temporary name may begin with a dot.
    EXPECT_EQ(QDir(prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND"))
                  .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Algem1.WAV"})
        << "no temporary file stays behind";
}

TEST(ScratchFile, FailsCleanlyWhereNoFileCanBe)
{
    QTemporaryDir prefix;
    // A folder bearing the file's name, for the second row below.
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON/Algem1.WAV")));
    const platform::DosFileSystem files(prefix.path());
    struct Row {
        QString path;
        const char* reason;
    };
    const Row rows[] = {
        {QStringLiteral("C:\\TRAKON\\GONE\\Algem1.WAV"), "the folder does not exist"},
        {QStringLiteral("C:\\TRAKON\\Algem1.WAV"), "a folder of that name is not replaced by a file"},
        {QStringLiteral("Q:\\TRAKON\\Algem1.WAV"), "no such drive"},
    };
    for (const auto& row : rows) {
        QString error;
        EXPECT_FALSE(files.replaceScratch(row.path, "bytes", &error)) << row.reason;
        EXPECT_FALSE(error.isEmpty()) << row.reason;
    }
    // The folder is still there after the refusal.
    EXPECT_TRUE(QFileInfo(prefix.path() + QStringLiteral("/drive_c/TRAKON/Algem1.WAV")).isDir());
}
