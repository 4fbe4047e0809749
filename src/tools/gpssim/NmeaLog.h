#pragma once
// A recorded NMEA log replayed as a receiver sent it: its lines keep their
// bytes, only comment lines (starting with "#") are left out, and a line
// stored with a bare LF goes out with CR LF, the line end of NMEA 0183 (many
// logs were saved with the CR stripped). The lines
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
