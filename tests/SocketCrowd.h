#pragma once
// A crowd of idle clients on a local socket (the socket_crowd helper) met by
// a process that may hold few files open, as on a machine whose limit is
// 1024 and a crowd larger than that: while the object lives, this process
// may hold 200 files more than it holds now.

#include "platform/EventPump.h"

#include <QDir>
#include <QProcess>
#include <QString>

#include <sys/resource.h>

class SocketCrowd {
public:
    SocketCrowd(const QString& socketPath, int clients)
    {
        // Started first: the crowd itself is not held to the limit.
        crowd_.start(QStringLiteral(TRAKON_BIN_DIR "/tests/socket_crowd"),
                     {socketPath, QString::number(clients)});
        crowd_.waitForStarted();
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit low = saved_;
        low.rlim_cur = rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System).size() + 200);
        setrlimit(RLIMIT_NOFILE, &low);
    }
    ~SocketCrowd()
    {
        leave();
        setrlimit(RLIMIT_NOFILE, &saved_);
    }
    SocketCrowd(const SocketCrowd&) = delete;
    SocketCrowd& operator=(const SocketCrowd&) = delete;

    // Waits, handling events meanwhile, until the crowd has connected all
    // the server let in; its line "connected N".
    QByteArray waitUntilConnected()
    {
        while (!crowd_.canReadLine() && crowd_.state() == QProcess::Running)
            platform::waitForEvents(50);
        return crowd_.readLine().trimmed();
    }
    // Every client leaves; returns once they all have.
    void leave()
    {
        crowd_.closeWriteChannel();
        while (crowd_.state() == QProcess::Running)
            platform::waitForEvents(50);
    }

private:
    QProcess crowd_;
    rlimit saved_{};
};
