/*
 * Supplies the window's wording in Dutch and English, with no state beyond one constant table.
 * Captions that belong to a single widget sit in that table, keyed by object name, for the caller
 * to walk and apply; the tab texts and message boxes are built anew on each call as lists with one
 * entry per tab or line. Each function that takes a language treats anything other than Dutch as
 * English.
 */
#include "settings_app/LanguageTexts.h"

#include <array>

namespace kelvaro {

namespace {

// Object names are matched with their exact case in Qt, so the SNDCheck and SndCheck spellings
// must stay as they are. SNDCheck5 has no row, so a walk over this table leaves its caption alone.
// An & marks the letter after it as the accelerator: "SO&UND" and "GEL&UID" both answer to U.
constexpr auto Texts = std::to_array<LanguageText>({
    {"Mtoets1", "ALGEMEEN", "GENERAL"},
    {"Mtoets2", "POORTEN", "PORTS"},
    {"Mtoets3", "KAARTEN", "MAPS"},
    {"Mtoets4", "GELUID", "SOUND"},
    {"Mtoets5", "DIVERSE", "MISCELL."},
    {"Label1", "Kaart keuze:", "Map Choice:"},
    {"Label2", "Snelheid in:", "Speed in:"},
    {"Label3", "Kaartinstellingen, Algemeen:", "Map settings, General:"},
    {"Label4", "Waarde:    Eenheid:", "Value:     Unit:"},
    {"Label5", "Auto-sluit Windows:", "Auto-close Windows:"},
    {"Label6", "XY Correctie:", "XY Correction:"},
    {"Label7", "Data communicatie:", "Data communication:"},
    {"Label8", "TIJD/DATUM:", "TIME/DATE:"},
    {"Label9", "GELUID:", "SOUND:"},
    {"Label10", "Diverse:", "Miscellaneous:"},
    {"Label11", "Kaartinstellingen, Specifiek:", "Map settings, Specific:"},
    {"Label16", "Kaartinstellingen, Specifiek:", "Map settings, Specific:"},
    {"Label12", "Routeafspeelsnelheid:", "Route play speed:"},
    {"Label13", "Interval (minuten):", "Interfall (minutes):"},
    {"Label14", "Aantal plaatsnamen:", "Number of places:"},
    {"Label15", "Afspeelsnelheid:", "Playback speed: "},
    {"Label17", "Kruisgrootte:", "Cross-Hatch:"},
    {"Label18", "Taalkeuze:", "Language:"},
    {"Label19", "Tijd:          Datum:", "Time:          Date:"},
    {"Check1", "Spreek", "Speak"},
    {"Command3", "&DEFAULT WAARDEN", "&DEFAULT VALUES"},
    {"Command4", "&TAAL", "&LANG"},
    {"Command7", "PLEK", "PLACE"},
    {"Command9", "KLEUR", "COLOUR"},
    {"Command10", "AUTO ZOEK", "AUTO FIND"},
    {"Command13", "TOON ROUTE", "SHOW ROUTE"},
    {"Scomm1", "&EENH", "&UNIT"},
    {"Soundcom", "GEL&UID", "SO&UND"},
    {"SNDCheck1", "Snelh", "Speed"},
    {"SNDCheck2", "Koers", "Bear'g"},
    {"SNDCheck3", "Positie", "Position"},
    {"SNDCheck4", "Pasop", "Careful"},
    {"SNDCheck6", "Graden", "Degrees"},
    {"SNDCheck7", "'Positie'", "'Position'"},
    {"SNDCheck8", "Kompas", "Compas"},
    {"SndCheck11", "WAAR BEN IK", "WHERE AM I?"},
    {"SndCheck12", "Richting", "Bearing"},
    {"SndCheck13", "Afstand", "Distance"},
    {"SndCheck14", "Toon X,Y", "Show X,Y"},
});

} // namespace

// The wordings are read as Latin-1, one character per byte, so an accented letter typed in a UTF-8
// source would come out as two characters.
QString pick(Language language, const char* dutch, const char* english)
{
    return QString::fromLatin1(language == Language::Dutch ? dutch : english);
}

std::span<const LanguageText> languageTexts()
{
    // The span stays valid for the whole run because the table has static storage.
    return Texts;
}

// Position carries the meaning: entry 0 is the tab of page 1, General, and entry 4 that of page 5,
// Misc.
QStringList tabTexts(Language language)
{
    if (language == Language::Dutch)
        return {"Algemeen", "Poorten", "Kaart", "Geluid", "Diverse"};
    return {"General", "Ports", "Map's", "Sound", "Miscell."};
}

QStringList closeQuestion(Language language)
{
    if (language == Language::Dutch)
        return {"Wilt u werkelijk de INSTELLINGEN beeindigen zonder wijzigingen op te slaan?",
                "(Druk op 'STOP' om af te sluiten, inclusief opslag gewijzigde instellingen)."};
    return {"Do you really want to exit SETTINGS without saving changes?",
            "(Press the 'STOP' button to exit WITH saving the changed settings)."};
}

// Takes no language and is Dutch only; the installation check comes before the record is read.
QStringList installationMessage()
{
    return {"KVL-NAVIGATOR",
            "",
            "Benodigde bestanden niet gevonden!",
            "",
            "Waarschijnlijk is de software niet      ",
            "goed geinstalleerd.",
            "Installeer de software opnieuw."};
}

QStringList repairedRecordMessage(Language language, const QString& path, const QStringList& fields)
{
    // Both wordings need the %1, since the path is filled in after the language is picked.
    QStringList lines{
        pick(language, "INSTELLINGEN HERSTELD", "SETTINGS REPAIRED"), QString(),
        pick(language, "Het instellingenbestand %1 was beschadigd.", "The settings record %1 was damaged.")
            .arg(path),
        pick(language, "Deze instellingen hebben hun standaardwaarde gekregen:",
             "These settings have been given their default value:")};
    // The field lines go in unchanged, between four opening lines and two closing ones: two
    // repaired fields give eight lines.
    lines += fields;
    lines << QString() << pick(language, "Druk op STOP om ze op te slaan.", "Press STOP to save them.");
    return lines;
}

} // namespace kelvaro
