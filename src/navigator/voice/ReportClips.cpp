/*
 * Turns the read-out texts into an ordered list of clips: speed first, then course and compass
 * point, then position. Digits are cut out by character position, so the speed and course texts
 * are expected to be three characters wide with leading zeros. reportClips does not check for a
 * usable position itself; a caller has to ask hasReportPosition first.
 */
#include "navigator/voice/ReportClips.h"

#include "settings/SettingsRecord.h"
#include "text/Hemisphere.h"
#include "text/TextRules.h"

namespace voice {

namespace {

using Source = ReportClip::Source;

constexpr double HundredsFrom = 100;
constexpr double TooFastAbove = 150;
constexpr int DecimalsSpoken = 6; // positions from the comma on, the comma never a digit
constexpr int CommaSearchWidth = 5;

const QString StandingStill = QStringLiteral("000");
const QString CompassLetters = QStringLiteral("NOZW");

bool on(const QString& flag)
{
    return flag == u'1';
}

ReportClip prompt(const QString& name)
{
    return {Source::Prompt, name};
}

// The spoken letter of a hemisphere read-out: its Dutch letter; nothing for
// any other letter.
void addHemisphere(std::vector<ReportClip>& clips, const QString& readout, QStringView allowed)
{
    // An empty read-out gives a null character, which is in neither allowed set, so nothing is
    // spoken.
    const QChar first = readout.isEmpty() ? QChar() : readout[0];
    if (!allowed.contains(first))
        return;
    if (const QChar spoken = text::dutchLetter(first); !spoken.isNull())
        clips.push_back(prompt(QString(spoken)));
}

// The whole degrees, a comma and up to five decimals of a coordinate text.
void addCoordinate(std::vector<ReportClip>& clips, const QString& coordinate, bool degreesWord)
{
    clips.push_back(prompt(QString::number(qint64(text::intOf(text::leadingNumber(coordinate))))));
    clips.push_back({Source::CommaWord, {}});
    const qsizetype comma = text::left(coordinate, CommaSearchWidth).indexOf(u',');
    // text::mid counts from 1, so from + 1 is the comma itself: "52,12345" has it at index 2, and
    // six characters from position 3 give the digits 1 2 3 4 5. With no comma in the first five
    // characters, reading starts at the sixth.
    const qsizetype from = comma < 0 ? CommaSearchWidth : comma; // 0-based
    for (const QChar c : text::mid(coordinate, int(from) + 1, DecimalsSpoken))
        if (c >= u'0' && c <= u'9')
            clips.push_back(prompt(QString(c)));
    if (degreesWord)
        clips.push_back({Source::DegreesWord, {}});
}

} // namespace

bool hasReportPosition(const gps::FixReadouts& texts)
{
    // Text that is no number counts as 0, and one zero coordinate is enough to refuse the
    // position.
    for (const QString* coordinate : {&texts.Latid, &texts.Longi})
        if (text::toNumber(*coordinate).value_or(0) == 0)
            return false;
    return true;
}

std::vector<ReportClip> reportClips(const gps::FixReadouts& texts, const settings::SettingsValues& settings)
{
    std::vector<ReportClip> clips;
    const QString& s = texts.Speed;
    const double speed = text::leadingNumber(s);
    // Exactly 150 is still spoken as a speed; above it the warning takes the number's place, even
    // with SpeakSpeed off.
    const bool tooFast = on(settings.SpeakWarning) && speed > TooFastAbove;
    const bool moving = s != StandingStill;

    // Items 1 to 3: the speed.
    if (on(settings.SpeakSpeed) && speed >= HundredsFrom && !tooFast)
        clips.push_back(prompt(text::left(s, 1) + QStringLiteral("00")));
    if (tooFast) {
        clips.push_back(prompt(TooFastPrompt));
    } else if (!moving && on(settings.SpeakSpeed)) {
        clips.push_back(prompt(StandingStillPrompt));
    } else if (on(settings.SpeakSpeed)) {
        // Characters 2 and 3: "123" is spoken as "100" and "23", while "085" gives only "85".
        clips.push_back(prompt(text::mid(s, 2, 2)));
        if (on(settings.SpeakSpeedUnitWord))
            clips.push_back({Source::UnitWord, {}});
    }

    // Items 4 to 9: the course, left out while standing still.
    if (moving && on(settings.SpeakHeading)) {
        clips.push_back({Source::CourseWord, {}});
        const QChar hundreds = texts.Koers.isEmpty() ? QChar() : texts.Koers[0];
        // A leading 0 adds no clip: "045" gives just "45", "270" gives "200" and "70".
        if (hundreds >= u'1' && hundreds <= u'9')
            clips.push_back(prompt(hundreds + QStringLiteral("00")));
        clips.push_back(prompt(text::mid(texts.Koers, 2, 2)));
        if (on(settings.SpeakDegreesWord))
            clips.push_back({Source::DegreesWord, {}});
    }
    // Each letter is its own clip, so "NO" gives two; characters outside NOZW add nothing.
    if (moving && on(settings.SpeakCompassPoint))
        for (const QChar c : text::left(texts.Windr, 2))
            if (CompassLetters.contains(c))
                clips.push_back(prompt(QString(c)));

    // Items 10 to 20: the position.
    if (on(settings.SpeakPosition)) {
        if (on(settings.SpeakPositionWord))
            clips.push_back({Source::PositionWord, {}});
        addCoordinate(clips, texts.Latid, on(settings.SpeakDegreesWord));
        addHemisphere(clips, texts.NSText, u"NSZ");
        addCoordinate(clips, texts.Longi, on(settings.SpeakDegreesWord));
        addHemisphere(clips, texts.EWText, u"EOW");
    }
    return clips;
}

} // namespace voice
