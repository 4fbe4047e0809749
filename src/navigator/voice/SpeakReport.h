#pragma once
// SpeakReport: the spoken navigation report of one navigation cycle, read
// from the read-out texts. It speaks only when sound is on and the previous
// sentence has ended (or 20 cycles have been skipped waiting for it), and
// does not wait for the sentence it starts.

#include "navigator/gps/FixReadouts.h"

namespace settings {
struct SettingsValues;
}

namespace voice {

class WavePlayer;

// Cycles skipped while a sentence plays before the next report starts anyway.
inline constexpr int ReportSkipLimit = 20;

// skipCount: ReportSkipCount, the cycles skipped in a row.
void speakReport(WavePlayer& player, const settings::SettingsValues& settings, const gps::FixReadouts& texts,
                 int& skipCount);

// The receive-error prompt ("no usable position received") in place of a
// report, at the report's pace: for a fix without a position, and for each
// cycle in which the receiver gives none at all.
void speakReceiveError(WavePlayer& player, const settings::SettingsValues& settings, int& skipCount);

} // namespace voice
