/*
 * Finds the spoken word for a speed unit code by exact string comparison, so "01" matches no row
 * and the caller ends up with an empty unit clip.
 */
#include "navigator/voice/WordClips.h"

#include <array>
#include <utility>

namespace voice {

std::optional<QString> unitWord(const QString& speedUnit)
{
    static const std::array<std::pair<QString, QString>, 3> words{{
        {QStringLiteral("1"), QStringLiteral("kmh")},
        {QStringLiteral("2"), QStringLiteral("mph")},
        {QStringLiteral("3"), QStringLiteral("kts")},
    }};
    for (const auto& [code, word] : words)
        if (code == speedUnit)
            return word;
    return std::nullopt;
}

} // namespace voice
