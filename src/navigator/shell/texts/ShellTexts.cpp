/*
 * Holds the shell's bilingual texts and builds the ones that depend on the situation. Fixed texts
 * are constant pairs of Dutch and English, from which the reader picks one by language; the
 * functions pick the language themselves and put in the port, path, reason or age they are given.
 * They return finished text and leave showing it to the caller. The data is constant, so the
 * functions can be called in any order once the program's static objects have been set up.
 */
#include "navigator/shell/texts/ShellTexts.h"

#include <array>

#include <QUrl>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

// A row is told apart by widget and kind together: "Command2" and "Command13" each have a caption
// row and a tool tip row, so a search by widget name alone would stop at the caption. The & in a
// caption marks its shortcut letter, which can differ by language: "&ZOEK" gives Z and "&FIND"
// gives F. The array takes its length from the rows, so a row can be added without changing a
// count. Keep Dutch before English; both are plain strings, and a swap would still compile.
const auto Captions = std::to_array<CaptionRow>({
    {"Command2", CaptionKind::Caption, {u"LAA&D"_s, u"LOA&D"_s}},
    {"Command13", CaptionKind::Caption, {u"&ZOEK"_s, u"&FIND"_s}},
    {"Command15", CaptionKind::Caption, {u"&TERUG"_s, u"&BACK"_s}},
    {"Zoom0",
     CaptionKind::Tooltip,
     {u"Zoom-maximaal uit tot totale kaart"_s, u"Maximum Zoom-out to entire map"_s}},
    {"ZoomI", CaptionKind::Tooltip, {u"1 niveau Inzoomen"_s, u"Zoom-In 1 level"_s}},
    {"ZoomU", CaptionKind::Tooltip, {u"1 niveau Uitzoomen"_s, u"Zoom-Out 1 level"_s}},
    {"Command1", CaptionKind::Tooltip, {u"Gereden Route tonen"_s, u"Play/show Route"_s}},
    {"Command2",
     CaptionKind::Tooltip,
     {u"Laad Bitmap (en bepaal daarmee default directory)"_s,
      u"Load Bitmap (and thus determine the defauld map directory)"_s}},
    {"Command3", CaptionKind::Tooltip, {u"Ga naar ingevulde X/Y coordinaten"_s, u"Go to X/Y coordinates"_s}},
    {"Command4",
     CaptionKind::Tooltip,
     {u"Ga naar ingevulde Latitude/Longitude coordinaten"_s, u"Go to Latitude/Longitude coordinates"_s}},
    {"Command6", CaptionKind::Tooltip, {u"Help (start gebruiksaanwijzing)"_s, u"Help (start userguide)"_s}},
    {"Command12",
     CaptionKind::Tooltip,
     {u"Automatisch kaart-database laden en Auto-Calibratie!"_s,
      u"Automatic loading of map-database and Auto-Calibrate!"_s}},
    {"Command13",
     CaptionKind::Tooltip,
     {u"Zoek Automatisch de juiste kaart!"_s, u"Automatically load the right map"_s}},
    {"Command14",
     CaptionKind::Tooltip,
     {u"Automatisch kaart-database laden"_s, u"Automatically loading of map-database "_s}},
    {"Command16",
     CaptionKind::Tooltip,
     {u"Auto-Calibratie a.d.h.v. 2 bekende punten op de kaart"_s,
      u"Auto-Calibrate Map by entering Lat/Lon co-ordinates of 2 known points"_s}},
    {"cmdQuit",
     CaptionKind::Tooltip,
     {u"Beeindig mode / het programma"_s, u"Stop current mode / the program"_s}},
    {"SetupCommand", CaptionKind::Tooltip, {u"Specifieke instellingen"_s, u"Specific Settings"_s}},
    {"Navig1", CaptionKind::Tooltip, {u"Start GPS navigatie"_s, u"Start GPS navigation"_s}},
    {"Speed", CaptionKind::Tooltip, {u"Snelheid (in kmh, mph of kts)"_s, u"Speed (in kmh, mph or kts)"_s}},
    {"Smode", CaptionKind::Tooltip, {u"Snelheidseenheid"_s, u"Speed unit"_s}},
    {"Koers", CaptionKind::Tooltip, {u"Koers (in graden)"_s, u"Bearing (in degrees)"_s}},
    {"Windr", CaptionKind::Tooltip, {u"Koers (als kompasrichting)"_s, u"Bearing (as compass direction)"_s}},
    {"NSText", CaptionKind::Tooltip, {u"Noorder- of Zuiderbreedte"_s, u"Northern or Southern latitude"_s}},
    {"EWText", CaptionKind::Tooltip, {u"Ooster- of Westerlengte"_s, u"Eastern or Western longitude"_s}},
    {"Latid",
     CaptionKind::Tooltip,
     {u"Breedtegraad (in decimale graden Noorder-/Zuiderbreedte)"_s,
      u"Latitude (in decimal degrees North/South)"_s}},
    {"Longi",
     CaptionKind::Tooltip,
     {u"Lengtegraad (in decimale graden)"_s, u"Longitude (in decimal degrees East/West)"_s}},
    {"Xtext", CaptionKind::Tooltip, {u"X-Coordinaat (0 t/m X-pixels)"_s, u"X-Coordinate (0 to X-pixels)"_s}},
    {"Ytext", CaptionKind::Tooltip, {u"Y-Coordinaat (0 t/m Y-pixels)"_s, u"Y-Coordinate (0 to Y-pixels)"_s}},
    {"Ztext", CaptionKind::Tooltip, {u"Ingestelde Zoom-niveau"_s, u"Chosen Zoom-level"_s}},
    {"Tijds", CaptionKind::Tooltip, {u"Tijd"_s, u"(GPS)Time"_s}},
    {"Datum", CaptionKind::Tooltip, {u"Datum"_s, u"(GPS)Date"_s}},
});

} // namespace

// The span only points into the constant array and copies nothing. The array lives as long as the
// program, so a caller may keep the span, but cannot change a row through it.
std::span<const CaptionRow> captionTable()
{
    return Captions;
}

namespace status {
// The spaces at the start and end are part of these texts and reach the caller as written; nothing
// here trims them.
const Wording Welcome{u"  HARTELIJK WELKOM !"_s, u"  WELCOME TO YOU !!!"_s};
const Wording PleaseLoadMap{u"  LAAD S.V.P. KAART"_s, u"  PLEASE LOAD A MAP"_s};
const Wording NavigationActive{u" NAVIGATIE ACTIEF "_s, u" NAVIGATION ACTIVE "_s};
// Also the answer of oldPositionStatus when there is no fix and there has not been one yet, so a
// change of wording shows up there too.
const Wording NoFix{u" ONTVANGER HEEFT GEEN FIX "_s, u" RECEIVER HAS NO FIX "_s};
const Wording NavigationStopped{u" NAVIGATIE GESTOPT "_s, u" NAVIGATION STOPPED"_s};
const Wording RoutePlayStopped{u" ROUTE-PLAY GESTOPT "_s, u" ROUTE-PLAY STOPPED "_s};
const Wording Goodbye{u" DANK U EN TOT ZIENS"_s, u" THANK YOU, GOODBYE!"_s};
const Wording ChangeSettings{u"VERANDER INSTELLING"_s, u"CHANGE SETTINGS"_s};
const Wording SoundOff{u"  GELUID = UIT "_s, u"  SOUND = OFF "_s};
const Wording NightColours{u"  NACHTKLEUREN "_s, u"  NIGHT COLOURS "_s};
const Wording DayColours{u"  DAGKLEUREN "_s, u"  DAY COLOURS "_s};
const Wording SoundOn{u"  GELUID = AAN "_s, u"  SOUND = ON "_s};
const Wording ZoomInKey{u"  1 NIVEAU INZOOMEN "_s, u"  ZOOM-IN 1 LEVEL "_s};
const Wording ZoomOutKey{u"  1 NIVEAU UITZOOMEN "_s, u"  ZOOM-OUT 1 LEVEL "_s};
const Wording RouteNotSaved{u" ROUTE NIET OPGESLAGEN "_s, u" ROUTE NOT SAVED "_s};
} // namespace status

// Takes no language, because this box can be needed before there is a settings record to read one
// from. The title is this box's own and does not follow BoxTitle.
MessageText notInstalledMessage()
{
    return {u"Ventoro"_s,
            {u"SETUP ERROR! "_s, u""_s, u"Necessary files can not be found! "_s,
             u"The program has not been correctly installed.    "_s, u""_s,
             u"Please install it again (only on C or D drive)   "_s,
             u"and only in C:\\TRAKON or D:\\TRAKON  "_s, u""_s, u""_s, u"Version 2.0"_s}};
}

MessageText noSettingsRecordMessage()
{
    // BoxTitle is the first line of the text here, not the title, so changing that constant alters
    // the body of this box and leaves its caption alone.
    return {u"Orbelin"_s,
            {BoxTitle, u""_s, u"Needed files NOT found!"_s, u""_s, u"You have probably not installed      "_s,
             u"the software correctly"_s, u"Please re-install the software."_s}};
}

MessageText userGuideMissingMessage(const QString& language)
{
    // The two languages break their lines independently, eight entries in Dutch and seven in
    // English counting the empty ones, so the lists cannot be matched line by line.
    if (isDutch(language))
        return {BoxTitle,
                {u"GEBRUIKSAANWIJZING NIET GEVONDEN"_s, u""_s,
                 u"De gebruiksaanwijzing, genaamd USERNav5.HTM    "_s,
                 u"zou in de TRAKON directory moeten staan maar   "_s, u"is verdwenen.  "_s, u""_s,
                 u"Zoek dit bestand op en copieer hem alsnog naar "_s, u"de TRAKON directory. "_s}};
    return {BoxTitle,
            {u"USER GUIDE NOT FOUND!"_s, u""_s, u"The User Guide, named USERNav5.HTM should be  "_s,
             u"in the TRAKON directory, but is missing.      "_s, u""_s,
             u"Please find this file and copy it back to     "_s, u"the TRAKON directory."_s}};
}

MessageText userGuideNotShownMessage(const QString& language, const QString& hostPath)
{
    // The path is shown as it is, but the address is built from it with full encoding, so that a
    // space becomes %20 and the address can be pasted into a browser as one piece. Both get a line
    // of their own, with no words around them to be copied along.
    const QString address = QUrl::fromLocalFile(hostPath).toString(QUrl::FullyEncoded);
    if (isDutch(language))
        return {BoxTitle,
                {u"GEBRUIKSAANWIJZING"_s, u""_s, u"Er is geen webbrowser om de gebruiksaanwijzing"_s,
                 u"te tonen. Het is het bestand"_s, hostPath, u""_s, u"Open in een webbrowser het adres"_s,
                 address, u"of lees in een terminal: man orbelin"_s}};
    return {BoxTitle,
            {u"USER GUIDE"_s, u""_s, u"There is no web browser to show the user guide."_s,
             u"It is the file"_s, hostPath, u""_s, u"Open this address in a web browser"_s, address,
             u"or read in a terminal: man orbelin"_s}};
}

MessageText settingsProgramFailedMessage(const QString& language, const QString& reason)
{
    // The reason is a list entry by itself and does not pass through arg, so it appears word for
    // word whatever characters it holds.
    if (isDutch(language))
        return {BoxTitle,
                {u"WAARSCHUWING"_s, u""_s, u"Het instellingen-programma Kelvaro.EXE"_s,
                 u"kon niet worden gestart:"_s, reason, u""_s, u"De instellingen blijven zoals ze waren."_s}};
    return {BoxTitle,
            {u"WARNING!"_s, u""_s, u"The settings program Kelvaro.EXE"_s, u"could not be started:"_s, reason,
             u""_s, u"The settings stay as they were."_s}};
}

} // namespace shell

namespace shell {

MessageText receiverPortMessage(const QString& language, const QString& port, PortTrouble trouble,
                                const QString& reason)
{
    const bool dutch = isDutch(language);
    QString what;
    // Only Disconnected gets the wording for a receiver lost while in use. The else branch takes
    // every other value, so a new kind of trouble would read as "cannot be reached" until it gets
    // a branch here.
    if (trouble == PortTrouble::Disconnected)
        what = dutch ? u"De GPS-ontvanger op %1 is losgekoppeld."_s
                     : u"The GPS receiver on %1 was disconnected."_s;
    else
        what = dutch ? u"De GPS-ontvanger op %1 is niet bereikbaar."_s
                     : u"The GPS receiver on %1 cannot be reached."_s;
    // The port fills %1 only now, once for whichever sentence was chosen: "COM1" gives "The GPS
    // receiver on COM1 was disconnected." The brackets around the last choice are needed, since +
    // binds tighter than ?: and the reason would otherwise follow the English label only.
    return {BoxTitle,
            {dutch ? u"WAARSCHUWING"_s : u"WARNING!"_s, u""_s, what.arg(port), u""_s,
             dutch ? u"De navigatie is gestopt."_s : u"Navigation has stopped."_s, u""_s,
             (dutch ? u"Melding van het systeem: "_s : u"System message: "_s) + reason}};
}

// Gives three separate lines in a fixed order: what failed, what happens to the route, and the
// system's reason. Path and count go into different strings with one marker each, so a "%1" inside
// the path is not filled in by the count.
QStringList routeNotSavedLines(const QString& language, const QString& path, int keptPositions,
                               const QString& reason)
{
    const QString kept = QString::number(keptPositions);
    if (isDutch(language))
        return {u"ROUTE NIET OPGESLAGEN: het routebestand %1 kan niet worden geschreven."_s.arg(path),
                u"De route blijft in het geheugen (tot %1 posities) en wordt opgeslagen zodra dat weer kan."_s
                    .arg(kept),
                u"Melding van het systeem: "_s + reason};
    return {u"ROUTE NOT SAVED: the route log %1 cannot be written."_s.arg(path),
            u"The route is kept in memory (up to %1 positions) and saved as soon as the log can be written."_s
                .arg(kept),
            u"System message: "_s + reason};
}

QString oldPositionStatus(const QString& language, gps::ReceiverTrouble trouble, qint64 seconds, bool hadFix)
{
    using gps::ReceiverTrouble;
    // The wordings with %1 need an age and are used only when hadFix is true; the others stand
    // complete. Being static, each pair is built once, at the first call, and not at every status
    // update.
    static const Wording QuietOld{u" ONTVANGER STIL: POSITIE %1 SEC. OUD "_s,
                                  u" RECEIVER QUIET: POSITION %1 SEC. OLD "_s};
    static const Wording QuietNone{u" ONTVANGER STIL: GEEN POSITIE "_s, u" RECEIVER QUIET: NO POSITION "_s};
    static const Wording NoFixOld{u" GEEN FIX: POSITIE %1 SEC. OUD "_s, u" NO FIX: POSITION %1 SEC. OLD "_s};
    static const Wording NoSentences{u" TEKST MAAR GEEN VOLLEDIGE ZINNEN: CONTROLEER DE BAUDRATE "_s,
                                     u" TEXT BUT NO COMPLETE SENTENCES: CHECK THE BAUD RATE "_s};
    static const Wording NoRmc{u" GEEN RMC-ZIN: ZET DIE AAN IN DE ONTVANGER "_s,
                               u" NO RMC SENTENCE: SWITCH IT ON IN THE RECEIVER "_s};
    // The switch has no default, so a compiler that checks enum switches can point out a new kind
    // of trouble that has no text. NoCompleteSentences and NoRmc name a cause the user can act on,
    // and leave out the age even when there was a fix.
    switch (trouble) {
    case ReceiverTrouble::Silent:
        // With a fix 45 seconds ago this gives " RECEIVER QUIET: POSITION 45 SEC. OLD "; without
        // one, seconds has no fix to count from and is left out.
        return hadFix ? QuietOld.in(language).arg(seconds) : QuietNone.in(language);
    case ReceiverTrouble::NoCompleteSentences:
        return NoSentences.in(language);
    case ReceiverTrouble::NoRmc:
        return NoRmc.in(language);
    case ReceiverTrouble::NoFix:
        break;
    }
    // Reached for NoFix, and it also gives the function a result for a value outside the enum.
    return hadFix ? NoFixOld.in(language).arg(seconds) : status::NoFix.in(language);
}

QString voidFixLogLine(const QString& language, const QString& fault)
{
    // The brackets keep the choice to the label alone, so that the fault and the line end follow
    // in both languages. The text brings its own line end, so the caller need not add one.
    return (isDutch(language) ? u"Ongeldige fix genegeerd: "_s : u"Void fix ignored: "_s) + fault + u"\r\n"_s;
}

} // namespace shell
