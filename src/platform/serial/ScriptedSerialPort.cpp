/*
 * Plays a serial port from memory. Text fed in while the port is open gathers in received_ until a
 * read takes it all, and a stored refusal text makes opens fail.
 */
#include "platform/serial/ScriptedSerialPort.h"

#include <utility>

namespace platform {

bool ScriptedSerialPort::open(int portNumber, const QString& settings, QString* error)
{
    close();
    portNumber_ = portNumber;
    settings_ = settings;
    name_ = serialPortName(portNumber);
    // Counted before the refusal check, so refused opens count too.
    ++openCount_;
    if (!refusal_.isEmpty()) {
        journalSerial(QStringLiteral("error"), name_, settings_, refusal_);
        if (error)
            *error = refusal_;
        return false;
    }
    open_ = true;
    // Text left unread from an earlier open does not show up in the new one.
    received_.clear();
    journalSerial(QStringLiteral("open"), name_, settings_);
    return true;
}

void ScriptedSerialPort::close()
{
    if (!open_)
        return;
    open_ = false;
    journalSerial(QStringLiteral("close"), name_, settings_);
}

QString ScriptedSerialPort::readAll()
{
    return std::exchange(received_, QString());
}

void ScriptedSerialPort::feed(const QString& text)
{
    if (!open_ || text.isEmpty())
        return;
    received_ += text;
    emit dataArrived();
}

void ScriptedSerialPort::fail(const QString& reason)
{
    if (!open_)
        return;
    // Cleared before the signal, so handlers see a closed port and a later close() journals
    // nothing more.
    open_ = false;
    journalSerial(QStringLiteral("error"), name_, settings_, reason);
    emit failed(reason);
}

} // namespace platform
