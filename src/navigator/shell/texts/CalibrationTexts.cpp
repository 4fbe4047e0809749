/*
 * Makes the message boxes of a calibration, from the first instruction to the result or a warning.
 * The wording is Dutch where isDutch says so and English otherwise; the result lines come
 * ready-made from calibrationResultLines. The functions keep no state and show nothing themselves,
 * so the order of the boxes lies with the caller.
 */
#include "navigator/shell/texts/CalibrationTexts.h"

namespace shell {

using namespace map;

using namespace Qt::StringLiterals;

namespace calibration {
// Written with a comma, as the first instruction demands. The extern declarations in the header
// let other sources use these constants; a const at namespace scope without one is local to its
// own source.
const QString ExampleLatitude = u"52,7895"_s;
const QString ExampleLongitude = u"15,8962"_s;
} // namespace calibration

MessageText firstInstructionMessage(const QString& language)
{
    // The text says that the examples have now appeared in the entry fields, so the caller has to
    // put ExampleLatitude and ExampleLongitude there by the time this box is shown.
    if (isDutch(language))
        return {BoxTitle,
                {u"INSTRUCTIE (1)"_s, u""_s, u"Type eerst de kaarttitel in (gele tekstveld)!"_s, u""_s,
                 u"Voer dan de Latitude en Longitude coordinaten"_s,
                 u"van een bekend punt op de kaart in.  "_s, u""_s,
                 u"Gebruik decimale notatie, conform het voorbeeld"_s,
                 u"dat nu is verschenen in de invoerveldjes. "_s, u""_s,
                 u"Gebruik altijd een komma en geen decimale punt. "_s, u""_s,
                 u"Ga dan met de muis naar dit punt op de kaart"_s,
                 u"en klik dit aan met de linker muisknop."_s}};
    return {BoxTitle,
            {u"INSTRUCTION (1)"_s, u"First typ the Map name (in field with yellow text)."_s, u""_s, u""_s,
             u"Then please enter Latitude and Longitude coordinates "_s, u"of a known point on the map"_s,
             u""_s, u"Always use decimal notation like in the"_s,
             u"examples that have now appeared in the entry fields."_s, u""_s,
             u"Please use comma's and not decimal dots."_s, u""_s,
             u"Then point with the mouse to this point on the map"_s,
             u"and click with the left mouse button."_s}};
}

MessageText secondInstructionMessage(const QString& language)
{
    // Asks just for another point. That it must differ from the first in column, row, latitude and
    // longitude is told afterwards, by calibrationRefusedMessage.
    if (isDutch(language))
        return {BoxTitle,
                {u"INSTRUCTIE (2)"_s, u""_s, u"Voer de Latitude en Longitude coordinaten"_s,
                 u"van een tweede (ander) bekend punt op de kaart in.  "_s, u""_s,
                 u"Ga weer met de muis naar dit punt op de kaart"_s,
                 u"en klik dit aan met de linker muisknop."_s}};
    return {BoxTitle,
            {u"INSTRUCTION (2)"_s, u""_s, u"Please enter Latitude and Longitude coordinates "_s,
             u"of a second (other) known point on the map"_s, u""_s,
             u"Again point with the mouse to this point on the map"_s,
             u"and click with the left mouse button."_s}};
}

MessageText calibrationResultMessage(const Calibration& calibration, const QString& language)
{
    // Adds just the title, so a change to the wording of the result belongs in
    // calibrationResultLines.
    return {BoxTitle, calibrationResultLines(calibration, language)};
}

MessageText calibrationRefusedMessage(CalibrationRefusal refusal, const QString& language)
{
    const bool dutch = isDutch(language);
    // With no default here, a compiler can warn when a new refusal lacks a case; until it has one,
    // it gets the text after the switch.
    switch (refusal) {
    // One text serves both cases: points clicked at X 120 and 120 lie straight above each other,
    // points with equal Y straight beside.
    case CalibrationRefusal::SameColumnOrRow:
        if (dutch)
            return {BoxTitle,
                    {u"WAARSCHUWING"_s, u""_s, u"De twee punten liggen recht boven of"_s,
                     u"recht naast elkaar op de kaart!"_s, u""_s, u"Kies twee punten die zowel horizontaal"_s,
                     u"als verticaal uit elkaar liggen."_s, u"De calibratie begint opnieuw."_s, u""_s}};
        return {BoxTitle,
                {u"WARNING!"_s, u""_s, u"The two points lie straight above or"_s,
                 u"straight beside each other on the map!"_s, u""_s,
                 u"Please choose two points that lie apart"_s, u"both horizontally and vertically."_s,
                 u"The calibration starts again."_s, u""_s}};
    // Here the typed coordinates clash, not the clicks: two points at latitude 52,5 belong here
    // even when their longitudes differ.
    case CalibrationRefusal::SamePosition:
        if (dutch)
            return {BoxTitle,
                    {u"WAARSCHUWING"_s, u""_s, u"De twee punten hebben dezelfde Latitude"_s,
                     u"of dezelfde Longitude!"_s, u""_s, u"Voer voor het tweede punt andere"_s,
                     u"coordinaten in dan voor het eerste."_s, u"De calibratie begint opnieuw."_s, u""_s}};
        return {BoxTitle,
                {u"WARNING!"_s, u""_s, u"The two points have the same Latitude"_s,
                 u"or the same Longitude!"_s, u""_s, u"Please enter other coordinates for the"_s,
                 u"second point than for the first."_s, u"The calibration starts again."_s, u""_s}};
    case CalibrationRefusal::CannotBeWritten:
        // Goes on to the text after the switch, which announces no new start but says that no file
        // was written.
        break;
    }
    if (dutch)
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Deze kaart kan niet gecalibreerd worden!"_s, u""_s,
                 u"Een rand van de kaart zou over de evenaar"_s,
                 u"of de nulmeridiaan heen liggen, of buiten"_s, u"het bereik van de graden. Dat kan een"_s,
                 u"hoek-coordinaten file niet bevatten."_s, u""_s, u"Er is geen file geschreven."_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"This map cannot be calibrated!"_s, u""_s,
             u"An edge of the map would lie across the equator"_s,
             u"or the zero meridian, or beyond the range of"_s, u"degrees, which a corner-coordinates file"_s,
             u"cannot hold."_s, u""_s, u"No file has been written."_s, u""_s}};
}

MessageText cornerFileNotWrittenMessage(const QString& path, const QString& reason, const QString& language)
{
    // Path and reason go in as handed over, each as a line of its own. The reason is not
    // translated here, so the caller must word it in the same language.
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"De hoek-coordinaten file kon niet"_s, u"worden geschreven:"_s,
                 u""_s, path, reason, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"The corner-coordinates file could not"_s, u"be written:"_s, u""_s, path,
             reason, u""_s}};
}

} // namespace shell
