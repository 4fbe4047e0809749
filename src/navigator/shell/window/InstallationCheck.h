#pragma once
// The installation check of the navigator's start: the program file must be
// in C:\TRAKON or D:\TRAKON, and the settings record must exist on C or D;
// the drive whose record exists is the install drive.

#include "navigator/shell/texts/ShellTexts.h"

#include <QChar>
#include <variant>

namespace platform {
class DosFileSystem;
}

namespace shell {

// The program files looked for, in this order.
inline const QString ProgramFileOnC = QStringLiteral("C:\\TRAKON\\Orbelin.exe");
inline const QString ProgramFileOnD = QStringLiteral("D:\\TRAKON\\Orbelin.exe");

// The install drive, or the message to show before the program ends.
std::variant<QChar, MessageText> checkInstallation(const platform::DosFileSystem& files);

} // namespace shell
