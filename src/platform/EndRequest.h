#pragma once
// A close asked for by the system rather than by the user: SIGTERM, SIGINT
// (Ctrl-C in its terminal), SIGHUP (the terminal closed), or the desktop
// session ending. The program answers it on the GUI thread, where it may
// save what must be kept before it ends. And the last word of a program
// that the window system ends at once (its display connection lost: Qt
// ends the process from inside its event loop).

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform {

class EndRequestWatcher : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM, SIGINT and SIGHUP for the whole process while it
    // lives (one watcher a process) and listens for the session's end. Needs a QGuiApplication
    // for the latter; without one only the signal is watched.
    explicit EndRequestWatcher(QObject* parent = nullptr);
    ~EndRequestWatcher() override;

signals:
    // Emitted on the GUI thread, once for every request.
    void endRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

// While it lives, an end of the process by exit() (the way Qt ends a
// program whose display went away) runs lastWord first, on the thread that
// ends it. A return from main ends its life before, so lastWord never sees
// a program that is already taken down.
class LastWordAtExit {
public:
    explicit LastWordAtExit(std::function<void()> lastWord);
    ~LastWordAtExit();
    LastWordAtExit(const LastWordAtExit&) = delete;
    LastWordAtExit& operator=(const LastWordAtExit&) = delete;
};

} // namespace platform
