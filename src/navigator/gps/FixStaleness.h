#pragma once
// Whether the position shown is still the position now: a receiver that
// stops sending, or sends only fixes without a position, leaves the last
// valid fix on the screen, and the driver must learn that it is old. A fix
// counts as old when no valid one has come for QuietLimit, or for three of
// the receiver's own intervals when it sends more slowly than one fix a
// second. The limit stays under three seconds for every receiver of one
// fix a second or faster, so that a look at it four times a second tells
// within three. Pure: the caller gives the moments (a monotonic clock).

#include <chrono>
#include <optional>

namespace gps {

class FixStaleness {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::milliseconds;

    // The wait before a position counts as old: two missed fixes and a half
    // of a receiver of one fix a second.
    static constexpr Duration QuietLimit{2500};
    // A receiver slower than SlowInterval is given this many of its own
    // intervals instead.
    static constexpr Duration SlowInterval{1000};
    static constexpr int IntervalsAllowed = 3;

    // Navigation starts at `at`: nothing is known yet of the receiver.
    void start(Clock::time_point at);
    // An RMC sentence came at `at`, with or without a position: the
    // receiver's interval is learnt from them all, so that a slow receiver
    // still without a fix is known to be slow by its first position.
    void sentence(Clock::time_point at);
    // A fix with a position came at `at` (and so a sentence).
    void validFix(Clock::time_point at);

    // The wait after the last valid fix (or the start) beyond which the
    // position is old.
    Duration limit() const;
    // The position shown (or the lack of one) is older than the limit.
    bool isOld(Clock::time_point now) const;
    // How long ago the last valid fix came, or the start when none has.
    Duration sinceLastFix(Clock::time_point now) const;
    bool hadFix() const { return hadFix_; }

private:
    Clock::time_point last_{};
    bool hadFix_ = false;
    std::optional<Clock::time_point> lastSentence_;
    // The shortest time between two sentences seen: the receiver's
    // interval (a gap never shortens it, so a pause is not learnt).
    std::optional<Duration> interval_;
};

} // namespace gps
