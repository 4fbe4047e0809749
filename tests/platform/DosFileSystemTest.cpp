/*
 * Checks DosFileSystem, which maps DOS paths onto drive_x folders below a host prefix, and the
 * host's root onto Z:. Each fixture test gets a fresh temporary prefix with a few known files,
 * acts through DOS paths and then inspects the result through plain Qt calls on host paths, so the
 * class is not checked against itself. The path tests cover resolving, matching names and mapping
 * back; the later ones cover reading, writing, appending and listing, including what is left on
 * disk after a failure. The names differing only in case need a case-sensitive host file system.
 */
#include "platform/files/DosFileSystem.h"

#include "EnvironmentVariable.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

using platform::DosFileSystem;

namespace {

// A prefix with two drives and the files of a small installation.
class DosFileSystemTest : public ::testing::Test {
protected:
    // A fatal failure in here, also one inside put(), makes googletest skip the test body, so no
    // test runs on a half-built prefix.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* folder :
             {"drive_c/TRAKON/GELUID", "drive_c/WINDOWS", "drive_c/TRAKON/EMPTY", "drive_d/Maps"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        put("drive_c/TRAKON/ROUTE1.KVL", "0123456789");
        put("drive_c/TRAKON/GELUID/April.WAV", "RIFF");
        // This file and the next differ only in the case of their names; the matching tests use
        // the pair to tell an exact match from a case-insensitive one.
        put("drive_c/TRAKON/mixed.TXT", "exact");
        put("drive_c/TRAKON/MIXED.txt", "other");
        put("drive_c/WINDOWS/QUIMBLE.DLL", "record");
        put("drive_d/Maps/Paris1.bmp", "BM");
    }

    // Turns a path below the prefix, written with forward slashes, into a full host path.
    QString host(const QString& below) const { return dir.path() + u'/' + below; }

    // Creates or overwrites a file directly on the host. The folder must exist already. It returns
    // void because the ASSERT macros need that.
    void put(const char* below, const QByteArray& bytes) const
    {
        QFile file(host(QString::fromLatin1(below)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray contents(const QString& below) const
    {
        QFile file(host(below));
        // The marker text keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Hidden entries are included so that a leftover temporary file with a leading dot would show
    // up. Sorting by name is case-sensitive here, which puts "mixed.TXT" after the names in
    // capitals.
    QStringList entries(const QString& below) const
    {
        return QDir(host(below))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Must stay declared before files, whose initialiser uses its path. Both are constructed
    // before SetUp() runs, so the file system object exists before the drive folders do.
    QTemporaryDir dir;
    DosFileSystem files{dir.path()};
};

struct AbsoluteCase {
    const char* current;
    const char* path;
    // No value means that absolute() must refuse the path.
    std::optional<const char*> expected;
    const char* reason;
};

TEST_F(DosFileSystemTest, AbsoluteAppliesDriveAndCurrentDirectoryAndKeepsSpelling)
{
    // For example, "..\WINDOWS\.\QUIMBLE.DLL" in C:\TRAKON: ".." removes TRAKON, WINDOWS is added,
    // "." changes nothing and the file name follows, giving C:\WINDOWS\QUIMBLE.DLL. The lower-case
    // row shows that spelling is not taken from the disk: it stays "trakon" although the folder is
    // TRAKON.
    const AbsoluteCase cases[] = {
        {"C:\\", "C:\\TRAKON\\ROUTE1.KVL", "C:\\TRAKON\\ROUTE1.KVL", "already absolute"},
        {"C:\\", "c:/trakon//route1.kvl", "C:\\trakon\\route1.kvl",
         "drive upper case, both separators, spelling kept"},
        {"C:\\TRAKON", "ROUTE1.KVL", "C:\\TRAKON\\ROUTE1.KVL", "relative to the current directory"},
        {"C:\\TRAKON", "\\WINDOWS", "C:\\WINDOWS", "leading separator: the current drive's root"},
        {"C:\\TRAKON", "..\\WINDOWS\\.\\QUIMBLE.DLL", "C:\\WINDOWS\\QUIMBLE.DLL", ". and .. resolved"},
        {"C:\\TRAKON", "C:GELUID", "C:\\TRAKON\\GELUID", "drive without separator on the current drive"},
        {"C:\\TRAKON", "D:Maps", "D:\\Maps", "drive without separator on another drive starts at its root"},
        {"C:\\TRAKON", "D:", "D:\\", "a bare drive"},
        {"C:\\TRAKON", "GELUID\\April.WAV ", "C:\\TRAKON\\GELUID\\April.WAV ",
         "trailing blank kept in the spelling"},
        {"C:\\TRAKON", "C:\\TRAKON\\GELUID\\", "C:\\TRAKON\\GELUID", "a trailing separator is dropped"},
        {"C:\\", "C:\\..", std::nullopt, ".. above the root"},
        {"C:\\TRAKON", "..\\..\\WINDOWS", std::nullopt, ".. above the root from the current directory"},
        {"C:\\", "1:\\X", std::nullopt, "a drive that is no letter"},
        {"C:\\", "\\\\server\\share\\x", std::nullopt, "network share"},
        {"C:\\", "C:\\A:B", std::nullopt, "colon inside a name"},
        {"C:\\", "", std::nullopt, "empty path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new object for each row keeps the current directory of one row from affecting the
        // next.
        DosFileSystem view(dir.path());
        // Setting the directory must succeed first, or the relative rows would be resolved against
        // another folder.
        ASSERT_TRUE(view.setCurrentDirectory(QString::fromLatin1(c.current)));
        const auto result = view.absolute(QString::fromLatin1(c.path));
        if (c.expected) {
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(*result, QString::fromLatin1(*c.expected));
        } else {
            EXPECT_FALSE(result.has_value()) << result->toStdString();
        }
    }
    EXPECT_FALSE(files.absolute(QStringLiteral("C:\\A") + QChar(0) + QStringLiteral("B")).has_value())
        << "a NUL character would cut the host name short";
}

struct HostCase {
    const char* path;
    // Written with forward slashes and relative to the prefix; host() completes it.
    const char* expectedBelowPrefix;
    const char* reason;
};

TEST_F(DosFileSystemTest, ToHostMatchesEachNameAsWindowsDoes)
{
    // For example, "C:\Trakon.\geluid\APRIL.wav. ." loses the dot after Trakon and the ". ." at
    // the end, and each remaining name is then matched ignoring case, giving
    // TRAKON/GELUID/April.WAV. "Mixed.Txt" fits two files equally well; MIXED.txt is chosen
    // because "M" sorts before "m", so the result does not depend on the order in which the host
    // lists the folder.
    const HostCase cases[] = {
        {"C:\\TRAKON\\ROUTE1.KVL", "drive_c/TRAKON/ROUTE1.KVL", "exact names"},
        {"c:\\trakon\\route1.kvl", "drive_c/TRAKON/ROUTE1.KVL", "every name matched ignoring case"},
        {"C:\\TRAKON\\GELUID\\April.WAV ", "drive_c/TRAKON/GELUID/April.WAV", "trailing blank dropped"},
        {"C:\\Trakon.\\geluid\\APRIL.wav. .", "drive_c/TRAKON/GELUID/April.WAV",
         "trailing dots and blanks dropped"},
        {"C:\\TRAKON\\mixed.TXT", "drive_c/TRAKON/mixed.TXT",
         "an exact match wins over a case-insensitive one"},
        {"C:\\TRAKON\\MIXED.txt", "drive_c/TRAKON/MIXED.txt", "an exact match wins, the other way round"},
        {"C:\\TRAKON\\Mixed.Txt", "drive_c/TRAKON/MIXED.txt",
         "of two matches but for case, always the first in name order"},
        {"C:\\trakon\\New\\File.txt ", "drive_c/TRAKON/New/File.txt",
         "names that do not exist keep their spelling, less the trailing blank"},
        {"d:/maps/PARIS1.BMP", "drive_d/Maps/Paris1.bmp", "another drive"},
        {"E:\\x", "drive_e/x", "a drive without a folder yet"},
        {"C:\\", "drive_c", "a drive's root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto result = files.toHost(QString::fromLatin1(c.path));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, host(QString::fromLatin1(c.expectedBelowPrefix)));
    }
    // Joined naively, drive_c/../drive_d would lead to a folder that exists, so the refusal comes
    // from the ".." and not from a missing name.
    EXPECT_FALSE(files.toHost(QStringLiteral("C:\\..\\drive_d")).has_value()) << "no way out of a drive";
}

TEST_F(DosFileSystemTest, DriveZIsTheHostRoot)
{
    EXPECT_EQ(files.toHost(QStringLiteral("Z:\\")), QStringLiteral("/"));
    // Spells the prefix as a path on Z:, so /tmp/x becomes Z:\tmp\x. The copy is needed because
    // replace() changes the string it is called on.
    const QString dosPrefix = QStringLiteral("Z:") + QString(dir.path()).replace(u'/', u'\\');
    // Names below Z: are matched ignoring case too: DRIVE_C finds the folder drive_c.
    EXPECT_EQ(files.toHost(dosPrefix + QStringLiteral("\\DRIVE_C\\trakon\\route1.kvl")),
              host(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL")));
}

// In each row exactly one of belowPrefix and hostPath is set.
struct DosCase {
    const char* belowPrefix; // nullptr: the path is given absolute in hostPath
    const char* hostPath;
    const char* expected;
    const char* reason;
};

TEST_F(DosFileSystemTest, ToDosNamesTheDriveOrZ)
{
    const DosCase cases[] = {
        {"drive_c/TRAKON/ROUTE1.KVL", nullptr, "C:\\TRAKON\\ROUTE1.KVL", "a file of drive C"},
        {"drive_c", nullptr, "C:\\", "the drive folder itself"},
        {"drive_d/", nullptr, "D:\\", "with a trailing slash"},
        {"drive_d/Maps/../Maps/Paris1.bmp", nullptr, "D:\\Maps\\Paris1.bmp", "host .. resolved"},
        {nullptr, "/", "Z:\\", "the host root"},
        {nullptr, "/etc/hosts", "Z:\\etc\\hosts", "anything outside the prefix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const QString path =
            c.belowPrefix ? host(QString::fromLatin1(c.belowPrefix)) : QString::fromLatin1(c.hostPath);
        EXPECT_EQ(files.toDos(path), QString::fromLatin1(c.expected));
    }
    // Folders of the prefix that are no drive letter of ours are reached through Z:.
    for (const char* notADrive : {"drive_cc/x", "drive_z/x", "drive_C/x", "drive_/x", "other/x"}) {
        SCOPED_TRACE(notADrive);
        const QString path = host(QString::fromLatin1(notADrive));
        // The expected text is the whole host path behind "Z:", with the slashes turned. None of
        // these paths has been created, so the mapping must not depend on the file existing.
        EXPECT_EQ(files.toDos(path), QStringLiteral("Z:") + QString(path).replace(u'/', u'\\'));
    }
}

TEST_F(DosFileSystemTest, ToDosAndToHostRoundTrip)
{
    // The names are spelled as on disk, so the way back must give the identical host path.
    for (const char* below :
         {"drive_c/TRAKON/GELUID/April.WAV", "drive_d/Maps/Paris1.bmp", "drive_c/WINDOWS"}) {
        SCOPED_TRACE(below);
        const QString path = host(QString::fromLatin1(below));
        EXPECT_EQ(files.toHost(files.toDos(path)), path);
    }
    EXPECT_EQ(files.toHost(files.toDos(QStringLiteral("/etc/hosts"))), QStringLiteral("/etc/hosts"));
}

TEST_F(DosFileSystemTest, ToDosSeesThePrefixThroughALink)
{
    // A dialog hands back resolved paths; a prefix given through a link must
    // still map them onto its drives, and the other way round.
    QTemporaryDir other;
    const QString link = other.path() + QStringLiteral("/prefix-link");
    ASSERT_TRUE(QFile::link(dir.path(), link));
    DosFileSystem viaLink(link);
    // Here the prefix is the link and the path is resolved; below, the prefix is the real folder
    // and the path runs through the link. Comparing the texts alone would fail both ways and give
    // a Z: path.
    EXPECT_EQ(viaLink.toDos(host(QStringLiteral("drive_d/Maps/Paris1.bmp"))),
              QStringLiteral("D:\\Maps\\Paris1.bmp"));
    EXPECT_EQ(files.toDos(link + QStringLiteral("/drive_d/Maps/Paris1.bmp")),
              QStringLiteral("D:\\Maps\\Paris1.bmp"));
}

TEST_F(DosFileSystemTest, CurrentDirectoryMustExistAndResolvesRelativePaths)
{
    EXPECT_EQ(files.currentDirectory(), QStringLiteral("C:\\"));
    // The stored directory gets an upper-case drive and loses the trailing separator, but keeps
    // "trakon" as given; the file calls after it still find TRAKON by ignoring case.
    EXPECT_TRUE(files.setCurrentDirectory(QStringLiteral("c:\\trakon\\")));
    EXPECT_EQ(files.currentDirectory(), QStringLiteral("C:\\trakon"));
    EXPECT_EQ(files.read(QStringLiteral("geluid\\april.wav")), QByteArray("RIFF"));
    EXPECT_TRUE(files.isFile(QStringLiteral("..\\WINDOWS\\QUIMBLE.DLL")));

    EXPECT_FALSE(files.setCurrentDirectory(QStringLiteral("C:\\NOPE"))) << "missing folder";
    EXPECT_FALSE(files.setCurrentDirectory(QStringLiteral("ROUTE1.KVL"))) << "a file is no folder";
    EXPECT_FALSE(files.setCurrentDirectory(QStringLiteral("C:\\..\\.."))) << "malformed";
    EXPECT_EQ(files.currentDirectory(), QStringLiteral("C:\\trakon")) << "a failed change keeps the old one";
}

TEST_F(DosFileSystemTest, KindsAndSizes)
{
    EXPECT_TRUE(files.exists(QStringLiteral("C:\\TRAKON")));
    EXPECT_TRUE(files.isDirectory(QStringLiteral("c:\\trakon\\")));
    EXPECT_FALSE(files.isFile(QStringLiteral("C:\\TRAKON")));
    EXPECT_TRUE(files.isFile(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")));
    EXPECT_FALSE(files.isDirectory(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")));
    EXPECT_FALSE(files.exists(QStringLiteral("C:\\TRAKON\\NOPE.KVL")));
    // A malformed path counts as not existing; the caller gets a plain false.
    EXPECT_FALSE(files.exists(QStringLiteral("C:\\..")));
    // The file holds the ten digits written by SetUp().
    EXPECT_EQ(files.fileSize(QStringLiteral("c:\\trakon\\route1.kvl")), 10);
    EXPECT_EQ(files.fileSize(QStringLiteral("C:\\TRAKON")), std::nullopt) << "a folder has no file size";
    EXPECT_EQ(files.fileSize(QStringLiteral("C:\\NOPE")), std::nullopt);
}

struct ReadCase {
    // -1 reads the whole file; 0 is a real limit and reads nothing.
    qint64 maxBytes;
    const char* expected;
    const char* reason;
};

TEST_F(DosFileSystemTest, ReadStopsAtTheByteLimit)
{
    const ReadCase cases[] = {
        {-1, "0123456789", "no limit"},
        {4, "0123", "the first bytes only"},
        {0, "", "nothing asked, nothing read"},
        {10, "0123456789", "limit equal to the size"},
        {1000000000000LL, "0123456789", "a limit far beyond the size allocates no more than the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // read() returns an optional, so the row with limit 0 passes only for an empty array, not
        // for a missing value.
        EXPECT_EQ(files.read(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL"), c.maxBytes), QByteArray(c.expected));
    }
}

TEST_F(DosFileSystemTest, ReadGivesNothingForWhatIsNoReadableFile)
{
    EXPECT_EQ(files.read(QStringLiteral("C:\\TRAKON\\NOPE.KVL")), std::nullopt) << "missing";
    EXPECT_EQ(files.read(QStringLiteral("C:\\TRAKON")), std::nullopt) << "a folder";
    EXPECT_EQ(files.read(QStringLiteral("C:\\..\\x")), std::nullopt) << "malformed";
    // Opening a pipe for reading waits until a writer appears. None does here, so a read() that
    // opened it would hang this test instead of failing it.
    ASSERT_EQ(mkfifo(host(QStringLiteral("drive_c/PIPE")).toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(files.read(QStringLiteral("C:\\PIPE")), std::nullopt) << "a pipe would block; it is not opened";
}

TEST_F(DosFileSystemTest, WriteWholeCreatesAndReplaces)
{
    QString error;
    // The folder is matched to the existing TRAKON, while the new file keeps the spelling New.KVL.
    EXPECT_TRUE(files.writeWhole(QStringLiteral("c:\\trakon\\New.KVL"), "fresh", &error))
        << error.toStdString();
    EXPECT_EQ(contents(QStringLiteral("drive_c/TRAKON/New.KVL")), QByteArray("fresh"));

    // Two bytes replace ten; a write that did not cut the old contents would leave "ab23456789".
    EXPECT_TRUE(files.writeWhole(QStringLiteral("c:\\trakon\\route1.kvl"), "ab", &error))
        << error.toStdString();
    EXPECT_EQ(contents(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL")), QByteArray("ab"))
        << "the existing file is found by its case-insensitive name and replaced whole";
    EXPECT_EQ(entries(QStringLiteral("drive_c/TRAKON")),
              QStringList({"EMPTY", "GELUID", "MIXED.txt", "New.KVL", "ROUTE1.KVL", "mixed.TXT"}))
        << "no temporary file is left beside it";
}

TEST_F(DosFileSystemTest, WriteWholeThatFailsLeavesTheOldFile)
{
    QString error;
    EXPECT_FALSE(files.writeWhole(QStringLiteral("C:\\NOFOLDER\\X.KVL"), "x", &error));
    // The message names the DOS path the caller passed.
    EXPECT_TRUE(error.contains(QStringLiteral("C:\\NOFOLDER\\X.KVL"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("drive_c/NOFOLDER")))) << "folders are not created";

    // Cleared so that the check below sees only the message of the next call.
    error.clear();
    EXPECT_FALSE(files.writeWhole(QStringLiteral("C:\\TRAKON\\GELUID"), "x", &error))
        << "a folder is not replaced";
    EXPECT_TRUE(QFileInfo(host(QStringLiteral("drive_c/TRAKON/GELUID"))).isDir());
    EXPECT_FALSE(error.isEmpty());

    EXPECT_FALSE(files.writeWhole(QStringLiteral("C:\\..\\X"), "x", &error)) << "malformed path";

    {
        // The disk fills up half-way through the new contents.
        const FileSizeLimit limit(64);
        EXPECT_FALSE(
            files.writeWhole(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL"), QByteArray(4096, 'n'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    // The old ten bytes survive, so the new contents must not have been written over them in
    // place.
    EXPECT_EQ(contents(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL")), QByteArray("0123456789"));
    EXPECT_EQ(entries(QStringLiteral("drive_c/TRAKON")),
              QStringList({"EMPTY", "GELUID", "MIXED.txt", "ROUTE1.KVL", "mixed.TXT"}))
        << "the part-written new file is gone";
}

TEST_F(DosFileSystemTest, AppendWholeAddsAtTheEndOrCreates)
{
    QString error;
    // The two calls spell the name differently but must reach the same file: 10 + 2 + 2 bytes give
    // the 14 expected below.
    EXPECT_TRUE(files.appendWhole(QStringLiteral("c:\\trakon\\route1.kvl"), "AB", &error))
        << error.toStdString();
    EXPECT_TRUE(files.appendWhole(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL"), "CD", &error))
        << error.toStdString();
    EXPECT_EQ(contents(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL")), QByteArray("0123456789ABCD"));

    EXPECT_TRUE(files.appendWhole(QStringLiteral("C:\\TRAKON\\LOG.KVL"), "first", &error))
        << error.toStdString();
    EXPECT_EQ(contents(QStringLiteral("drive_c/TRAKON/LOG.KVL")), QByteArray("first"));

    EXPECT_FALSE(files.appendWhole(QStringLiteral("C:\\NOFOLDER\\LOG.KVL"), "x", &error));
    // An existing folder is refused just as a missing parent folder is.
    EXPECT_FALSE(files.appendWhole(QStringLiteral("C:\\TRAKON"), "x", &error)) << "a folder";
}

TEST_F(DosFileSystemTest, AppendWholeThatFailsCutsTheFileBack)
{
    QString error;
    {
        // ROUTE1.KVL has 10 bytes, so 90 of the 500 fit before the limit stops the append; the
        // file must then return to 10 bytes.
        const FileSizeLimit limit(100);
        EXPECT_FALSE(
            files.appendWhole(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL"), QByteArray(500, 'x'), &error));
        // LOG.KVL does not exist beforehand, so undoing this append means removing the file, not
        // leaving an empty one.
        EXPECT_FALSE(files.appendWhole(QStringLiteral("C:\\TRAKON\\LOG.KVL"), QByteArray(500, 'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents(QStringLiteral("drive_c/TRAKON/ROUTE1.KVL")), QByteArray("0123456789"))
        << "the 90 bytes that fitted were taken away again";
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("drive_c/TRAKON/LOG.KVL"))))
        << "a file the failed append created is removed";
}

TEST_F(DosFileSystemTest, ListFilesInCaseInsensitiveOrder)
{
    // EMPTY starts without files, so the listing holds just what is created here. The names are
    // made out of order to show that listFiles() sorts them.
    put("drive_c/TRAKON/EMPTY/b.bmp", "");
    put("drive_c/TRAKON/EMPTY/C.BMP", "");
    put("drive_c/TRAKON/EMPTY/a.bmp", "");
    put("drive_c/TRAKON/EMPTY/A.bmp", "");
    // Its name would sort last, so a listing that let folders in would have a fifth entry.
    ASSERT_TRUE(QDir(host(QStringLiteral("drive_c/TRAKON/EMPTY"))).mkdir(QStringLiteral("Sub")));

    const auto names = files.listFiles(QStringLiteral("c:\\trakon\\empty"));
    ASSERT_TRUE(names.has_value());
    // C.BMP comes last because case is ignored; by character code it would stand before a.bmp.
    // A.bmp and a.bmp tie, and the exact comparison puts the capital first.
    EXPECT_EQ(*names, QStringList({"A.bmp", "a.bmp", "b.bmp", "C.BMP"}))
        << "names ignoring case (ties by exact name); folders are no files";

    EXPECT_EQ(files.listFiles(QStringLiteral("C:\\TRAKON\\GELUID\\")), QStringList({"April.WAV"}));
    // No value marks a folder that cannot be listed, as distinct from the empty list of a folder
    // without files.
    EXPECT_EQ(files.listFiles(QStringLiteral("C:\\NOPE")), std::nullopt);
    EXPECT_EQ(files.listFiles(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")), std::nullopt)
        << "a file is no folder";
}

TEST(DosFileSystemPrefix, DefaultPrefixComesFromTheEnvironment)
{
    {
        // The inner block ends this guard before the next one changes the same variable.
        const EnvironmentVariable prefix("TRAKON_PREFIX", "/srv/trakon-test");
        EXPECT_EQ(DosFileSystem::defaultPrefix(), QStringLiteral("/srv/trakon-test"));
    }
    const EnvironmentVariable noPrefix("TRAKON_PREFIX", nullptr);
    // Without the variable, the prefix is the folder .trakon in the user's home.
    EXPECT_EQ(DosFileSystem::defaultPrefix(), QDir::homePath() + QStringLiteral("/.trakon"));
}

} // namespace
