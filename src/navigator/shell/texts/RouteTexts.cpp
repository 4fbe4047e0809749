/*
 * Supplies the fixed texts of route mode, Dutch first and English second. The wordings are
 * constants that hold both languages, so the choice is left to the code that shows them, while the
 * message functions take the language and return a finished box. Nothing here keeps state or shows
 * anything itself.
 */
#include "navigator/shell/texts/RouteTexts.h"

#include "navigator/shell/texts/ShellTexts.h"

namespace shell {

using namespace Qt::StringLiterals;

namespace status {
const text::Wording RouteShow{u" ROUTE-VERTONING "_s, u" PLAY DRIVEN ROUTE"_s};
const text::Wording SelectTrackFile{u" KIES TRACK-BESTAND"_s, u" SELECT TRACK-FILE"_s};
const text::Wording ShowDrivenRoute{u" ROUTE-VERTONING"_s, u" SHOW DRIVEN ROUTE"_s};
const text::Wording RoutePlayReady{u" ROUTE-PLAY GEREED "_s, u" ROUTE-PLAY READY "_s};
// The progress goes in for %1 and the last % stays as the percent sign, so 40 gives " READING
// TRACK-FILE 40%".
const text::Wording ReadingTrackFile{u" TRACK-BESTAND LEZEN %1%"_s, u" READING TRACK-FILE %1%"_s};
const text::Wording SearchingRoute{u" ROUTE ZOEKEN %1%"_s, u" SEARCHING ROUTE %1%"_s};
} // namespace status

const text::Wording PaceToolTip{u"Afspeeltempo: maal de werkelijke tijd"_s,
                                u"Play-back pace: times real time"_s};
const text::Wording TrackDialogTitle{u"Track-bestand kiezen"_s, u"Choose a track file"_s};

QString pointIntervalStatus(int interval)
{
    // Zero has a text of its own; other numbers go in as they stand, so 5 gives " TOON OM DE 5
    // PTN.".
    if (interval == 0)
        return u" TOON ELK ROUTEPUNT"_s;
    return u" TOON OM DE "_s + QString::number(interval) + u" PTN."_s;
}

text::MessageText trackFileMissingMessage(const QString& language)
{
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"BESTAND NIET GEVONDEN!"_s, u""_s,
                 u"U moet een geldige bestandsnaam"_s, u"invullen of aanklikken."_s, u""_s,
                 u"Probeer het opnieuw!"_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"NO FILE FOUND!"_s, u""_s, u"You must enter or select a"_s,
             u"valid track file."_s, u""_s, u"Please try again!"_s}};
}

text::MessageText gpxUnreadableMessage(const QString& language, qint64 line, const QString& reason)
{
    const QString where = QString::number(line);
    // The line number goes in through arg, but the reason is joined on with +, so a percent sign
    // in the system's words cannot be taken for a place marker.
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"GPX-BESTAND ONLEESBAAR!"_s, u""_s,
                 u"Fout in regel %1 van het bestand;"_s.arg(where), u"er wordt niets van getoond."_s, u""_s,
                 u"Melding van het systeem: "_s + reason}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"GPX FILE CANNOT BE READ!"_s, u""_s,
             u"Error in line %1 of the file;"_s.arg(where), u"nothing of it is shown."_s, u""_s,
             u"System message: "_s + reason}};
}

} // namespace shell
