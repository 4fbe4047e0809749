#pragma once
// Tells whether a file changed (written, replaced, removed or renamed)
// since it was put under watch, without looking the file up again: the
// kernel queues what happens to watched files (inotify), and one read of
// the queue takes it all. Where the kernel cannot watch a file, it counts
// as changed at every look, and callers look at the file themselves.

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

class FileChangeWatch {
public:
    FileChangeWatch();
    ~FileChangeWatch();
    FileChangeWatch(const FileChangeWatch&) = delete;
    FileChangeWatch& operator=(const FileChangeWatch&) = delete;

    // Watches the file at hostPath from now on; false when it cannot be
    // watched.
    bool watch(const QString& hostPath);
    // True while the file is watched and nothing happened to it.
    bool unchanged(const QString& hostPath);

private:
    void takeQueuedChanges();
    void forget(int watchId);

    int queue_ = -1;
    QHash<int, QStringList> pathsOf_; // by watch: hard links share one
    QHash<QString, int> watchOf_;
};

} // namespace platform
