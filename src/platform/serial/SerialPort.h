#pragma once
// The serial communications port of the GPS receiver.
//
// COMn is the host device <prefix>/dosdevices/comn (a link to /dev/ttyUSB0,
// a pseudo-terminal, ...) when that exists, else /dev/ttyS<n-1>.
// The line settings come as one text: baud rate, parity letter, data bits and
// stop bits joined without separators, as the record's fields give them
// ("4800n81": 4800 baud, no parity, 8 data bits, 1 stop bit).

#include <QObject>
#include <QString>
#include <optional>

namespace platform {

struct LineSettings {
    int baudRate = 4800;
    char parity = 'n'; // 'n' none, 'e' even, 'o' odd, 'm' mark, 's' space
    int dataBits = 8;  // 5 to 8
    int stopBits = 1;  // 1 or 2
};

// Reads a settings text such as "4800n81" or "300n71": leading digits are the
// baud rate, then a parity letter, one data-bit digit, one stop-bit digit.
// A stop-bit count other than 1 or 2 (or none) gives 1 stop bit. Nothing
// when the baud rate, the parity letter or the data bits are unusable.
std::optional<LineSettings> parseLineSettings(const QString& text);

// Host device path of COMn under a prefix (see above): the link's target,
// resolved, when <prefix>/dosdevices/comn is a link (also one that leads
// nowhere: the receiver is then missing, not another port); empty for a
// port number below 1.
QString serialDevicePath(const QString& prefix, int portNumber);

// The port's name as the user knows it: "COM1".
QString serialPortName(int portNumber);

// A `serial` event in the journal of the installed platform (none without
// one): action "open", "close" or "error", the port ("COM1"), the settings
// text, and for errors the reason in words.
void journalSerial(const QString& action, const QString& port, const QString& settings,
                   const QString& reason = {});

class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // Opens COM<portNumber> with the settings text; on failure returns false
    // and gives the reason in words in *error.
    virtual bool open(int portNumber, const QString& settings, QString* error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Bytes received and not yet read.
    virtual qint64 bytesWaiting() = 0;
    // Everything received so far, as Latin-1 text.
    virtual QString readAll() = 0;
    // The port's name as the user knows it ("COM1") and its host device.
    virtual QString portName() const = 0;

signals:
    // New bytes can be read.
    void dataArrived();
    // The port failed while open (receiver unplugged, read error): the
    // reason in words. The port is closed when this is emitted.
    void failed(const QString& reason);
};

} // namespace platform
