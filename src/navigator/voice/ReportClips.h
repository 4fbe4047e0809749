#pragma once
// The clip list of a spoken navigation report, read from the read-out texts
// as the window shows them: speed, course, compass point and position in
// the twenty items of the report, in order. Pure: texts and switches in,
// clip names out; items that are not spoken add nothing.

#include "navigator/gps/FixReadouts.h"

#include <QString>
#include <vector>

namespace settings {
struct SettingsValues;
}

namespace voice {

struct ReportClip {
    enum class Source {
        Prompt,   // ReadClip(name): a number, a letter, "Tehard", "Stilstan"
        UnitWord, // the word clips held in memory
        CourseWord,
        DegreesWord,
        PositionWord,
        CommaWord,
    };
    Source source = Source::Prompt;
    QString name; // the prompt name without ".WAV"; empty for the words
    bool operator==(const ReportClip&) const = default;
};

// The prompt spoken instead of a report when there is no usable position.
inline const QString ReceiveErrorPrompt = QStringLiteral("RXfout1.WAV");
inline const QString TooFastPrompt = QStringLiteral("Tehard");
inline const QString StandingStillPrompt = QStringLiteral("Stilstan");

// Is there a position to speak: Latid and Longi read as non-zero numbers.
bool hasReportPosition(const gps::FixReadouts& texts);

// The clips of the report, in speaking order. The switches are the
// settings' speech fields, "1" meaning on.
std::vector<ReportClip> reportClips(const gps::FixReadouts& texts, const settings::SettingsValues& settings);

} // namespace voice
