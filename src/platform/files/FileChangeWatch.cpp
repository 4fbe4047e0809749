#include "platform/files/FileChangeWatch.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <sys/inotify.h>
#include <unistd.h>

namespace platform {

namespace {

// Anything that can make the file's bytes differ from what was read: a
// write, a change of its links (removed, or replaced by a rename), a move.
constexpr uint32_t ChangeEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;

} // namespace

FileChangeWatch::FileChangeWatch() : queue_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

FileChangeWatch::~FileChangeWatch()
{
    if (queue_ >= 0)
        ::close(queue_);
}

bool FileChangeWatch::watch(const QString& hostPath)
{
    if (queue_ < 0)
        return false;
    if (watchOf_.contains(hostPath))
        return true;
    const int id = inotify_add_watch(queue_, QFile::encodeName(hostPath).constData(), ChangeEvents);
    if (id < 0)
        return false;
    pathsOf_[id].append(hostPath);
    watchOf_.insert(hostPath, id);
    return true;
}

bool FileChangeWatch::unchanged(const QString& hostPath)
{
    if (queue_ < 0)
        return false;
    takeQueuedChanges();
    return watchOf_.contains(hostPath);
}

void FileChangeWatch::takeQueuedChanges()
{
    alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
    for (;;) {
        const ssize_t got = ::read(queue_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // A changed file is forgotten: it is read and watched afresh.
            // The kernel drops a watch itself once its file is gone
            // (IN_IGNORED), and an overflowing queue may have lost any
            // change, so then every file counts as changed.
            if (event->mask & IN_Q_OVERFLOW) {
                for (const int id : pathsOf_.keys())
                    forget(id);
            } else {
                forget(event->wd);
            }
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}

void FileChangeWatch::forget(int watchId)
{
    const auto paths = pathsOf_.find(watchId);
    if (paths == pathsOf_.end())
        return;
    for (const QString& path : *paths)
        watchOf_.remove(path);
    pathsOf_.erase(paths);
    inotify_rm_watch(queue_, watchId);
}

} // namespace platform
