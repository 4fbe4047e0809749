// The automation port's command lines: the port reads UTF-8 text, cuts it
// at LF, strips a CR before it and parses each line.
#include "FuzzTargets.h"

#include "platform/automation/AutomationCommand.h"

namespace fuzz {

int automationCommand(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const platform::ParsedCommand parsed = platform::parseAutomationCommand(line);
        require(parsed.command.has_value() != !parsed.error.isEmpty(), "a command and an error, or neither");
    }
    return 0;
}

} // namespace fuzz
