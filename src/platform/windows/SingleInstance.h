#pragma once
// One running copy of a program per installation. The first process to
// claim the program's name holds a lock file under the installation's socket
// root for as long as it runs, and listens on a socket beside it; a later
// start finds the lock held, asks the holder to bring its window to the
// front, and is told to end. A lock whose process has gone (killed, or the
// machine stopped) is taken over.

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <memory>

class QLocalServer;
class QWidget;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // prefix: host folder of the installation; program: the name claimed.
    SingleInstance(const QString& prefix, const QString& program, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the program's one copy; false, with
    // the reason in *reason, when another runs (asked by then to show its
    // window). Where no lock can be made (a folder without the right) the
    // program runs all the same, with a warning: better two copies than none.
    bool claim(QString* reason);

    // The window a later start brings to the front.
    void setWindow(QWidget* window);

private:
    void bringToFront();

    QString prefix_;
    QString program_;
    QString socketPath_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    QPointer<QWidget> window_;
};

} // namespace platform
