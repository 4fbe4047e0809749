/*
 * Spaces the shown points in time while the window keeps handling events. pointWait() turns a gap
 * into a wait, and PointPacer measures it from the moment the last point was released.
 */
#include "navigator/shell/modes/PointPacer.h"

#include "platform/EventPump.h"

#include <algorithm>
#include <array>
#include <utility>

namespace shell {

namespace {

constexpr std::array<int, 12> Factors{1, 2, 5, 10, 20, 60, 120, 300, 600, 1800, 3600, 0};

} // namespace

std::span<const int> paceFactors()
{
    return Factors;
}

std::chrono::milliseconds pointWait(std::optional<double> gapSeconds, int factor,
                                    std::chrono::milliseconds frame)
{
    using std::chrono::milliseconds;
    // Written as a negated comparison so that a NaN gap also gets a frame.
    if (!gapSeconds || factor <= 0 || !(*gapSeconds > 0))
        return std::min(frame, LongestPointWait);
    // Capped before the cast, so a huge gap cannot overflow. At factor 60, 30 s give 500 ms; 0.5 s
    // give 8 ms, raised to the frame.
    const double ms = std::min(*gapSeconds * 1000 / factor, double(LongestPointWait.count()));
    return std::clamp(milliseconds(static_cast<milliseconds::rep>(ms)), std::min(frame, LongestPointWait),
                      LongestPointWait);
}

void PointPacer::start()
{
    first_ = true;
}

bool PointPacer::waitForNext(std::optional<double> gapSeconds, const std::function<bool()>& stopped)
{
    using Clock = std::chrono::steady_clock;
    platform::pumpEvents(); // the point shown last is painted
    if (std::exchange(first_, false)) {
        lastShown_ = Clock::now();
        return !stopped();
    }
    for (;;) {
        if (stopped())
            return false;
        const Clock::time_point due = lastShown_ + pointWait(gapSeconds, factor, frame);
        const Clock::time_point now = Clock::now();
        if (now >= due)
            break;
        // Rounded up: a remainder under 1 ms would otherwise become a wait of 0 and spin.
        platform::waitForEvents(int(std::chrono::ceil<std::chrono::milliseconds>(due - now).count()));
    }
    lastShown_ = Clock::now();
    return true;
}

} // namespace shell
