/*
 * Holds the wordings for loading a map, for showing a place on it and for faults in its bitmap or
 * corner file. A fault is first turned into a short reason in the chosen language, then set with
 * the file's path into a warning box. For corner files the reason has a function of its own,
 * cornerFaultText, because the log of skipped files uses it as well; for bitmaps both stages lie
 * in one function.
 */
#include "navigator/shell/texts/MapTexts.h"

namespace shell {

using namespace map;

using namespace Qt::StringLiterals;

namespace status {
// Each Wording takes the Dutch text first and the English second; swapped, they would show users
// the other language.
const Wording SelectBitmap{u"SELECTEER BITMAP"_s, u"SELECT A BITMAP"_s};
const Wording ShowPlaceXY{u"TOON PLAATS MET X/Y COORD."_s, u"SHOW PLACE WITH X/Y COORD."_s};
const Wording ShowPlaceLatLon{u"LATIDUDE/LONGITUDE"_s, u"LATIDUDE/LONGITUDE"_s};
const QString OutOfRange = u" OUT OF RANGE!!"_s;
const Wording OffMapNoDatabase{u" BUITEN DEZE KAART, GEEN KAARTDATABASE GEVONDEN "_s,
                               u" OFF THIS MAP, NO MAP DATABASE FOUND "_s};
} // namespace status

const Wording LoadMapDialogTitle{u"Kaart laden"_s, u"Load map"_s};
QString bitmapFileTroubleStatus(BitmapFileTrouble trouble, const QString& language)
{
    static const Wording cutOff{u"BITMAP INGEKORT: LAAD OPNIEUW"_s, u"BITMAP CUT OFF: LOAD AGAIN"_s};
    static const Wording changed{u"BITMAP GEWIJZIGD: LAAD OPNIEUW"_s, u"BITMAP CHANGED: LOAD AGAIN"_s};
    // A trouble other than CutOff is told as a change, so a new kind added to the enum would
    // silently get that text.
    return (trouble == BitmapFileTrouble::CutOff ? cutOff : changed).in(language);
}

MessageText noCornerFileMessage(const QString& language)
{
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Geen bijbehorende file met "_s, u"hoek-coordinaten gevonden!"_s,
                 u""_s, u"Maak een 'DES' of 'DBM' file aan!"_s, u"Zie de Gebruiksaanwijzing."_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"No matching file found with"_s, u"corner-coordinates!"_s, u""_s,
             u"Please create a 'DES' or 'DBM' file "_s, u"for this Bitmap (see Userguide)."_s, u""_s}};
}

namespace {

// A coordinate text as the message shows it: printable, and short even
// when the line was binary noise.
QString shownText(const QString& text)
{
    constexpr int Longest = 20;
    QString shown;
    // Control characters such as tabs become "?", one for one, so the length stays the same.
    for (QChar c : text.left(Longest))
        shown += c.isPrint() ? c : u'?';
    // The test looks at the whole text, not at the shortened one: 25 characters give the first 20
    // and "...", exactly 20 stay as they are.
    return text.size() > Longest ? shown + u"..."_s : shown;
}

} // namespace

QString cornerFaultText(const std::optional<CornerFault>& fault, const QString& language)
{
    using Kind = CornerFault::Kind;
    const bool dutch = isDutch(language);
    // Must come first: the lines below read through fault, which is empty when the file could not
    // be read.
    if (!fault)
        return dutch ? u"het bestand kan niet worden gelezen"_s : u"the file cannot be read"_s;
    // The number is filled in before text from the file is joined on. That text never goes through
    // arg, where a "%1" in it would be taken as a place to fill.
    const QString line = (dutch ? u"regel %1: "_s : u"line %1: "_s).arg(fault->line);
    // The edges follow from both lines together, so faults between them name this fixed pair
    // instead of fault->line.
    const QString frame = dutch ? u"regels 4 en 5: "_s : u"lines 4 and 5: "_s;
    const QString quoted = u'"' + shownText(fault->text) + u'"';
    switch (fault->kind) {
    case Kind::MissingLine:
        // Here the number is part of the sentence, so the prefix in line is left out; there is no
        // text to quote.
        return (dutch ? u"regel %1 ontbreekt"_s : u"line %1 is missing"_s).arg(fault->line);
    case Kind::NoLatitude:
        return line + (dutch ? u"geen breedtegraad met N of S"_s : u"no latitude ending in N or S"_s);
    case Kind::NoLongitude:
        return line + (dutch ? u"geen lengtegraad met E of W"_s : u"no longitude ending in E or W"_s);
    case Kind::NotDigits:
        return line + quoted +
               (dutch ? u" is geen graden en minuten in cijfers"_s
                      : u" is not degrees and minutes in digits"_s);
    case Kind::LatitudeAbove90:
        return line + quoted + (dutch ? u" is meer dan 90 graden"_s : u" is more than 90 degrees"_s);
    case Kind::LongitudeAbove180:
        return line + quoted + (dutch ? u" is meer dan 180 graden"_s : u" is more than 180 degrees"_s);
    case Kind::MinutesAbove59:
        return line + quoted + (dutch ? u" heeft 60 minuten of meer"_s : u" has 60 minutes or more"_s);
    case Kind::TopNotAboveBottom:
        return frame + (dutch ? u"de bovenrand ligt niet ten noorden van de onderrand"_s
                              : u"the top edge is not north of the bottom edge"_s);
    case Kind::RightNotEastOfLeft:
        return frame + (dutch ? u"de rechterrand ligt niet ten oosten van de linkerrand"_s
                              : u"the right edge is not east of the left edge"_s);
    case Kind::BeyondTheGlobe:
        return frame + (dutch ? u"de randen liggen voorbij 90 graden breedte of 180 graden lengte"_s
                              : u"the edges lie beyond 90 degrees latitude or 180 longitude"_s);
    }
    // Reached by a kind the switch does not list, whose reason is then empty. With no default
    // above, compilers can warn about such a kind.
    return {};
}

MessageText unusableCornerFileMessage(const QString& path, const std::optional<CornerFault>& fault,
                                      const QString& language)
{
    // An empty fault is passed on as it is: cornerFaultText words it as a file that cannot be
    // read.
    const QString why = cornerFaultText(fault, language);
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Het bestand met hoek-coordinaten is onbruikbaar:"_s, path, why,
                 u""_s, u"Op deze kaart wordt geen positie getoond"_s, u"tot dat bestand is verbeterd."_s,
                 u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"The corner-coordinates file cannot be used:"_s, path, why, u""_s,
             u"No position is shown on this map"_s, u"until that file is corrected."_s, u""_s}};
}

MessageText bitmapMissingMessage(const QString& language)
{
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Kaart niet gevonden, ondanks dat"_s,
                 u"naam wel vermeld in de database!"_s, u""_s, u"Laad opnieuw de database door op"_s,
                 u"de AUTO knop te drukken"_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"Map not found, although its name"_s, u"is included in the database!"_s,
             u""_s, u"Please re-load the database"_s, u"by pressing the AUTO button."_s, u""_s}};
}

MessageText unusableBitmapMessage(const QString& path, const BmpFault& fault, const QString& language)
{
    using Kind = BmpFault::Kind;
    const bool dutch = isDutch(language);
    // What first and second mean depends on the kind: the two sides in pixels for BadSize,
    // TooLarge and OutOfMemory, but a header length, planes, or bits and compression for others.
    // So size is used just by those three; 1200 and 800 give "1200 x 800".
    const QString size = u"%1 x %2"_s.arg(fault.first).arg(fault.second);
    QString why;
    // The cases end in break because the box is put together after the switch; a kind without a
    // case would leave why empty.
    switch (fault.kind) {
    case Kind::Empty:
        why = dutch ? u"het bestand is leeg"_s : u"the file is empty"_s;
        break;
    case Kind::NotABitmap:
        why = dutch ? u"het is geen bitmap (BMP)"_s : u"it is not a bitmap (BMP)"_s;
        break;
    case Kind::Unreadable:
        why = dutch ? u"het bestand kan niet worden gelezen"_s : u"the file cannot be read"_s;
        break;
    case Kind::UnsupportedHeader:
        why = (dutch ? u"onbekende soort bitmap (kop van %1 bytes)"_s
                     : u"an unknown kind of bitmap (header of %1 bytes)"_s)
                  .arg(fault.first);
        break;
    case Kind::UnsupportedPlanes:
        why = (dutch ? u"onbekende soort bitmap (%1 vlakken)"_s : u"an unknown kind of bitmap (%1 planes)"_s)
                  .arg(fault.first);
        break;
    // The order of the arg calls decides which number goes where: first 8 and second 1 give "8
    // bits a pixel, compression 1".
    case Kind::UnsupportedKind:
        why = (dutch ? u"onbekende soort bitmap (%1 bits per pixel, compressie %2)"_s
                     : u"an unknown kind of bitmap (%1 bits a pixel, compression %2)"_s)
                  .arg(fault.first)
                  .arg(fault.second);
        break;
    case Kind::BadSize:
        why = (dutch ? u"onmogelijke grootte: %1 pixels"_s : u"an impossible size: %1 pixels"_s).arg(size);
        break;
    // The limit is read from MaxBitmapSide, so the text follows when that constant changes.
    case Kind::TooLarge:
        why = (dutch ? u"te groot: %1 pixels (hoogstens %2 per zijde)"_s
                     : u"too large: %1 pixels (at most %2 a side)"_s)
                  .arg(size)
                  .arg(MaxBitmapSide);
        break;
    case Kind::OutOfMemory:
        why =
            (dutch ? u"te weinig geheugen voor %1 pixels"_s : u"not enough memory for %1 pixels"_s).arg(size);
        break;
    case Kind::CutOff:
        why = dutch ? u"het bestand is afgebroken"_s : u"the file is cut off"_s;
        break;
    case Kind::Damaged:
        why = dutch ? u"het bestand is beschadigd"_s : u"the file is damaged"_s;
        break;
    }
    // The text says that the previous map stays, so the caller must not give that map up before
    // the new bitmap has proved usable.
    if (dutch)
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Deze kaart kan niet worden getoond:"_s, path, why, u""_s,
                 u"De vorige kaart blijft staan."_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"This map cannot be shown:"_s, path, why, u""_s,
             u"The previous map stays."_s, u""_s}};
}

MessageText loadMapFirstMessage(const QString& language)
{
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"U moet eerst een kaart laden! "_s,
                 u"(Het radarscherm verdwijnt dan)"_s, u""_s, u"Gebruik de LAAD funktie of"_s,
                 u"druk op de ZOEK knop."_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"You must first load a map!"_s, u"(the radar will then disappear)"_s,
             u""_s, u"(Please use the LOAD function"_s, u"or press the FIND button."_s, u""_s}};
}

MessageText noXYMessage(const QString& language)
{
    // One box covers either value missing. The bounds are told in words, as the size of the bitmap
    // is not known here.
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"U heeft geen X en/of Y waarde ingevuld!"_s, u""_s,
                 u"X moet liggen tussen 0 en aantal X-pixels"_s, u"van de bitmap."_s,
                 u"Y moet liggen tussen 0 en aantal Y-pixels"_s, u"van de bitmap."_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"You have not entered any X or Y values!"_s, u""_s,
             u"X should be between 0 and number of X-pixels"_s, u"of the bitmap."_s,
             u"Y should be between 0 and number of Y-pixels"_s, u"of the bitmap."_s, u""_s}};
}

MessageText noLatLonMessage(const QString& language)
{
    // The user types decimal degrees, whereas corner files hold degrees and minutes, so the
    // notation is spelled out.
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"U heeft geen Lengte- "_s, u"en/of breedtegraad ingevuld!"_s,
                 u"(Gebruik decimale graden.)"_s, u""_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"You have not entered any Latitude"_s, u"or Longitude values! "_s,
             u"(Please use decimal notation)"_s, u""_s}};
}

} // namespace shell
