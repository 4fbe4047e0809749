#pragma once
// A serial port for tests: the test feeds the text the receiver would send,
// in chunks as it likes, can refuse the open and can make the open port
// fail. It journals as the real port does.

#include "platform/serial/SerialPort.h"

namespace platform {

class ScriptedSerialPort : public SerialPort {
    Q_OBJECT
public:
    using SerialPort::SerialPort;

    bool open(int portNumber, const QString& settings, QString* error) override;
    void close() override;
    bool isOpen() const override { return open_; }
    qint64 bytesWaiting() override { return received_.size(); }
    QString readAll() override;
    QString portName() const override { return name_; }

    // Opens fail with this reason from now on; an empty reason lets them succeed.
    void refuseOpen(const QString& reason) { refusal_ = reason; }
    // Text arriving on the line (Latin-1): kept and announced by dataArrived
    // while the port is open, lost while it is closed, as on a real line.
    void feed(const QString& text);
    // The port breaks while open: it closes and emits failed(reason).
    void fail(const QString& reason);

    // What the last open asked for.
    int openedPortNumber() const { return portNumber_; }
    QString openedSettings() const { return settings_; }
    int openCount() const { return openCount_; }

private:
    bool open_ = false;
    QString refusal_;
    QString received_;
    QString name_;
    QString settings_;
    int portNumber_ = 0;
    int openCount_ = 0;
};

} // namespace platform
