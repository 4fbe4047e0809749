/*
 * Runs requested modes in turn; of several requests made during one loop, the last wins.
 */
#include "navigator/shell/modes/ModeSwitch.h"

#include <utility>

namespace shell {

void ModeSwitch::start(Mode mode)
{
    next_ = mode;
    if (running_)
        return;
    running_ = true;
    // Emptied before the run, so a nested start() can refill it.
    while (next_)
        run_(*std::exchange(next_, std::nullopt));
    running_ = false;
}

} // namespace shell
