#pragma once
// Long work on the window's thread, done in steps: between two steps the
// window gets its turn every TurnInterval, so that STOP, Escape and the
// repaints answer within a fraction of a second; once the work has taken
// longer than ProgressAfter, the status line tells how far it is.

#include <chrono>
#include <functional>

namespace shell {

class StepPump {
public:
    static constexpr std::chrono::milliseconds TurnInterval{50};
    static constexpr std::chrono::milliseconds ProgressAfter{1000};

    // progress: shows the percentage done (0 to 100) on the status line.
    explicit StepPump(std::function<void(int percent)> progress);
    // Between two steps; done: how much of the work is done, 0 to 1.
    void between(double done);
    // The status line shows the progress: the caller puts back its own.
    bool progressShown() const { return shownPercent_ >= 0; }

private:
    using Clock = std::chrono::steady_clock;
    std::function<void(int)> progress_;
    Clock::time_point started_;
    Clock::time_point lastTurn_;
    int shownPercent_ = -1;
};

} // namespace shell
