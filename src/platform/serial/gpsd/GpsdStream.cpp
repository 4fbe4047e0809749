#include "platform/serial/gpsd/GpsdStream.h"

namespace platform {

namespace {

// A line this long without an end is no sentence (NMEA allows 82
// characters, gpsd's device list can run to a few thousand): it is dropped
// instead of held.
constexpr qsizetype LongestLine = 65536;

} // namespace

QByteArray GpsdStream::take(QByteArrayView bytes)
{
    QByteArray sentences;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) {
            partial_.append(bytes.sliced(from));
            if (partial_.size() > LongestLine) {
                partial_.clear();
                overlong_ = true;
            }
            break;
        }
        QByteArray line = partial_;
        line.append(bytes.sliced(from, end - from));
        partial_.clear();
        from = end + 1;
        if (overlong_) {
            overlong_ = false; // its end: the next line is whole again
            continue;
        }
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith('{'))
            continue;
        sentences += line;
        sentences += "\r\n";
    }
    return sentences;
}

} // namespace platform
