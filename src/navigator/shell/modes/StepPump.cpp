/*
 * Spaces out event handling and progress reports, so that a caller can call between after every
 * small step for little more than a clock reading.
 */
#include "navigator/shell/modes/StepPump.h"

#include "platform/EventPump.h"

#include <algorithm>

namespace shell {

StepPump::StepPump(std::function<void(int percent)> progress)
    : progress_(std::move(progress)), started_(Clock::now()), lastTurn_(started_)
{
}

void StepPump::between(double done)
{
    const Clock::time_point now = Clock::now();
    if (now - lastTurn_ < TurnInterval)
        return;
    if (now - started_ >= ProgressAfter) {
        const int percent = std::clamp(int(done * 100), 0, 100);
        if (percent != shownPercent_) {
            shownPercent_ = percent;
            progress_(percent);
        }
    }
    platform::pumpEvents();
    // Read anew, so that time spent in the handlers does not shorten the next interval.
    lastTurn_ = Clock::now();
}

} // namespace shell
