#pragma once
// The five word clips held in memory between spoken reports: the speed unit
// word and the words course, degrees, position and comma.

#include <QByteArray>
#include <QString>
#include <optional>

namespace voice {

struct WordClips {
    QByteArray unit;     // kmh, mph or kts
    QByteArray course;   // "Koers"
    QByteArray degrees;  // "Graden"
    QByteArray position; // "Positie"
    QByteArray comma;    // "Komma"
};

// Prompt names (without ".WAV") of the fixed words.
inline const QString CourseWord = QStringLiteral("Koers");
inline const QString DegreesWord = QStringLiteral("Graden");
inline const QString PositionWord = QStringLiteral("Positie");
inline const QString CommaWord = QStringLiteral("Komma");

// The unit word of a SpeedUnit code: "kmh" for "1", "mph" for "2", "kts"
// for "3"; nothing for any other code.
std::optional<QString> unitWord(const QString& speedUnit);

} // namespace voice
