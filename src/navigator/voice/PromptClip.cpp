/*
 * Cuts the usable sound from a prompt file's first bytes: 1150 bytes give 1000 from offset 79,
 * while 30000 give 19921, stopped by the read limit.
 */
#include "navigator/voice/PromptClip.h"

#include <algorithm>

namespace voice {

QByteArray promptClip(const QByteArray& firstBytes, qint64 fileLength)
{
    const qint64 wanted = fileLength - ClipTrim;
    const qint64 available =
        std::min<qint64>(std::min<qint64>(firstBytes.size(), ClipReadLimit), fileLength) - ClipStart;
    const qint64 length = std::min(wanted, available);
    if (length <= 0)
        return {};
    return firstBytes.mid(ClipStart, length);
}

} // namespace voice
