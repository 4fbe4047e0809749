#pragma once
// The real serial port: COMn through QSerialPort on the host device that
// serialDevicePath names. Opening, closing and failures are journalled as
// `serial` events.

#include "platform/serial/SerialPort.h"

#include <QSerialPort>

namespace platform {

class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    // prefix: the installation's host folder, where dosdevices/ links the ports.
    explicit QtSerialPort(QString prefix, QObject* parent = nullptr);
    ~QtSerialPort() override;

    bool open(int portNumber, const QString& settings, QString* error) override;
    void close() override;
    bool isOpen() const override;
    qint64 bytesWaiting() override;
    QString readAll() override;
    QString portName() const override;
    // The host device of the last open ("/dev/ttyUSB0", "/dev/pts/3").
    QString devicePath() const { return device_; }

private:
    bool refuse(const QString& reason, QString* error);
    void onError(QSerialPort::SerialPortError code);

    QString prefix_;
    QSerialPort port_;
    QString name_; // of the last open, "COM1"
    QString device_;
    QString settings_;
};

} // namespace platform
