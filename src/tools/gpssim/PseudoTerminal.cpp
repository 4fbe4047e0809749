#include "PseudoTerminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace gpssim {

namespace {

// Of a type that a signal handler may write while the loops read it; 0 means no stop has been
// asked for.
volatile std::sig_atomic_t stopSignal = 0;

void onSignal(int signal)
{
    stopSignal = signal;
}

// How long the reader's queue must stay empty before the line is closed.
constexpr double SettleSeconds = 0.2;

void sleepFor(double s)
{
    timespec t{};
    t.tv_sec = time_t(s);
    t.tv_nsec = long((s - double(t.tv_sec)) * 1e9);
    nanosleep(&t, nullptr); // a signal ends it early, which is what we want
}

} // namespace

void installStopHandlers()
{
    // The flags stay zero, without SA_RESTART, so a signal makes an interrupted call return early
    // and the loop sees stopSignal soon.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &action, nullptr);
}

void warn(const QString& text)
{
    std::fprintf(stderr, "gpssim: %s\n", qPrintable(text));
}

double monotonicNow()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

bool PseudoTerminal::open(QString* error)
{
    int slave = -1;
    char name[256] = {};
    if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) {
        *error = QStringLiteral("cannot open a pseudo-terminal: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Raw, so that CR LF arrives as sent and nothing is echoed; the reader
    // sets its own line settings when it opens the port.
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    // With this side closed, poll() on the master reports a hang-up until a program opens the
    // device. waitForReader() and both send loops rely on that, so an open descriptor kept here
    // would look like a reader.
    close(slave);
    // A full buffer then makes write() return at once with EAGAIN, so a slow reader cannot block a
    // loop past its time limit.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    device_ = QString::fromLocal8Bit(name);
    return true;
}

PseudoTerminal::~PseudoTerminal()
{
    if (master_ >= 0)
        close(master_);
}

void PseudoTerminal::waitForReader()
{
    for (;;) {
        pollfd p{master_, POLLOUT, 0};
        // A hang-up makes poll() return immediately whatever its timeout, so the pause between
        // checks comes from the sleep below.
        poll(&p, 1, 0);
        if (!(p.revents & POLLHUP) || stopSignal)
            return;
        sleepFor(0.005);
    }
}

void PseudoTerminal::sendPaced(PacedLine& line, const QString& slowWarning)
{
    bool warnedSlow = false;
    while (!stopSignal) {
        const double now = monotonicNow();
        const auto bytes = line.carry(now);
        if (!bytes)
            break;
        if (line.leftOut() > 0 && !warnedSlow) {
            warn(slowWarning);
            warnedSlow = true;
        }
        if (!bytes->isEmpty()) {
            pollfd p{master_, POLLOUT, 0};
            poll(&p, 1, 0);
            if (!(p.revents & POLLHUP)) {
                // Bytes that do not fit are not written again: their time on the line has passed,
                // and repeating them would delay what follows.
                const ssize_t written = write(master_, bytes->constData(), size_t(bytes->size()));
                (void)written;
            }
        }
        // Sleep until the next byte or the next fix, whichever is first.
        sleepFor(std::clamp(line.nextAt(now) - monotonicNow(), 0.001, 0.1));
    }
}

int PseudoTerminal::sendUnpaced(UnpacedFeed& feed)
{
    bool readerSeen = false;
    while (!feed.ended()) {
        if (stopSignal || feed.timeUp(monotonicNow()))
            return 0;
        pollfd p{master_, POLLOUT, 0};
        // The timeout of 100 ms brings the loop back to the stop and time checks while the
        // reader's buffer is full.
        if (poll(&p, 1, 100) <= 0)
            continue;
        if (p.revents & POLLHUP) {
            // The same hang-up means "not opened yet" before the first reader and "closed again"
            // after it, so readerSeen decides between waiting and ending.
            if (readerSeen) {
                warn(QStringLiteral("the reader has gone after %1 fixes").arg(feed.fixesSent()));
                return 0;
            }
            sleepFor(0.005);
            continue;
        }
        readerSeen = true;
        const QByteArrayView bytes = feed.pending();
        const ssize_t n = write(master_, bytes.data(), size_t(bytes.size()));
        if (n > 0) {
            // A write may take only part of a fix; the feed then offers the rest on the next pass.
            feed.taken(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            warn(QStringLiteral("writing to the pseudo-terminal failed: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno))));
            return 1;
        }
    }
    return 0;
}

void PseudoTerminal::waitUntilTaken(double timeout, double lingerSeconds)
{
    pollfd p{master_, POLLOUT, 0};
    poll(&p, 1, 0);
    if (p.revents & POLLHUP)
        return; // no reader
    const int slave = ::open(device_.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (slave < 0)
        return;
    // The kernel hands written bytes on to the reader's queue a little
    // later, so the queue must stay empty for a while.
    const double end = monotonicNow() + timeout;
    double emptySince = monotonicNow();
    int waiting = 0;
    while (!stopSignal && monotonicNow() < end && monotonicNow() - emptySince < SettleSeconds &&
           ioctl(slave, TIOCINQ, &waiting) == 0) {
        if (waiting > 0)
            emptySince = monotonicNow();
        sleepFor(0.005);
    }
    close(slave);
    // Closing the line hangs it up, and a reader that took the bytes into
    // its own buffer may not have handled them yet (the navigator stops at
    // the hang-up): a receiver switched off leaves the line open, so this
    // one waits for the reader to let go of it.
    const double lingerEnd = monotonicNow() + lingerSeconds;
    while (!stopSignal && monotonicNow() < lingerEnd) {
        pollfd held{master_, POLLOUT, 0};
        poll(&held, 1, 0);
        if (held.revents & POLLHUP)
            return;
        sleepFor(0.02);
    }
}

ComLink::~ComLink()
{
    // The link's own text: a gpsd name leads nowhere on the disk.
    std::error_code failed;
    const auto now = std::filesystem::read_symlink(path_.toStdString(), failed);
    if (made_ && !failed && QString::fromStdString(now.string()) == target_)
        QFile::remove(path_);
}

bool ComLink::make(QString* error)
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const QFileInfo old(path_);
    // exists() follows a link and is false when its target is gone, so isSymLink() is needed to
    // find a dangling link left at this path.
    if ((old.exists() || old.isSymLink()) && !QFile::remove(path_)) {
        *error = QStringLiteral("cannot replace %1").arg(path_);
        return false;
    }
    if (!QFile::link(target_, path_)) {
        *error = QStringLiteral("cannot link %1 to %2").arg(path_, target_);
        return false;
    }
    made_ = true;
    return true;
}

} // namespace gpssim
