/*
 * Answers in two steps: the program file on either drive is tested first, and without it the
 * settings record is not looked for.
 */
#include "navigator/shell/window/InstallationCheck.h"

#include "platform/files/DosFileSystem.h"
#include "settings/SettingsFile.h"

namespace shell {

std::variant<QChar, MessageText> checkInstallation(const platform::DosFileSystem& files)
{
    if (!files.isFile(ProgramFileOnC) && !files.isFile(ProgramFileOnD))
        return notInstalledMessage();
    if (const auto drive = settings::findInstallDrive(files))
        return *drive;
    return noSettingsRecordMessage();
}

} // namespace shell
