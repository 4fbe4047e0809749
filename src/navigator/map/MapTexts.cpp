/*
 * Holds the fixed wording of the map commands and builds their warning boxes. Each message
 * function takes the language, asks isDutch once and returns a box title with a list of text
 * lines; a language that isDutch does not accept gets the English text. Nothing is kept between
 * calls.
 */
#include "navigator/map/MapTexts.h"

namespace map {

using namespace Qt::StringLiterals;
using shell::isDutch;
using shell::MessageText;

namespace status {
// Dutch comes first in each pair, English second. The extern declarations in the header give these
// const objects external linkage; without that include they would be private to this file and
// other files could not link to them.
const shell::Wording SelectBitmap{u"SELECTEER BITMAP"_s, u"SELECT A BITMAP"_s};
const shell::Wording ShowPlaceXY{u"TOON PLAATS MET X/Y COORD."_s, u"SHOW PLACE WITH X/Y COORD."_s};
const shell::Wording ShowPlaceLatLon{u"LATIDUDE/LONGITUDE"_s, u"LATIDUDE/LONGITUDE"_s};
// One plain string for both languages, so it needs no choice by language.
const QString OutOfRange = u" OUT OF RANGE!!"_s;
} // namespace status

MessageText noCornerFileMessage(const QString& language)
{
    if (isDutch(language))
        return {shell::BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Geen bijbehorende file met "_s, u"hoek-coordinaten gevonden!"_s,
                 u""_s, u"Maak een 'DES' of 'DBM' file aan!"_s, u"Zie de Gebruiksaanwijzing."_s, u""_s}};
    // Both languages give eight entries, so the box has as many lines in either one.
    return {shell::BoxTitle,
            {u"WARNING!"_s, u""_s, u"No matching file found with"_s, u"corner-coordinates!"_s, u""_s,
             u"Please create a 'DES' or 'DBM' file "_s, u"for this Bitmap (see Userguide)."_s, u""_s}};
}

MessageText bitmapMissingMessage(const QString& language)
{
    // The function gets only the language, so the text cannot name the map that was not found.
    if (isDutch(language))
        return {shell::BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Kaart niet gevonden, ondanks dat"_s,
                 u"naam wel vermeld in de database!"_s, u""_s, u"Laad opnieuw de database door op"_s,
                 u"de AUTO knop te drukken"_s, u""_s}};
    return {shell::BoxTitle,
            {u"WARNING!"_s, u""_s, u"Map not found, although its name"_s, u"is included in the database!"_s,
             u""_s, u"Please re-load the database"_s, u"by pressing the AUTO button."_s, u""_s}};
}

MessageText loadMapFirstMessage(const QString& language)
{
    // Eight entries again in both languages; keep the lists level when a text is changed.
    if (isDutch(language))
        return {shell::BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"U moet eerst een kaart laden! "_s,
                 u"(Het radarscherm verdwijnt dan)"_s, u""_s, u"Gebruik de LAAD funktie of"_s,
                 u"druk op de ZOEK knop."_s, u""_s}};
    return {shell::BoxTitle,
            {u"WARNING!"_s, u""_s, u"You must first load a map!"_s, u"(the radar will then disappear)"_s,
             u""_s, u"(Please use the LOAD function"_s, u"or press the FIND button."_s, u""_s}};
}

MessageText noXYMessage(const QString& language)
{
    // The limits are given in words because no bitmap size is passed in; nothing is checked here.
    if (isDutch(language))
        return {shell::BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"U heeft geen X en/of Y waarde ingevuld!"_s, u""_s,
                 u"X moet liggen tussen 0 en aantal X-pixels"_s, u"van de bitmap."_s,
                 u"Y moet liggen tussen 0 en aantal Y-pixels"_s, u"van de bitmap."_s, u""_s}};
    return {shell::BoxTitle,
            {u"WARNING!"_s, u""_s, u"You have not entered any X or Y values!"_s, u""_s,
             u"X should be between 0 and number of X-pixels"_s, u"of the bitmap."_s,
             u"Y should be between 0 and number of Y-pixels"_s, u"of the bitmap."_s, u""_s}};
}

MessageText noLatLonMessage(const QString& language)
{
    // The shortest of the messages, with six entries in both languages.
    if (isDutch(language))
        return {shell::BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"U heeft geen Lengte- "_s, u"en/of breedtegraad ingevuld!"_s,
                 u"(Gebruik decimale graden.)"_s, u""_s}};
    return {shell::BoxTitle,
            {u"WARNING!"_s, u""_s, u"You have not entered any Latitude"_s, u"or Longitude values! "_s,
             u"(Please use decimal notation)"_s, u""_s}};
}

} // namespace map
