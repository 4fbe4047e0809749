#pragma once
// What the receiver's text says is wrong while it gives no position: the
// driver is told why in words instead of a read-out that never changes.
// Counted from the start of navigation or the last valid fix, and asked
// once the position is old. Pure: the
// caller hands in what the port delivered and the lines framed from it.

#include <QString>

namespace gps {

enum class ReceiverTrouble {
    Silent,              // nothing at all arrives
    NoCompleteSentences, // text arrives but no NMEA sentence: most likely a wrong baud rate
    NoRmc,               // sentences arrive, but no RMC among them: switched off in the receiver
    NoFix,               // RMC sentences arrive, but without a position (status V, a cold start)
};

class ReceiverDiagnosis {
public:
    // Navigation starts, or a valid fix came: what follows is counted.
    void reset() { *this = ReceiverDiagnosis(); }
    // Characters came from the port.
    void received(qsizetype characters) { characters_ += characters; }
    // A framed line, and whether it was an RMC sentence whose checksum held.
    void line(const QString& text, bool rmc);
    ReceiverTrouble trouble() const;

private:
    qsizetype characters_ = 0;
    bool sentences_ = false;
    bool rmc_ = false;
};

} // namespace gps
