#pragma once
// The simulated receiver's end of the line: a raw pseudo-terminal whose
// other end a navigator opens as its serial port, an optional COM link to
// it in an installation, and the loops that write a drive onto it. SIGINT,
// SIGTERM and SIGHUP end a loop early (installStopHandlers).

#include "Pacing.h"

#include <QString>

namespace gpssim {

// From here on the signals above end the loops and waits below.
void installStopHandlers();
// A message of gpssim on standard error.
void warn(const QString& text);

class PseudoTerminal {
public:
    // Opens one; false with the reason in error when the system has none.
    bool open(QString* error);
    ~PseudoTerminal();

    // The device a reader opens, such as /dev/pts/3.
    const QString& device() const { return device_; }

    // Waits until a program opens the device, or a stop signal.
    void waitForReader();
    // Writes what the paced line carries, each byte at its time. Without a
    // reader the bytes go nowhere, as on a cable that is not plugged in;
    // so do bytes a reader lets pile up. slowWarning is warned once when
    // fixes are left out.
    void sendPaced(PacedLine& line, const QString& slowWarning);
    // Writes every fix whole, each as soon as the reader takes it. A reader
    // that has not opened the port yet is waited for; one that goes ends
    // the drive (warned). The exit code: 1 when writing fails, else 0.
    int sendUnpaced(UnpacedFeed& feed);
    // Waits (up to timeout seconds) until the reader has taken what lies in
    // the line's buffer: closing throws away what is unread. Then waits (up
    // to lingerSeconds more) until the reader closes the port, so that it
    // handles what it took before the line hangs up.
    void waitUntilTaken(double timeout, double lingerSeconds);

private:
    int master_ = -1;
    QString device_;
};

// The COM port link of an installation; removed at the end only while it
// still points to this receiver.
class ComLink {
public:
    ComLink(QString path, QString target) : path_(std::move(path)), target_(std::move(target)) {}
    ~ComLink();
    ComLink(const ComLink&) = delete;
    ComLink& operator=(const ComLink&) = delete;

    const QString& path() const { return path_; }
    bool make(QString* error);

private:
    QString path_, target_;
    bool made_ = false;
};

// Seconds on the monotonic clock the loops pace by.
double monotonicNow();

} // namespace gpssim
