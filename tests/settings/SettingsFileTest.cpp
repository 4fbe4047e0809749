/*
 * Checks how a settings record travels between memory and WINDOWS/QUIMBLE.DLL on the emulated
 * drives C and D. Finding the drive comes first, then loading over a starting record, saving back,
 * and rereading over the copy in memory. Files are filled with a single letter, so the bytes of a
 * record show whether they came from the old file, the new file or the starting record. The two
 * readers differ in length, 145 bytes for the settings program and 121 for the navigator, and a
 * save has to respect what lies beyond the record.
 */
#include "settings/SettingsFile.h"

#include "platform/files/DosFileSystem.h"

#include "FileSizeLimit.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace settings;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    // Stops a test whose temporary folder could not be made, before it uses an empty path.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The paths given here are host paths such as drive_c/WINDOWS, while the code under test gets
    // a drive letter.
    QString host(const QString& below) const { return dir.path() + u'/' + below; }

    // Writes a host file below the prefix, making its folder.
    void put(const QString& below, const QByteArray& bytes) const
    {
        // The ASSERT macros return without a value, so a helper that uses them has to return void.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(host(below)).path()));
        QFile file(host(below));
        // WriteOnly empties an existing file first, so putting 100 bytes over 145 leaves 100. The
        // file is closed when put returns, before the code under test opens it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray contents(const QString& below) const
    {
        QFile file(host(below));
        // The marker keeps a missing file from comparing equal to an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Has to come before files, whose constructor takes its path.
    QTemporaryDir dir;
    platform::DosFileSystem files{dir.path()};
};

// A file of length bytes, all fill: each part of a record shows which file it came from.
QByteArray fileOf(int length, char fill)
{
    return QByteArray(length, fill);
}

// A path that ends in a slash makes a folder instead of a file, for the case of a folder that
// bears the file's name.
struct DriveCase {
    const char* onC; // host file below drive_c, nullptr for none
    const char* onD;
    std::optional<char16_t> expected;
    const char* reason;
};

TEST_F(SettingsFileTest, InstallDriveIsCBeforeD)
{
    const DriveCase cases[] = {
        {"WINDOWS/QUIMBLE.DLL", "WINDOWS/QUIMBLE.DLL", u'C', "C is tested first"},
        {nullptr, "WINDOWS/QUIMBLE.DLL", u'D', "only D holds the file"},
        {"Windows/quimble.dll", nullptr, u'C', "names match ignoring case"},
        {"WINDOWS/OTHER.DLL", "WINDOWS/QUIMBLE.DLL", u'D',
         "a Windows folder without the file does not count"},
        {"WINDOWS/QUIMBLE.DLL/", "WINDOWS/QUIMBLE.DLL", u'D', "a folder named like the file is no file"},
        {nullptr, nullptr, std::nullopt, "incomplete installation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case gets a prefix of its own; in the fixture's folder the files of one case would
        // still be there for the next.
        QTemporaryDir prefix;
        // Made before the files are, so the search has to look at the disk when it is called.
        const platform::DosFileSystem view(prefix.path());
        for (const auto& [drive, below] : {std::pair{"drive_c/", c.onC}, std::pair{"drive_d/", c.onD}}) {
            if (!below)
                continue;
            const QString path = prefix.path() + u'/' + QLatin1String(drive) + QLatin1String(below);
            if (path.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
                QFile file(path);
                // Opening creates an empty file, which is enough: the search goes by the file's
                // presence and not by its contents.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        const auto drive = findInstallDrive(view);
        if (c.expected) {
            ASSERT_TRUE(drive.has_value());
            EXPECT_EQ(*drive, QChar(*c.expected));
        } else {
            EXPECT_FALSE(drive.has_value());
        }
    }
}

TEST_F(SettingsFileTest, LoadLaysTheFileOverTheStartingRecord)
{
    put(QStringLiteral("drive_d/WINDOWS/QUIMBLE.DLL"), fileOf(200, 'f'));
    SettingsRecord record(Reader::SettingsProgram);
    // A change made before loading, to show that loading begins again from the starting record and
    // not from what the caller had.
    record.setField(5, 1, QStringLiteral("x"));
    ASSERT_TRUE(loadSettingsRecord(files, u'D', record));
    EXPECT_EQ(record.bytes(), fileOf(145, 'f')) << "the settings program takes the first 145 bytes";

    // The same 200-byte file: the reader chosen at construction sets how much of it is taken.
    SettingsRecord navigator(Reader::Navigator);
    ASSERT_TRUE(loadSettingsRecord(files, u'D', navigator));
    EXPECT_EQ(navigator.bytes(), fileOf(121, 'f')) << "the navigator takes the first 121 bytes";

    SettingsRecord none(Reader::SettingsProgram);
    none.setField(5, 1, QStringLiteral("x"));
    EXPECT_FALSE(loadSettingsRecord(files, u'C', none)) << "no file on C";
    EXPECT_EQ(none.bytes(), SettingsRecord(Reader::SettingsProgram).bytes())
        << "without a file the starting record stands, the earlier change is gone";
}

TEST_F(SettingsFileTest, AShortFileKeepsTheStartingRecordPastItsEnd)
{
    put(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL"), fileOf(50, 'f'));
    SettingsRecord record(Reader::SettingsProgram);
    ASSERT_TRUE(loadSettingsRecord(files, u'C', record));
    const QByteArray starting = SettingsRecord(Reader::SettingsProgram).bytes();
    // The first 50 bytes come from the file and the other 95 from the starting record.
    EXPECT_EQ(record.bytes(), fileOf(50, 'f') + starting.mid(50));
    // Positions count from 1, so this field is bytes 79 to 83, well past the 50 bytes of the file.
    EXPECT_EQ(record.text(80, 5), QStringLiteral("+0000"))
        << "a field past the file's end keeps its starting text";
}

TEST_F(SettingsFileTest, SaveKeepsTheBytesPastTheRecord)
{
    // 200 bytes, 55 more than the record holds. The different letter shows whether this tail is
    // kept.
    QByteArray old = fileOf(145, 'o') + fileOf(55, 'k');
    put(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL"), old);
    SettingsRecord record(Reader::SettingsProgram);
    ASSERT_TRUE(loadSettingsRecord(files, u'C', record));
    record.setField(60, 5, QStringLiteral("9600"));
    QString error;
    ASSERT_TRUE(saveSettingsRecord(files, u'C', record, &error)) << error.toStdString();

    const QByteArray saved = contents(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL"));
    ASSERT_EQ(saved.size(), 200);
    EXPECT_EQ(saved.left(145), record.bytes());
    // Position 60 is byte 59. The four characters of 9600 are padded with a blank to the width of
    // 5, so no old character remains in the field.
    EXPECT_EQ(saved.mid(59, 5), QByteArray("9600 "));
    EXPECT_EQ(saved.mid(145), fileOf(55, 'k')) << "bytes 146-200 survive the save";
}

TEST_F(SettingsFileTest, SaveWithoutAFileWritesTheRecord)
{
    // The folder has to be there: saving makes the file but not its folder, as the save to drive D
    // in the next test shows.
    ASSERT_TRUE(QDir().mkpath(host(QStringLiteral("drive_c/WINDOWS"))));
    SettingsRecord record(Reader::SettingsProgram);
    // A failed load still leaves a usable record, the starting one, and that is what gets saved.
    EXPECT_FALSE(loadSettingsRecord(files, u'C', record));
    ASSERT_TRUE(saveSettingsRecord(files, u'C', record));
    EXPECT_EQ(contents(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL")), record.bytes());
    EXPECT_EQ(record.bytes().size(), 145);
}

TEST_F(SettingsFileTest, ASaveThatCannotWriteLeavesTheOldFile)
{
    const QByteArray old = fileOf(145, 'o') + fileOf(55, 'k');
    put(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL"), old);
    SettingsRecord record(Reader::SettingsProgram);
    record.setField(5, 1, QStringLiteral("1"));

    QString error;
    {
        // The disk is full after 100 bytes of the new file.
        const FileSizeLimit limit(100);
        EXPECT_FALSE(saveSettingsRecord(files, u'C', record, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL")), old) << "byte for byte";
    // Lists the whole folder, so a leftover under another name would be found too.
    EXPECT_EQ(QDir(host(QStringLiteral("drive_c/WINDOWS"))).entryList(QDir::Files),
              QStringList{QStringLiteral("QUIMBLE.DLL")})
        << "nothing half-written is left beside it";

    // Emptied so that the text checked below comes from the second save and not from the first.
    error.clear();
    EXPECT_FALSE(saveSettingsRecord(files, u'D', record, &error)) << "D has no WINDOWS folder";
    EXPECT_TRUE(error.contains(QStringLiteral("D:\\WINDOWS\\QUIMBLE.DLL"))) << error.toStdString();
    // The failed save has not created the folder on the way.
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("drive_d/WINDOWS"))));
}

TEST_F(SettingsFileTest, RereadLaysTheFileOverTheCopyInMemory)
{
    put(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL"), fileOf(145, 'a'));
    SettingsRecord record(Reader::Navigator);
    ASSERT_TRUE(loadSettingsRecord(files, u'C', record));

    // The settings program has written a shorter file meanwhile; what lies
    // past it stays as the navigator had it, not as the starting record.
    put(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL"), fileOf(100, 'b'));
    // Unlike loading, rereading keeps the record as its base: bytes 0 to 99 are replaced and the
    // 21 up to the navigator's 121 stay.
    ASSERT_TRUE(rereadSettingsRecord(files, u'C', record));
    EXPECT_EQ(record.bytes(), fileOf(100, 'b') + fileOf(21, 'a'));

    ASSERT_TRUE(QFile::remove(host(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL"))));
    // loadSettingsRecord would have gone back to the starting record here; a reread without a file
    // leaves the record alone.
    EXPECT_FALSE(rereadSettingsRecord(files, u'C', record));
    EXPECT_EQ(record.bytes(), fileOf(100, 'b') + fileOf(21, 'a')) << "a vanished file changes nothing";
}

} // namespace
