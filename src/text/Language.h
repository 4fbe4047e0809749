#pragma once
// The Language setting: "0" is Dutch, every other value English (also none
// at all: what the programs speak until the settings record has been read).

#include <QString>

namespace text {

enum class Language { Dutch, English };

Language languageOf(const QString& languageField);
bool isDutch(const QString& languageField);

} // namespace text
