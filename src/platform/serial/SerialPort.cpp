/*
 * Holds what the serial ports share: reading the settings text, finding the host device of a port
 * number, naming the port and journalling its events.
 */
#include "platform/serial/SerialPort.h"

#include "platform/Platform.h"

#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The fastest rate the common receivers and adapters run at; anything above
// is a misread record, not a setting.
constexpr qint64 MaxBaudRate = 4000000;

constexpr char ParityLetters[] = {'n', 'e', 'o', 'm', 's'};

} // namespace

// Walks the text once from left to right. "4800n81" gives 4800 from the digits, then 'n', 8 data
// bits and 1 stop bit; "4800n8" gives the same, and anything after the stop-bit place is ignored.
std::optional<LineSettings> parseLineSettings(const QString& text)
{
    LineSettings settings;
    qsizetype at = 0;
    qint64 baud = 0;
    // The loop ends as soon as the value passes the limit, so a long run of digits cannot overflow
    // baud; the check below then rejects it.
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && baud <= MaxBaudRate)
        baud = baud * 10 + (text[at++].unicode() - u'0');
    if (at == 0 || baud < 1 || baud > MaxBaudRate)
        return std::nullopt;
    settings.baudRate = int(baud);

    if (at >= text.size())
        return std::nullopt;
    // A character outside Latin-1 becomes 0, which is not among the letters and is refused.
    const char parity = char(text[at++].toLower().toLatin1());
    if (std::find(std::begin(ParityLetters), std::end(ParityLetters), parity) == std::end(ParityLetters))
        return std::nullopt;
    settings.parity = parity;

    if (at >= text.size() || text[at] < u'5' || text[at] > u'8')
        return std::nullopt;
    settings.dataBits = text[at++].unicode() - u'0';

    // The stop-bit place holds the record's Parity field; only 2 asks for two.
    settings.stopBits = at < text.size() && text[at] == u'2' ? 2 : 1;
    return settings;
}

QString serialDevicePath(const QString& prefix, int portNumber)
{
    if (portNumber < 1)
        return {};
    const QFileInfo link(prefix + QStringLiteral("/dosdevices/com%1").arg(portNumber));
    // Tested before exists(), which follows links and is false for one that leads nowhere. Such a
    // link has no canonical path either, so its plain target is returned.
    if (link.isSymLink()) {
        const QString resolved = link.canonicalFilePath();
        return resolved.isEmpty() ? link.symLinkTarget() : resolved;
    }
    if (link.exists())
        return link.absoluteFilePath();
    // COM numbers start at 1 and ttyS numbers at 0, so COM1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

QString serialPortName(int portNumber)
{
    return QStringLiteral("COM%1").arg(portNumber);
}

void journalSerial(const QString& action, const QString& port, const QString& settings, const QString& reason)
{
    if (!hasPlatform())
        return;
    QJsonObject fields{{QStringLiteral("action"), action},
                       {QStringLiteral("port"), port},
                       {QStringLiteral("settings"), settings}};
    if (!reason.isEmpty())
        fields.insert(QStringLiteral("reason"), reason);
    platform().journal.record(QStringLiteral("serial"), fields);
}

} // namespace platform
