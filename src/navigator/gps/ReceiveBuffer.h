#pragma once
// The receive buffer of the navigation loop: collects what the port
// delivers in chunks and hands back each complete line at its line end.
// CR LF ends a line, and so does a CR or an LF alone (many USB receivers
// and relays send them); a CR LF split over two chunks is one line end.
// What follows the last line end waits for the next chunk. Characters are
// the port's single bytes (Latin-1).

#include <QString>
#include <vector>

namespace gps {

// A buffer that grows this long without a line end is dropped, so a stream
// without line ends cannot fill memory.
inline constexpr qsizetype MaxPendingCharacters = 4096;

struct ReceivedLine {
    QString text; // the line with CR LF as its end, whatever the receiver sent; a dropped text as it was
    bool dropped = false; // no line end within MaxPendingCharacters
    bool operator==(const ReceivedLine&) const = default;
};

class ReceiveBuffer {
public:
    // Adds a chunk and returns the lines it completes, in order, and the
    // texts dropped for running past the limit.
    std::vector<ReceivedLine> take(const QString& chunk);
    void clear()
    {
        pending_.clear();
        afterCr_ = false;
    }
    const QString& pending() const { return pending_; }

private:
    QString pending_;
    // The last line ended at a CR: an LF that follows belongs to it.
    bool afterCr_ = false;
};

} // namespace gps
