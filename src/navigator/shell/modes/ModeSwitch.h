#pragma once
// One mode loop at a time. Navigation, the route play-back and the track
// display each run as a loop inside the handler that started them, and
// every click meanwhile runs nested inside that loop. A command that starts
// a mode while a mode loop is on the call stack must not start its loop
// there: the old loop has been told to stop, and the switch starts the new
// one once the old one has returned, from the frame that ran the old one.
// So any number of mode changes leaves one mode loop on the stack.

#include <functional>
#include <optional>

namespace shell {

enum class Mode { Navigation, RoutePlay, TrackDisplay };

class ModeSwitch {
public:
    // run: the loop of a mode, returning when the mode has ended.
    void setRunner(std::function<void(Mode)> run) { run_ = std::move(run); }
    // Runs the mode's loop and returns when it (and every mode asked for
    // meanwhile) has ended; with a mode loop already on the stack, only
    // notes the mode: it starts when that loop returns. The caller has
    // stopped the running mode, or asks for the same mode anew.
    void start(Mode mode);
    // A stop: a mode asked for that has not started yet does not start.
    void cancelStart() { next_.reset(); }
    // A mode loop is on the call stack.
    bool running() const { return running_; }

private:
    std::function<void(Mode)> run_;
    std::optional<Mode> next_;
    bool running_ = false;
};

} // namespace shell
