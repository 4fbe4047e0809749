// Where the map dialog opens: the current map's folder, else the
// installation's map folder, else the current directory.

#include "navigator/map/MapFolder.h"
#include "platform/files/DosFileSystem.h"

#include "QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks how the map dialog's starting folder is chosen, first as plain path text, then against
// folders that exist under a temporary directory. The second test adds folders between its
// expectations, so their order matters.
TEST(MapFolder, FolderOfAPath)
{
    struct Row {
        const char* path;
        const char* folder;
        const char* why;
    };
    // The root row matters because in DOS "D:" without its backslash means the current directory
    // of that drive, not its root.
    const Row rows[] = {
        {"C:\\MAPS\\Holland.bmp", "C:\\MAPS", "a map in a folder"},
        {"D:\\Paris1.bmp", "D:\\", "a map in a drive's root keeps the root's backslash"},
        {"Z:\\home\\a b\\kaart.BMP", "Z:\\home\\a b", "blanks stay"},
        {"Holland.bmp", "", "no folder"},
        {"", "", "no map yet"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(map::folderOf(QString::fromLatin1(row.path)), QString::fromLatin1(row.folder)) << row.why;
}

TEST(MapFolder, TheCurrentMapsFolderThenTheInstallationsMapFolder)
{
    QTemporaryDir prefix;
    const platform::DosFileSystem files(prefix.path());
    // Stands for D:\MAPS. It exists before the first check, which shows that a map folder is not
    // picked up unless the current map lies in it.
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_d/MAPS")));
    EXPECT_EQ(map::mapDialogFolder({}, u'C', files), QString()) << "neither: the current directory";
    // Made only now, since the check above needs a drive C without KAARTEN.
    ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/KAARTEN")));
    EXPECT_EQ(map::mapDialogFolder({}, u'C', files), QStringLiteral("C:\\KAARTEN")) << "before the first map";
    EXPECT_EQ(map::mapDialogFolder({}, u'D', files), QString()) << "the install drive's own folder only";
    EXPECT_EQ(map::mapDialogFolder(QStringLiteral("D:\\MAPS\\Holland.WAV"), u'C', files),
              QStringLiteral("D:\\MAPS"))
        << "the current map's folder, whatever its last companion";
    // D:\Gone was never created, so the answer falls back to the KAARTEN folder made above.
    EXPECT_EQ(map::mapDialogFolder(QStringLiteral("D:\\Gone\\Holland.bmp"), u'C', files),
              QStringLiteral("C:\\KAARTEN"))
        << "a folder since removed";
}
