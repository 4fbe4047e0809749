#pragma once
// The event pump of the long loops. One GUI thread: a loop that waits for
// something to happen blocks in the event loop until the next event (serial
// data, a click, the wave device's notice, a timer) and never spins.

#include <functional>

namespace platform {

// Handles the events that are pending, then returns.
void pumpEvents();
// Blocks until at least one event has been handled or maxMs milliseconds
// have passed, then handles what is pending.
void waitForEvents(int maxMs);

// A pass limit of the original loops as a time-out: 20 microseconds a pass
// (250000 passes are 5 s).
constexpr int passLimitToMs(long long passes)
{
    return int(passes / 50);
}

// Ends the program at once, also with loops on the call stack: runs the
// shutdown hooks (newest first: close the serial port, flush what must be
// written), then exits the process with code.
[[noreturn]] void endProgram(int code);
// A hook for endProgram; returns a handle for removeShutdownHook.
int addShutdownHook(std::function<void()> hook);
void removeShutdownHook(int handle);

} // namespace platform
