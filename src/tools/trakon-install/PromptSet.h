#pragma once
// The prompt set: every prompt file that the navigator and the settings
// program play, by file name, with what it says in Dutch (recorded into
// TRAKON\GELUID) and in English (TRAKON\SOUND). Both folders hold the same
// names. The wording is what the speech synthesizer reads aloud, so numbers
// are written as digits and the voice says them in its own language.

#include <QString>
#include <vector>

namespace install {

struct PromptWording {
    QString file;    // "Welkom5.WAV"
    QString dutch;   // "Welkom bij de navigator"
    QString english; // "Welcome to the navigator"
};

// The whole set, each file once, in a fixed order.
const std::vector<PromptWording>& promptSet();

} // namespace install
