#pragma once
// The window directory of our processes on one machine. Each announced window
// listens on a local socket <socket root>/windows/<key>.<pid>.<serial>, where
// key is "c" and the hex of the caption's UTF-8 (or, for a caption too long
// for a socket address, "h" and a hash of it), so captions with any
// characters work and a lookup needs nothing but the folder and a connect.
// A socket whose process has ended refuses the connection; its file is then
// removed. Windows this object announced are found without a socket.
//
// The socket also carries dictated text: a line "type <escaped text>"
// (LineEscape) makes the owning process type the text into the window's
// focus widget (TextTyping).
//
// Each process keeps a file <socket root>/active/<pid> naming its window that was
// shown or activated last, with the time; activeWindow() takes the newest of
// the other processes that still shows that window.

#include "platform/windows/WindowDirectory.h"

#include <QObject>
#include <map>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace platform {

class LocalWindowDirectory : public QObject, public WindowDirectory {
    Q_OBJECT
public:
    // prefix: host folder of the installation.
    explicit LocalWindowDirectory(const QString& prefix, QObject* parent = nullptr);
    ~LocalWindowDirectory() override;

    void announce(QWidget* window, const QString& caption) override;
    void withdraw(QWidget* window) override;
    bool windowExists(const QString& caption) override;
    bool typeInto(const QString& caption, const QString& text) override;
    QString activeWindow() override;

    // The folder of the announcement sockets.
    const QString& folder() const { return folder_; }
    // The file-name key of a caption under this directory's folder.
    QString captionKey(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Announcement {
        QWidget* window = nullptr;
        QString caption;
        std::unique_ptr<QLocalServer> server; // while the window is shown
        QMetaObject::Connection destroyed;
    };

    void listen(Announcement& entry);
    void stopListening(Announcement& entry);
    // Notes the window as this process's active one (the active file).
    void markActive(const Announcement& entry);
    QString activeFile(qint64 pid) const;
    QWidget* ownWindow(const QString& caption) const;
    // A connection to a window with this caption, nothing when there is
    // none; stale sockets met on the way are removed.
    std::unique_ptr<QLocalSocket> connectToWindow(const QString& caption);

    QString prefix_;
    QString folder_;
    QString activeFolder_;
    std::map<const QObject*, Announcement> windows_; // by window
    quint32 nextSerial_ = 0;
    int shutdownHook_ = 0;
};

} // namespace platform
