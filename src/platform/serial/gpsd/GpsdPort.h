#pragma once
// COMn as a connection to a gpsd (GpsdAddress.h): it asks gpsd for the raw
// sentences of its receiver and hands them on as the serial port would,
// CR LF included. The line settings do not apply and are ignored. A gpsd
// that is not running, cannot be reached or goes away is reported in words
// that name gpsd and its address. Opening, closing and failures are
// journalled as `serial` events.

#include "platform/serial/SerialPort.h"
#include "platform/serial/gpsd/GpsdAddress.h"
#include "platform/serial/gpsd/GpsdStream.h"

#include <QTcpSocket>

namespace platform {

class GpsdPort : public SerialPort {
    Q_OBJECT
public:
    // prefix: the installation's host folder, where dosdevices/ names the ports.
    explicit GpsdPort(QString prefix, QObject* parent = nullptr);
    ~GpsdPort() override;

    bool open(int portNumber, const QString& settings, QString* error) override;
    void close() override;
    bool isOpen() const override;
    qint64 bytesWaiting() override;
    QString readAll() override;
    QString portName() const override;

private:
    bool refuse(const QString& reason, QString* error);
    QString connectionTrouble() const;
    void takeArrived();
    void broke();

    QString prefix_;
    QTcpSocket socket_;
    GpsdStream stream_;
    QByteArray waiting_; // sentences received and not yet read
    bool open_ = false;
    QString name_; // of the last open, "COM1"
    GpsdAddress address_;
    QString settings_;
};

} // namespace platform
