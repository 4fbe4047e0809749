#include "navigator/gps/ReceiveBuffer.h"

namespace gps {

std::vector<ReceivedLine> ReceiveBuffer::take(const QString& chunk)
{
    static const QString LineEnd = QStringLiteral("\r\n");
    std::vector<ReceivedLine> lines;
    pending_ += chunk;
    qsizetype start = 0;
    for (qsizetype end = pending_.indexOf(LineEnd); end >= 0; end = pending_.indexOf(LineEnd, start)) {
        const qsizetype length = end - start;
        // A line that ran past the limit before its CR LF came is dropped whole.
        lines.push_back({pending_.mid(start, length + LineEnd.size()), length > MaxPendingCharacters});
        start = end + LineEnd.size();
    }
    pending_.remove(0, start);
    if (pending_.size() > MaxPendingCharacters) {
        // Keep a lone CR at the end: it may be the first half of the line end.
        const bool keepCr = pending_.endsWith(u'\r');
        lines.push_back({keepCr ? pending_.chopped(1) : pending_, true});
        pending_ = keepCr ? QStringLiteral("\r") : QString();
    }
    return lines;
}

} // namespace gps
