#pragma once
// The five word clips held in memory between spoken reports: the speed unit
// word and the words course, degrees, position and comma.

#include <QByteArray>
#include <QString>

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

} // namespace voice
