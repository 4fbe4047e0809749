/*
 * Puts two sources, a serial device and a gpsd connection, behind one port. Each open picks one of
 * them as current_, and the other calls go to that one until the next open. Signals of both are
 * passed on as the port's own.
 */
#include "platform/serial/ComPort.h"

namespace platform {

ComPort::ComPort(const QString& prefix, QObject* parent)
    : SerialPort(parent), prefix_(prefix), serial_(prefix), gpsd_(prefix)
{
    for (SerialPort* port : {static_cast<SerialPort*>(&serial_), static_cast<SerialPort*>(&gpsd_)}) {
        connect(port, &SerialPort::dataArrived, this, &SerialPort::dataArrived);
        connect(port, &SerialPort::failed, this, &SerialPort::failed);
    }
}

bool ComPort::open(int portNumber, const QString& settings, QString* error)
{
    // Closed before the switch: afterwards current_ may point to the other source, and this one
    // could no longer be reached through it.
    current_->close();
    current_ = gpsdAddressOf(prefix_, portNumber) ? static_cast<SerialPort*>(&gpsd_)
                                                  : static_cast<SerialPort*>(&serial_);
    return current_->open(portNumber, settings, error);
}

void ComPort::close()
{
    current_->close();
}

bool ComPort::isOpen() const
{
    return current_->isOpen();
}

qint64 ComPort::bytesWaiting()
{
    return current_->bytesWaiting();
}

QString ComPort::readAll()
{
    return current_->readAll();
}

QString ComPort::portName() const
{
    return current_->portName();
}

std::function<std::unique_ptr<SerialPort>()> serialPortMaker(const QString& prefix)
{
    // The prefix is captured by copy, so the maker may outlive the argument.
    return [prefix] { return std::make_unique<ComPort>(prefix); };
}

} // namespace platform
