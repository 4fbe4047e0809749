#pragma once
// Records spoken texts as prompt sound: the espeak-ng synthesizer speaks
// each text in its voice, the leading and trailing silence is cut, the level
// is brought to just below full scale, and sox converts the whole batch to
// 8-bit unsigned mono at 11025 samples a second. A text that would last
// longer than the limit is spoken again faster until it fits.
//
// The synthesizer runs in this process: starting a synthesizer program for
// each of a thousand prompts costs far more than the speech itself.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace install {

struct SpeechText {
    QString voice; // "nl" or "en"
    QString text;
};

// The longest recording in seconds: a sentence clip keeps about 1.8 s of a
// prompt file, and a prompt must fit whole.
inline constexpr double LongestPromptSeconds = 1.8;

// The sound bytes (8-bit unsigned, 11025 a second, an even count) of each
// text, in the given order. Nothing, with the reason in error, when the
// synthesizer or sox fails or a text cannot be made short enough.
std::optional<std::vector<QByteArray>> recordSpeech(const std::vector<SpeechText>& texts, QString* error);

} // namespace install
