#pragma once
// A clock for tests: it stands still until the test sets or advances it.

#include "platform/clock/Clock.h"

namespace platform {

class ScriptedClock : public Clock {
public:
    // Starts at start (local time).
    explicit ScriptedClock(const QDateTime& start) : now_(start) {}

    QDateTime now() const override { return now_; }
    void set(const QDateTime& time) { now_ = time; }
    void advanceMs(qint64 ms) { now_ = now_.addMSecs(ms); }

private:
    QDateTime now_;
};

} // namespace platform
