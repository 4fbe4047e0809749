#pragma once
// gpsd between the simulated receiver and the navigator, as on a machine
// where gpsd holds the receiver: Debian's gpsd started in the foreground on
// a free local port, reading the pseudo-terminal read-only from the start;
// ended (SIGTERM) with the relay.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace gpssim {

class GpsdRelay {
public:
    ~GpsdRelay();
    // Starts gpsd on device; false with the reason in error when gpsd is
    // missing or does not take connections within 10 s.
    bool start(const QString& device, QString* error);
    // The name a COM port link gives it: "gpsd://127.0.0.1:PORT".
    QString name() const;
    qint64 processId() const { return process_.processId(); }

private:
    QProcess process_;
    QTemporaryDir control_; // gpsd's control socket
    quint16 port_ = 0;
};

} // namespace gpssim
