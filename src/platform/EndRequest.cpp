/*
 * Carries requests to end the process to the GUI thread, and runs one stored function at exit. A
 * signal puts a byte into a pipe; the notifier on the read end then empties the pipe and emits
 * endRequested, which the session's end triggers directly. The pipe and the saved signal actions
 * are global, so only one watcher may live at a time.
 */
#include "platform/EndRequest.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// The signal handler may only write to a pipe; the GUI thread reads it.
int pipeEnds[2] = {-1, -1};
constexpr int EndSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previousActions[std::size(EndSignals)]{};

std::function<void()> lastWordAtExit;

extern "C" void sayLastWord()
{
    if (auto word = std::exchange(lastWordAtExit, nullptr))
        word();
}

extern "C" void onTerminate(int)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

EndRequestWatcher::EndRequestWatcher(QObject* parent) : QObject(parent)
{
    // Non-blocking at both ends: a full pipe cannot hang the handler, and the read loop below
    // stops once the pipe is empty.
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
            }
            emit endRequested();
        });
        struct sigaction action {};
        action.sa_handler = onTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (size_t n = 0; n < std::size(EndSignals); ++n)
            ::sigaction(EndSignals[n], &action, &previousActions[n]);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &EndRequestWatcher::endRequested);
}

EndRequestWatcher::~EndRequestWatcher()
{
    if (pipeEnds[0] < 0)
        return;
    // The old actions come back before the pipe closes, or a signal in between would write to a
    // closed descriptor.
    for (size_t n = 0; n < std::size(EndSignals); ++n)
        ::sigaction(EndSignals[n], &previousActions[n], nullptr);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

LastWordAtExit::LastWordAtExit(std::function<void()> lastWord)
{
    // atexit has no way to unregister, so the handler is registered once and the destructor only
    // empties the function it would call.
    static const bool registered = std::atexit(sayLastWord) == 0;
    if (registered)
        lastWordAtExit = std::move(lastWord);
}

LastWordAtExit::~LastWordAtExit()
{
    lastWordAtExit = nullptr;
}

} // namespace platform
