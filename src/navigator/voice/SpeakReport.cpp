/*
 * Speaks a report or, in its place, the receive-error prompt. Both entry points first pass
 * maySpeak, which reads the player's PromptDone and counts refusals in the caller's skipCount, so
 * one counter passed to both keeps them at one pace. For a report, reportClips names the clips,
 * clipOf fetches their bytes, and playSentence joins and starts them.
 */
#include "navigator/voice/SpeakReport.h"

#include "navigator/voice/ReportClips.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/EventPump.h"
#include "settings/SettingsRecord.h"

#include <vector>

namespace voice {

namespace {

QByteArray clipOf(const WavePlayer& player, const ReportClip& clip)
{
    const WordClips& words = player.wordClips();
    switch (clip.source) {
    case ReportClip::Source::Prompt:
        return player.readClip(clip.name);
    case ReportClip::Source::UnitWord:
        return words.unit;
    case ReportClip::Source::CourseWord:
        return words.course;
    case ReportClip::Source::DegreesWord:
        return words.degrees;
    case ReportClip::Source::PositionWord:
        return words.position;
    case ReportClip::Source::CommaWord:
        return words.comma;
    }
    return {};
}

// Sound on, and the last sentence or prompt done (or waited for long enough).
bool maySpeak(WavePlayer& player, const settings::SettingsValues& settings, int& skipCount)
{
    if (settings.soundOff())
        return false;
    if (player.promptDone() == 0) {
        // With a count starting at 0, calls 1 to 19 are refused and the twentieth goes ahead as if
        // the old sound had ended.
        if (++skipCount < ReportSkipLimit)
            return false;
        player.setPromptDone(1);
        skipCount = 0;
    }
    return true;
}

void startReceiveError(WavePlayer& player, int& skipCount)
{
    // Started, not waited for: the read-outs and the cross follow the
    // receiver while the warning sounds, and the reports skip meanwhile.
    player.startPrompt(player.soundDirectory() + ReceiveErrorPrompt);
    skipCount = 0;
}

} // namespace

void speakReceiveError(WavePlayer& player, const settings::SettingsValues& settings, int& skipCount)
{
    if (maySpeak(player, settings, skipCount))
        startReceiveError(player, skipCount);
}

void speakReport(WavePlayer& player, const settings::SettingsValues& settings, const gps::FixReadouts& texts,
                 int& skipCount)
{
    if (!maySpeak(player, settings, skipCount))
        return;
    if (!hasReportPosition(texts)) {
        startReceiveError(player, skipCount);
        return;
    }
    std::vector<QByteArray> clips;
    for (const ReportClip& clip : reportClips(texts, settings))
        clips.push_back(clipOf(player, clip));
    // The clips are already collected, so a key handled here no longer changes the words of this
    // report; sound switched off here still silences it, because playSentence checks again.
    platform::pumpEvents();
    player.playSentence(clips);
    skipCount = 0;
}

} // namespace voice
