#pragma once
// The settings window's texts in its two languages.

#include "text/Language.h"

#include <QString>
#include <QStringList>
#include <span>

namespace kelvaro {

using text::Language;
using text::languageOf;

// One of two wordings by language.
QString pick(Language language, const char* dutch, const char* english);

// A widget's caption in both languages.
struct LanguageText {
    const char* widget; // object name
    const char* dutch;
    const char* english;
};

// Every caption that changes with the language, the window's own excepted.
std::span<const LanguageText> languageTexts();

// The five tab texts of TabStrip1, without accelerator marks.
QStringList tabTexts(Language language);

// The close box's question, one entry a line.
QStringList closeQuestion(Language language);

// The box shown when neither C: nor D: holds the settings record file.
inline constexpr const char* InstallationMessageTitle = "TRAKON";
QStringList installationMessage();

// The box at start when fields of the record at path held no valid value
// and got their defaults: fields as "BaudRate = 4800", one a line.
QStringList repairedRecordMessage(Language language, const QString& path, const QStringList& fields);

} // namespace kelvaro
