#pragma once
// A close asked for by the system rather than by the user: SIGTERM, or the
// desktop session ending. The program answers it on the GUI thread, where it
// may save what must be kept before it ends.

#include <QObject>

class QSocketNotifier;

namespace platform {

class EndRequestWatcher : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM for the whole process while it lives (one watcher a
    // process) and listens for the session's end. Needs a QGuiApplication
    // for the latter; without one only the signal is watched.
    explicit EndRequestWatcher(QObject* parent = nullptr);
    ~EndRequestWatcher() override;

signals:
    // Emitted on the GUI thread, once for every request.
    void endRequested();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform
