/*
 * Keeps the strings both programs must agree on in one place; they depend on the language alone,
 * apart from the drive letter, and any language but Dutch gives the English form.
 */
#include "settings/ProgramContract.h"

namespace settings {

using text::Language;

QString settingsWindowCaption(Language language)
{
    return language == Language::Dutch ? QStringLiteral("KVL NAVIGATOR - INSTELLINGEN")
                                       : QStringLiteral("KVL NAVIGATOR - SETTINGS");
}

std::array<QString, 2> settingsWindowCaptions()
{
    return {settingsWindowCaption(Language::Dutch), settingsWindowCaption(Language::English)};
}

QString soundFolder(Language language)
{
    return language == Language::Dutch ? QStringLiteral("GELUID") : QStringLiteral("SOUND");
}

// The trailing backslash lets a clip's file name be appended directly.
QString soundDirectory(QChar drive, Language language)
{
    return QString(drive) + QStringLiteral(":\\TRAKON\\") + soundFolder(language) + u'\\';
}

} // namespace settings
