#pragma once
// The receive buffer of the navigation loop: collects what the port
// delivers in chunks and hands back each complete line at its CR LF. What
// follows the last CR LF waits for the next chunk. Characters are the
// port's single bytes (Latin-1).

#include <QString>
#include <vector>

namespace gps {

// A buffer that grows this long without a CR LF is dropped, so a stream
// without line ends cannot fill memory.
inline constexpr qsizetype MaxPendingCharacters = 4096;

struct ReceivedLine {
    QString text;         // the line with its CR LF; a dropped text as it was
    bool dropped = false; // no CR LF within MaxPendingCharacters
    bool operator==(const ReceivedLine&) const = default;
};

class ReceiveBuffer {
public:
    // Adds a chunk and returns the lines it completes, in order, and the
    // texts dropped for running past the limit.
    std::vector<ReceivedLine> take(const QString& chunk);
    void clear() { pending_.clear(); }
    const QString& pending() const { return pending_; }

private:
    QString pending_;
};

} // namespace gps
