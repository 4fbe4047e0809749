/*
 * Splits a log into reporting cycles in one pass, closing a cycle only when a second RMC line
 * arrives.
 */
#include "NmeaLog.h"

namespace gpssim {

namespace {

bool startsRmc(const QByteArray& line)
{
    // Skips the two talker letters: in "$GPRMC," the four characters from index 3 are "RMC,".
    return line.size() >= 7 && line[0] == '$' && line.mid(3, 4) == "RMC,";
}

} // namespace

std::vector<QByteArray> logCycles(const QByteArray& log)
{
    std::vector<QByteArray> cycles;
    QByteArray current;
    bool currentHasRmc = false;
    qsizetype from = 0;
    while (from < log.size()) {
        const qsizetype lf = log.indexOf('\n', from);
        const qsizetype end = lf < 0 ? log.size() : lf + 1;
        QByteArray line = log.mid(from, end - from);
        from = end;
        if (line.endsWith('\n') && !line.endsWith("\r\n"))
            line.insert(line.size() - 1, '\r');
        if (line.startsWith('#'))
            continue;
        // The first RMC closes nothing, which keeps earlier lines in its cycle.
        if (startsRmc(line) && currentHasRmc) {
            cycles.push_back(current);
            current.clear();
        }
        currentHasRmc = currentHasRmc || startsRmc(line);
        current += line;
    }
    if (!current.isEmpty())
        cycles.push_back(current);
    return cycles;
}

} // namespace gpssim
