#pragma once
// The real COMn: a connection to gpsd when <prefix>/dosdevices/comN names
// one (GpsdPort), else the serial device there (QtSerialPort). Which of
// the two is decided at every open, so relinking the port takes effect at
// the next NAV.

#include "platform/serial/QtSerialPort.h"
#include "platform/serial/gpsd/GpsdPort.h"

#include <functional>
#include <memory>

namespace platform {

class ComPort : public SerialPort {
    Q_OBJECT
public:
    explicit ComPort(const QString& prefix, QObject* parent = nullptr);

    bool open(int portNumber, const QString& settings, QString* error) override;
    void close() override;
    bool isOpen() const override;
    qint64 bytesWaiting() override;
    QString readAll() override;
    QString portName() const override;

private:
    QString prefix_;
    QtSerialPort serial_;
    GpsdPort gpsd_;
    SerialPort* current_ = &serial_;
};

// Makes real ports for the installation at prefix (Platform::makeSerialPort).
std::function<std::unique_ptr<SerialPort>()> serialPortMaker(const QString& prefix);

} // namespace platform
