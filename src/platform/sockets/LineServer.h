#pragma once
// The receiving side of our small local-socket protocols: every connection
// to a server sends LF-terminated UTF-8 lines, each handed on as it arrives
// (without its LF). Lines still in the buffer when the client has gone are
// handed on too, so a client may write and disconnect at once.

#include <QString>
#include <functional>

class QLocalServer;

namespace platform {

// A connection whose unfinished line grows past this many bytes is dropped,
// so a confused client cannot make us buffer without bound.
inline constexpr qint64 MaxLineBytes = 1 << 20;

// Serves the connections of server for as long as it lives: up to 16 at a
// time, the next as one of them leaves, so that a crowd of clients cannot use
// up the file descriptors (a server that cannot accept closes itself).
void serveLines(QLocalServer& server, std::function<void(const QString& line)> onLine);

} // namespace platform
