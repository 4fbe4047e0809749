#pragma once
// The fix as the main window shows it: texts, not numbers, named after
// their read-out boxes. The decoder writes them, the map step and the
// spoken report read them back.

#include <QString>

namespace gps {

struct FixReadouts {
    QString Tijds;  // time "H:mm:ss", local by GmtOffset
    QString Datum;  // date "dd-mm-19yy"
    QString Latid;  // degrees without sign, decimal comma, at least 8 characters
    QString Longi;  // as Latid
    QString NSText; // "N" or "S"
    QString EWText; // "E" or "W"
    QString Speed;  // in the unit of Smode, at least three digits
    QString Smode;  // "kmh", "mph" or "kts"
    QString Koers;  // course in whole degrees, three digits
    QString Windr;  // compass text of the course
    bool operator==(const FixReadouts&) const = default;
};

} // namespace gps
