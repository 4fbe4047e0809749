/*
 * Measures the time since the last valid fix, or since the start, against a limit that adapts to
 * the receiver. Each sentence may lower the learnt interval, and only a valid fix restarts the
 * wait.
 */
#include "navigator/gps/FixStaleness.h"

#include <algorithm>

namespace gps {

void FixStaleness::start(Clock::time_point at)
{
    last_ = at;
    hadFix_ = false;
    lastSentence_.reset();
    interval_.reset();
}

void FixStaleness::sentence(Clock::time_point at)
{
    if (lastSentence_) {
        const Duration gap = std::chrono::duration_cast<Duration>(at - *lastSentence_);
        // Two sentences of one read of the port say nothing of the interval.
        if (gap > Duration::zero())
            interval_ = interval_ ? std::min(*interval_, gap) : gap;
    }
    lastSentence_ = at;
}

void FixStaleness::validFix(Clock::time_point at)
{
    sentence(at);
    last_ = at;
    hadFix_ = true;
}

FixStaleness::Duration FixStaleness::limit() const
{
    // An interval of 1000 ms keeps the 2500 ms limit, while one of 5000 ms allows 15000 ms.
    return interval_ && *interval_ > SlowInterval ? std::max(QuietLimit, *interval_ * IntervalsAllowed)
                                                  : QuietLimit;
}

bool FixStaleness::isOld(Clock::time_point now) const
{
    return sinceLastFix(now) > limit();
}

FixStaleness::Duration FixStaleness::sinceLastFix(Clock::time_point now) const
{
    return std::chrono::duration_cast<Duration>(now - last_);
}

} // namespace gps
