#pragma once
// What the navigator and the settings program rely on of each other beyond
// the settings record: the settings window's caption, by which the navigator
// knows that the settings program is open, and the sound directory of the
// prompt set that both programs play from.

#include "text/Language.h"

#include <QString>
#include <array>

namespace settings {

// "KVL NAVIGATOR - INSTELLINGEN" / "KVL NAVIGATOR - SETTINGS".
QString settingsWindowCaption(text::Language language);
// The caption in both languages, Dutch first.
std::array<QString, 2> settingsWindowCaptions();

// The prompt set's folder under TRAKON: "GELUID" (Dutch) or "SOUND".
QString soundFolder(text::Language language);
// "C:\TRAKON\GELUID\" for drive 'C' and Dutch.
QString soundDirectory(QChar drive, text::Language language);

} // namespace settings
