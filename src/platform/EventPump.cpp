#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <map>
#include <unistd.h>

namespace platform {

void pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void waitForEvents(int maxMs)
{
    // A single-shot timer bounds the wait; WaitForMoreEvents then sleeps in
    // the event dispatcher until an event or the timer arrives.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(maxMs < 0 ? 0 : maxMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (deadline.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

std::map<int, std::function<void()>>& hooks()
{
    static std::map<int, std::function<void()>> registered;
    return registered;
}

} // namespace

int addShutdownHook(std::function<void()> hook)
{
    static int next = 0;
    hooks().emplace(++next, std::move(hook));
    return next;
}

void removeShutdownHook(int handle)
{
    hooks().erase(handle);
}

void endProgram(int code)
{
    // Taken out first: a hook that ends the program again must not loop.
    auto pending = std::move(hooks());
    hooks().clear();
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        it->second();
    std::fflush(nullptr);
    // Destructors of widgets and Qt objects on the stack are skipped on
    // purpose: the loops that hold them never return.
    ::_exit(code);
}

} // namespace platform
