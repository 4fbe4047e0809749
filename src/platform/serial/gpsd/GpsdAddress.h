#pragma once
// A COM port that names a gpsd instead of a device: "gpsd://HOST[:PORT]",
// the port 2947 when none is given, an IPv6 host in brackets
// ("gpsd://[::1]:2947"). The name stands in <prefix>/dosdevices/comN as the
// target of the link (ln -s gpsd://localhost:2947 com1), or as the one line
// of a small text file of that name.

#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

// The port gpsd listens on unless told otherwise.
inline constexpr quint16 GpsdDefaultPort = 2947;

struct GpsdAddress {
    QString host; // without brackets: "localhost", "::1"
    quint16 port = GpsdDefaultPort;
    // As the user writes it after "gpsd://": "localhost:2947", "[::1]:2947".
    QString text() const;
};

// The address of a name "gpsd://HOST[:PORT]" (the scheme in any case, blanks
// and a line end around it ignored); nothing for any other text, an empty
// host, or a port that is not a number from 1 to 65535.
std::optional<GpsdAddress> parseGpsdAddress(QStringView name);

// The gpsd that COM<portNumber> under prefix names: the target of the link
// <prefix>/dosdevices/com<n> or the text of a regular file there; nothing
// when the port is a device (or no entry exists).
std::optional<GpsdAddress> gpsdAddressOf(const QString& prefix, int portNumber);

} // namespace platform
