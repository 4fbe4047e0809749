#pragma once
// A recorded NMEA log replayed as it stands: its lines keep their bytes and
// line ends, only comment lines (starting with "#") are left out. The lines
// are grouped into reporting cycles, one for each RMC sentence, so that a
// replay sends one cycle a fix.

#include <QByteArray>
#include <vector>

namespace gpssim {

// The cycles of a log. A cycle starts at each line that begins with an RMC
// sentence of any talker ("$GPRMC,", "$GNRMC,", ...) and holds the lines up
// to the next one; lines before the first RMC go with the first cycle. A
// log without RMC is one cycle.
std::vector<QByteArray> logCycles(const QByteArray& log);

} // namespace gpssim
