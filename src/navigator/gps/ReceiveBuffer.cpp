#include "navigator/gps/ReceiveBuffer.h"

namespace gps {

std::vector<ReceivedLine> ReceiveBuffer::take(const QString& chunk)
{
    static const QString LineEnd = QStringLiteral("\r\n");
    std::vector<ReceivedLine> lines;
    qsizetype start = 0;
    if (afterCr_ && chunk.startsWith(u'\n'))
        start = 1;
    afterCr_ = false;
    for (qsizetype at = start; at < chunk.size(); ++at) {
        const QChar c = chunk.at(at);
        if (c != u'\r' && c != u'\n')
            continue;
        pending_ += QStringView(chunk).mid(start, at - start);
        // A line that ran past the limit before its end came is dropped whole.
        lines.push_back({pending_ + LineEnd, pending_.size() > MaxPendingCharacters});
        pending_.clear();
        if (c == u'\r') {
            if (at + 1 < chunk.size() && chunk.at(at + 1) == u'\n')
                ++at;
            else if (at + 1 == chunk.size())
                afterCr_ = true; // its LF may come with the next chunk
        }
        start = at + 1;
    }
    pending_ += QStringView(chunk).mid(start);
    if (pending_.size() > MaxPendingCharacters) {
        lines.push_back({pending_, true});
        pending_.clear();
    }
    return lines;
}

} // namespace gps
