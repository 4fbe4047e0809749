#pragma once
// When the simulated receiver's bytes go out: plain code with the time passed
// in (seconds on one monotonic clock), so that the pseudo-terminal's loops
// only read the clock, write and sleep.
//
// Paced: fix k is due at start + k / rate; the line carries baud / 10
// characters a second (start bit, 8 data bits, stop bit) and a fix waits in
// its queue until the line has carried the ones before it. A line too slow
// for the rate leaves fixes out rather than queueing without end.
// Unpaced: every fix whole, one after the other, as fast as the reader
// takes them.

#include "FixSource.h"

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace gpssim {

// Bits on the line for one character: start bit, 8 data bits, stop bit.
inline constexpr double BitsPerCharacter = 10;

// Route seconds between two fixes when each real second drives speedup
// seconds of route at fixesPerSecond: 10 times speed-up at 5 fixes a second
// is 2 route seconds a fix. The fixes keep this step unpaced too.
double routeStep(double fixesPerSecond, double speedup);

// Where a drive ends besides the end of its source.
struct DriveLimits {
    std::optional<long long> fixes; // after this many fixes
    std::optional<double> seconds;  // this long after the start
};

class PacedLine {
public:
    PacedLine(FixSource& source, double fixesPerSecond, double baud, DriveLimits limits, double start);

    // The bytes the line has carried since the last call, now; nothing when
    // the drive has ended: its time is up, or the source (or the fix limit)
    // has ended and the line has carried everything.
    std::optional<QByteArray> carry(double now);
    // When the next byte or the next fix is due (for the caller's sleep).
    double nextAt(double now) const;
    // Fixes left out because the line still held a second of bytes.
    long long leftOut() const { return leftOut_; }

private:
    void queueDue(double now);

    FixSource& source_;
    double bytesPerSecond_, period_;
    DriveLimits limits_;
    double start_;
    QByteArray pending_; // bytes waiting for the line
    double lineFree_;    // when the line can take the next byte
    long long next_ = 0; // number of the next fix
    bool more_ = true;   // the source may still have fixes
    long long leftOut_ = 0;
};

class UnpacedFeed {
public:
    UnpacedFeed(FixSource& source, DriveLimits limits, double start);

    // The bytes of the current fix not yet taken; empty once the source (or
    // the fix limit) has ended.
    QByteArrayView pending() const;
    bool ended() const { return !current_; }
    // n bytes of pending() went onto the line; a fix taken whole moves on
    // to the next one.
    void taken(qsizetype n);
    // Whether the drive's time is up at now.
    bool timeUp(double now) const;
    // Fixes taken whole.
    long long fixesSent() const { return k_; }

private:
    void load();

    FixSource& source_;
    DriveLimits limits_;
    double start_;
    long long k_ = 0;
    std::optional<QByteArray> current_;
    qsizetype offset_ = 0;
};

} // namespace gpssim
