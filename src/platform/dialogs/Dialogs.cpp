/*
 * Chooses between scripted and on-screen dialogs when they are created, and joins box lines
 * without a CR LF after the last.
 */
#include "platform/dialogs/Dialogs.h"

#include "platform/dialogs/AutomatedDialogs.h"
#include "platform/dialogs/QtDialogs.h"

namespace platform {

QString joinLines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

std::unique_ptr<Dialogs> createDialogs(bool automated)
{
    if (automated)
        return std::make_unique<AutomatedDialogs>();
    return std::make_unique<QtDialogs>();
}

} // namespace platform
