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

} // namespace voice
