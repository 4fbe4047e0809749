#pragma once
// gpssim's command line, read into one value: where the fixes come from, how
// they are written and paced, where the line is linked and when it ends.
// Every option is checked here, before anything is opened.

#include "NmeaSentences.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace gpssim {

struct Options {
    enum class Source { DemoRoute, RouteFile, Log };
    Source source = Source::DemoRoute;
    QString sourceFile;      // the route file or the NMEA log
    bool printRoute = false; // print the route as a route file and stop

    double rate = 1;     // fixes a second
    double baud = 4800;  // the line's speed
    double speedup = 1;  // route seconds driven per real second
    QDateTime firstFix;  // UTC time of the first fix
    bool gga = false;    // $GPGGA before each $GPRMC
    bool gsa = false;    // $GPGSA before each $GPRMC
    SentenceStyle style; // talker, decimals, padding
    bool loop = false;   // start again at the end of the route or log

    QString prefix;         // the installation folder of the COM link
    std::optional<int> com; // link as <prefix>/dosdevices/comN
    bool gpsd = false;      // a gpsd reads the line; COMn names that gpsd

    std::optional<long long> fixes; // end after so many fixes
    std::optional<double> duration; // end after so many seconds
    bool wait = false;              // start sending when a program opens the port
    bool unpaced = false;           // each fix as soon as the reader has room for it
};

// The options of a command line (the program's name first); --help, and an
// option that gpssim does not know, print the usage and end the program.
// Nothing, with the reason in error, for a wrong value or combination.
// now: the first fix's time unless --start gives one.
std::optional<Options> readOptions(const QStringList& arguments, const QDateTime& now, QString* error);

} // namespace gpssim
