// A sheet's files: written whole, refused where a sheet is already (in any
// case of its names) unless replaced, never through a symbolic link, and
// nothing left behind when the disk is full.

#include "mapwriting/SheetFiles.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mapwriting;

namespace {

// The tests call writeSheetFiles on temporary folders and then judge what lies on the disk, not
// the return value alone. The helpers read a file back and list a folder, and the error text is
// searched for the words that tell the user the cause. The first test works on one folder
// throughout, so its steps depend on the files left by those before.
QByteArray contents(const QString& path)
{
    // A file that cannot be opened reads as empty, so a match with a non-empty text also proves
    // that the file is there.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder)
{
    // System brings in dangling links and Hidden brings in dot files, so leftovers of either kind
    // show. Sorting by name makes the lists comparable.
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(SheetFiles, WritesBothFilesAndReplacesOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QString error;
    ASSERT_TRUE(writeSheetFiles(folder, QStringLiteral("S0001"), "bitmap", "corners", false, &error));
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("S0001.bmp"), QStringLiteral("S0001.des")}));
    // The name is asked for in lower case, and the answer is the path as it stands on the disk.
    EXPECT_EQ(existingSheetFile(folder, QStringLiteral("s0001")), folder + QStringLiteral("/S0001.bmp"));

    EXPECT_FALSE(writeSheetFiles(folder, QStringLiteral("S0001"), "new", "new", false, &error));
    EXPECT_TRUE(error.contains(QLatin1String("--force"))) << error.toStdString();
    EXPECT_EQ(contents(folder + QStringLiteral("/S0001.bmp")), "bitmap");

    ASSERT_TRUE(writeSheetFiles(folder, QStringLiteral("S0001"), "new", "newer", true, &error));
    // The new text is shorter than the old one, so a tail left from "bitmap" would show here.
    EXPECT_EQ(contents(folder + QStringLiteral("/S0001.bmp")), "new");
    EXPECT_EQ(contents(folder + QStringLiteral("/S0001.des")), "newer");

    // A corner file alone in another case is a sheet too; replacing keeps its name.
    ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/S0001.des"), folder + QStringLiteral("/s0001.DES")));
    QFile::remove(folder + QStringLiteral("/S0001.bmp"));
    // Neither name is taken in the case asked for, yet s0001.DES must still block the write.
    EXPECT_FALSE(writeSheetFiles(folder, QStringLiteral("S0001"), "b", "c", false, &error));
    ASSERT_TRUE(writeSheetFiles(folder, QStringLiteral("S0001"), "b", "c", true, &error));
    // The bitmap takes the name asked for and the corner file keeps the one it had. A separate
    // S0001.des would make a third entry.
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("S0001.bmp"), QStringLiteral("s0001.DES")}));
}

TEST(SheetFiles, NeverWritesThroughASymbolicLink)
{
    QTemporaryDir dir, elsewhere;
    // The target lies in a second folder, so a write through the link would change a file outside
    // the sheet folder.
    const QString outside = elsewhere.filePath(QStringLiteral("precious"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    for (const char* linked : {"S0002.des", "s0002.BMP"}) {
        SCOPED_TRACE(linked);
        const QString link = dir.filePath(QLatin1String(linked));
        ASSERT_TRUE(QFile::link(outside, link));
        QString error;
        // Permission to replace does not extend to links, and without it the message still names
        // the link.
        for (bool replace : {false, true}) {
            EXPECT_FALSE(
                writeSheetFiles(dir.path(), QStringLiteral("S0002"), "bitmap", "corners", replace, &error));
            EXPECT_TRUE(error.contains(QLatin1String("symbolic link"))) << error.toStdString();
        }
        EXPECT_EQ(contents(outside), "keep me");
        // The link must be noticed before either file is written. With the corner file linked, a
        // bitmap written first would stay behind here.
        EXPECT_EQ(entries(dir.path()), QStringList{QLatin1String(linked)});
        // This removes the link and not its target, so the next round starts with an empty folder.
        QFile::remove(link);
    }
    // A dangling link is in the way as well.
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(QStringLiteral("S0003.bmp"))));
    QString error;
    EXPECT_FALSE(writeSheetFiles(dir.path(), QStringLiteral("S0003"), "bitmap", "corners", true, &error));
    // A plain existence check follows the link and finds nothing, while opening the link for
    // writing would create its target.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere"))));
}

TEST(SheetFiles, AFullDiskLeavesNothing)
{
    QTemporaryDir dir;
    QString error;
    {
        // The limit lives in its own block, so it is gone before the folder is checked. The 5000
        // bytes of the bitmap exceed it, though the corner text would fit.
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(
            writeSheetFiles(dir.path(), QStringLiteral("S0004"), QByteArray(5000, 'x'), "c", false, &error));
    }
    EXPECT_TRUE(error.contains(QLatin1String("S0004.bmp"))) << error.toStdString();
    EXPECT_TRUE(entries(dir.path()).isEmpty()) << entries(dir.path()).join(u' ').toStdString();
    // A folder that does not exist makes the write fail as well.
    EXPECT_FALSE(writeSheetFiles(dir.filePath(QStringLiteral("missing")), QStringLiteral("S0004"), "b", "c",
                                 false, &error));
}
