/*
 * Lays out small installations in temporary directories and checks what checkInstallation makes of
 * them: either the letter of the install drive or a message to show. The program file is looked
 * for first and then the settings record, and the record's place gives the drive. The message
 * texts are checked separately, down to their padding blanks.
 */
#include "navigator/shell/window/InstallationCheck.h"

#include "QtPrinters.h"
#include "platform/files/DosFileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace shell;

namespace {

// Makes the file and the directories above it. The one byte is on disk on return, as the file
// closes when it goes out of scope.
void touch(const QString& prefix, const QString& relative)
{
    const QString path = prefix + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(InstallationCheck, ProgramFileThenSettingsRecordDecideTheOutcome)
{
    struct Row {
        QStringList files; // under the prefix
        // Empty when a message is expected; messageTitle is then compared, and otherwise it is not
        // read.
        std::optional<QChar> drive;
        QString messageTitle;
        const char* reason;
    };
    const Row rows[] = {
        {{}, {}, "Ventoro", "nothing installed: the setup error"},
        {{"drive_c/WINDOWS/QUIMBLE.DLL"},
         {},
         "Ventoro",
         "a record without the program is still not installed"},
        {{"drive_c/TRAKON/Orbelin.exe"}, {}, "Orbelin", "the program without a record"},
        {{"drive_c/TRAKON/Orbelin.exe", "drive_c/WINDOWS/QUIMBLE.DLL"},
         u'C',
         "",
         "a normal installation on C"},
        {{"drive_d/TRAKON/Orbelin.exe", "drive_d/WINDOWS/QUIMBLE.DLL"},
         u'D',
         "",
         "a normal installation on D"},
        {{"drive_c/TRAKON/Orbelin.exe", "drive_c/WINDOWS/QUIMBLE.DLL", "drive_d/WINDOWS/QUIMBLE.DLL"},
         u'C',
         "",
         "C is tested first"},
        {{"drive_d/TRAKON/Orbelin.exe", "drive_c/WINDOWS/QUIMBLE.DLL"},
         u'C',
         "",
         "the record's drive is the install drive, not the program's"},
        {{"drive_c/trakon/ORBELIN.EXE", "drive_d/windows/quimble.dll"}, u'D', "", "names match in any case"},
    };
    for (const auto& row : rows) {
        // A fresh directory for each row, as files left from an earlier row would change the
        // outcome of the next.
        QTemporaryDir prefix;
        for (const auto& file : row.files)
            touch(prefix.path(), file);
        const platform::DosFileSystem files(prefix.path());
        const auto outcome = checkInstallation(files);
        if (row.drive) {
            // Must stop the test on failure, since std::get on the other alternative throws.
            ASSERT_TRUE(std::holds_alternative<QChar>(outcome)) << row.reason;
            EXPECT_EQ(std::get<QChar>(outcome), *row.drive) << row.reason;
        } else {
            ASSERT_TRUE(std::holds_alternative<MessageText>(outcome)) << row.reason;
            EXPECT_EQ(std::get<MessageText>(outcome).title, row.messageTitle) << row.reason;
        }
    }
}

TEST(InstallationCheck, MessagesAreTheInstalledTextsInEnglish)
{
    const auto notInstalled = notInstalledMessage();
    // The size is asserted before the lines are indexed, up to the tenth.
    ASSERT_EQ(notInstalled.lines.size(), 10);
    EXPECT_EQ(notInstalled.lines[0], "SETUP ERROR! ");
    EXPECT_EQ(notInstalled.lines[6], "and only in C:\\TRAKON or D:\\TRAKON  ");
    EXPECT_EQ(notInstalled.lines[9], "Version 2.0");

    const auto noRecord = noSettingsRecordMessage();
    EXPECT_EQ(noRecord.title, "Orbelin");
    EXPECT_EQ(noRecord.lines, (QStringList{"VENTORO", "", "Needed files NOT found!", "",
                                           "You have probably not installed      ", "the software correctly",
                                           "Please re-install the software."}));
}
