/*
 * Decides whether a COM entry names a gpsd and takes the name apart. The text comes from a link's
 * target or from a small regular file, and both go through the same parser, which yields a host
 * and port or nothing.
 */
#include "platform/serial/gpsd/GpsdAddress.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

const QString Scheme = QStringLiteral("gpsd://");

// A file this long is no gpsd name (a device node, a log left there).
constexpr qint64 NameFileLimit = 512;

} // namespace

QString GpsdAddress::text() const
{
    // A host with colons is put in brackets, so that the port's colon can be told from the host's
    // own.
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    return shownHost + u':' + QString::number(port);
}

std::optional<GpsdAddress> parseGpsdAddress(QStringView name)
{
    name = name.trimmed();
    if (!name.startsWith(Scheme, Qt::CaseInsensitive))
        return std::nullopt;
    QStringView rest = name.mid(Scheme.size());
    GpsdAddress address;
    QStringView portText;
    if (rest.startsWith(u'[')) {
        // For "[::1]:2947" the bracket closes at 4, which gives the host "::1" and leaves ":2947".
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        address.host = rest.mid(1, close - 1).toString();
        rest = rest.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return std::nullopt;
        portText = rest.mid(1);
        if (rest.isEmpty())
            portText = {};
    } else {
        // The first colon ends the host, so an IPv6 address without brackets such as "::1" yields
        // an empty host and is refused below.
        const qsizetype colon = rest.indexOf(u':');
        address.host = (colon < 0 ? rest : rest.left(colon)).toString();
        if (colon >= 0) {
            portText = rest.mid(colon + 1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    }
    if (address.host.isEmpty() || address.host.contains(u'/') || address.host.contains(u' '))
        return std::nullopt;
    // A null view means that no port was given, and the default stays.
    if (!portText.isNull()) {
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        // toUInt would also take a sign, as in "+2947", so the first character must be a digit. ok
        // is tested first, which keeps front() away from an empty text.
        if (!ok || port < 1 || port > 65535 || !portText.front().isDigit())
            return std::nullopt;
        address.port = quint16(port);
    }
    return address;
}

std::optional<GpsdAddress> gpsdAddressOf(const QString& prefix, int portNumber)
{
    if (portNumber < 1)
        return std::nullopt;
    const QString entry = prefix + QStringLiteral("/dosdevices/com%1").arg(portNumber);
    const QFileInfo info(entry);
    if (info.isSymLink()) {
        // The link's own text: a gpsd name leads nowhere on the disk.
        std::error_code failed;
        const auto target = std::filesystem::read_symlink(entry.toStdString(), failed);
        if (failed)
            return std::nullopt;
        return parseGpsdAddress(QString::fromStdString(target.string()));
    }
    // A device node is not a regular file, so it is turned away here without being opened.
    if (!info.isFile() || info.size() > NameFileLimit)
        return std::nullopt;
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parseGpsdAddress(QString::fromUtf8(file.read(NameFileLimit)));
}

} // namespace platform
