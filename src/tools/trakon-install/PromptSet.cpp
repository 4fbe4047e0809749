/*
 * Builds the list that says which WAV file speaks which words in Dutch and in English. Two
 * constant tables hold the fixed prompts as C strings, while loops generate the numbers, whose
 * file name and wording follow from their value. On the first request buildSet joins tables and
 * numbers into one vector; promptSet keeps that vector and hands out the same one on later calls.
 * That each file occurs once rests on the tables and loops alone, so a new entry needs a name that
 * none of them already gives.
 */
#include "PromptSet.h"

namespace install {

namespace {

// One table row. It holds only pointers to string literals, so the tables can be constexpr and
// need no construction at start-up; buildSet makes the QStrings later. The rows fill the fields by
// position, so the order file, Dutch, English must stay: swapping two fields would still compile
// and silently exchange the texts.
struct Words {
    // Complete with its extension: buildSet copies it unchanged, whereas addNumber appends the
    // extension itself.
    const char* file;
    const char* dutch;
    // Must be given even where both languages use the same word, as for west or plus. There is no
    // fallback to the Dutch text: a row without it would end up with an empty English wording.
    const char* english;
};

// Prompts of the navigator: its fixed prompts and the words of a spoken
// report (speed unit, course, degrees, position, comma, warnings, compass
// letters).
constexpr Words NavigatorPrompts[] = {
    {"Welkom5.WAV", "Welkom bij de navigator", "Welcome to the navigator"},
    {"Navig1.WAV", "Navigatie gestart", "Navigation started"},
    {"Navig2.WAV", "Navigatie gestopt", "Navigation stopped"},
    {"Route1.WAV", "Route afspelen gestart", "Route playback started"},
    {"Route2.WAV", "Route afspelen gestopt", "Route playback stopped"},
    {"Instel1.WAV", "Instellingen openen", "Opening the settings"},
    {"Totziens.WAV", "Tot ziens", "Goodbye"},
    {"Mzoom0.WAV", "Hele kaart", "Whole map"},
    {"Mzoom1.WAV", "Zoomniveau 1", "Zoom level 1"},
    {"Mzoom2.WAV", "Zoomniveau 2", "Zoom level 2"},
    {"Mzoom3.WAV", "Zoomniveau 3", "Zoom level 3"},
    {"Mzoom4.WAV", "Zoomniveau 4", "Zoom level 4"},
    {"Mzoom5.WAV", "Zoomniveau 5", "Zoom level 5"},
    {"RXfout1.WAV", "Geen GPS ontvangst", "No GPS reception"},
    {"kmh.WAV", "kilometer per uur", "kilometres per hour"},
    {"mph.WAV", "mijl per uur", "miles per hour"},
    {"kts.WAV", "knopen", "knots"},
    {"Koers.WAV", "koers", "course"},
    {"Graden.WAV", "graden", "degrees"},
    {"Positie.WAV", "positie", "position"},
    {"Komma.WAV", "komma", "point"},
    {"Tehard.WAV", "Te hard!", "Too fast!"},
    {"Stilstan.WAV", "Stilstand", "Standing still"},
    {"N.WAV", "noord", "north"},
    {"O.WAV", "oost", "east"},
    {"Z.WAV", "zuid", "south"},
    {"W.WAV", "west", "west"},
};

// Prompts of the settings program: start, the value of every setting, the
// page summaries, the voice dialogue and the spoken time and date.
constexpr Words SettingsPrompts[] = {
    {"INstart1.WAV", "Instellingen van de navigator", "Navigator settings"},
    {"INcdrom0.WAV", "Kaartkeuze", "Map choice"},
    {"INcdrom1.WAV", "Easy Travel", "Easy Travel"},
    {"INcdrom2.WAV", "Easy Travel Pro", "Easy Travel Pro"},
    {"INcdrom3.WAV", "Citydisk Europa", "Citydisk Europe"},
    {"INcdrom4.WAV", "Citydisk Benelux", "Citydisk Benelux"},
    {"INcdrom5.WAV", "Shell stratengids", "Shell street guide"},
    {"INcdrom6.WAV", "A N W B Benelux planner", "A N W B Benelux planner"},
    {"INcdrom7.WAV", "Uw eigen bitmaps", "Your own bitmaps"},
    {"INsnel1.WAV", "Snelheid in kilometer per uur", "Speed in kilometres per hour"},
    {"INsnel2.WAV", "Snelheid in mijl per uur", "Speed in miles per hour"},
    {"INsnel3.WAV", "Snelheid in knopen", "Speed in knots"},
    {"INtaal1.WAV", "Taal Nederlands", "Language Dutch"},
    {"INtaal2.WAV", "Taal Engels", "Language English"},
    {"INslot1.WAV", "Windows niet automatisch sluiten", "Do not close Windows"},
    {"INslot2.WAV", "Windows direct sluiten", "Close Windows at once"},
    {"INslot3.WAV", "Windows afmelden", "Log off from Windows"},
    {"INgardh1.WAV", "Routes van de navigator", "Routes of the navigator"},
    {"INgardh2.WAV", "Routes uit Garmin bestanden", "Routes from Garmin files"},
    {"INplek1.WAV", "Informatie boven", "Information at the top"},
    {"INplek2.WAV", "Informatie rechts", "Information on the right"},
    {"INplek3.WAV", "Informatie onder", "Information at the bottom"},
    {"INplek4.WAV", "Informatie links", "Information on the left"},
    {"INkruis1.WAV", "Kruisgrootte", "Cross size"},
    {"INRsav0.WAV", "Routes niet bewaren", "Do not save routes"},
    {"INRsav1.WAV", "Routes bewaren", "Save routes"},
    {"INtrout1.WAV", "Bewegende kaart", "Moving map"},
    {"INtrout2.WAV", "Lange lijn", "Long line"},
    {"INtrout3.WAV", "Bewegende kaart met lijn", "Moving map with line"},
    {"INgelui0.WAV", "Geluid uit", "Sound off"},
    {"INgelui1.WAV", "Geluid aan", "Sound on"},
    {"INgelui2.WAV", "Uitgesproken wordt", "Spoken are"},
    {"INkeyb1.WAV", "Groot toetsenbord", "Large keyboard"},
    {"INkeyb2.WAV", "Klein toetsenbord", "Small keyboard"},
    {"INmenu1.WAV", "Klein menu", "Small menu"},
    {"INmenu2.WAV", "Hoog menu", "High menu"},
    {"INmenu3.WAV", "Fraai menu", "Fancy menu"},
    {"INkleur0.WAV", "Zwart wit", "Black and white"},
    {"INkleur1.WAV", "Kleur", "Colour"},
    {"IN300.WAV", "300 baud", "300 baud"},
    {"IN600.WAV", "600 baud", "600 baud"},
    {"IN1200.WAV", "1200 baud", "1200 baud"},
    {"IN2400.WAV", "2400 baud", "2400 baud"},
    {"IN4800.WAV", "4800 baud", "4800 baud"},
    {"IN9600.WAV", "9600 baud", "9600 baud"},
    {"IN14400.WAV", "14400 baud", "14400 baud"},
    {"IN19200.WAV", "19200 baud", "19200 baud"},
    {"IN28800.WAV", "28800 baud", "28800 baud"},
    {"IN33600.WAV", "33600 baud", "33600 baud"},
    {"INparit1.WAV", "Pariteit", "Parity"},
    {"INbits1.WAV", "Databits", "Data bits"},
    {"INcompo.WAV", "Compoort", "Serial port"},
    {"INCOM-1.WAV", "com 1", "com 1"},
    {"INCOM-2.WAV", "com 2", "com 2"},
    {"INCOM-3.WAV", "com 3", "com 3"},
    {"INCOM-4.WAV", "com 4", "com 4"},
    {"INXcorr.WAV", "X correctie", "X correction"},
    {"INYcorr.WAV", "Y correctie", "Y correction"},
    {"INplus.WAV", "plus", "plus"},
    {"INmin2.WAV", "min", "minus"},
    {"INmeter.WAV", "meter", "metres"},
    {"INpoort.WAV", "Poortinstellingen", "Port settings"},
    {"INsnel0.WAV", "snelheid", "speed"},
    {"INkoers.WAV", "koers", "course"},
    {"INgrad1.WAV", "graden", "degrees"},
    {"INposit1.WAV", "positie", "position"},
    {"INposit2.WAV", "het woord positie", "the word position"},
    {"INwaars.WAV", "waarschuwingen", "warnings"},
    {"INwind1.WAV", "windrichting", "compass point"},
    {"INwaar1.WAV", "Waar ben ik aan", "Where am I on"},
    {"INinter1.WAV", "elke", "every"},
    {"INmin1.WAV", "minuten", "minutes"},
    {"INinzake.WAV", "met", "with"},
    {"INplaats.WAV", "plaatsnamen", "place names"},
    {"INwaar0.WAV", "Waar ben ik uit", "Where am I off"},
    {"INwaar2.WAV", "afstand", "distance"},
    {"INwaar3.WAV", "richting", "direction"},
    {"INwaar4.WAV", "tot de dichtstbijzijnde plaats", "to the nearest place"},
    {"INtoon1.WAV", "X Y positie tonen", "Show X Y position"},
    {"INwelkom.WAV", "Hallo, welkom", "Hello, welcome"},
    {"INzegwat.WAV", "Ik luister, zeg het maar", "I am listening"},
    {"INherha1.WAV", "Zeg computer om te herhalen", "Say computer to repeat"},
    {"INnaam1.WAV", "Ik ben de navigator", "I am the navigator"},
    {"INhelp02.WAV", "Noem een pagina", "Name a page"},
    {"INeinde0.WAV", "Opgeslagen, tot ziens", "Saved, goodbye"},
    {"INok1.WAV", "Oké", "OK"},
    {"INfout1.WAV", "Pardon?", "Pardon?"},
    {"INfout2.WAV", "Wat zegt u?", "What did you say?"},
    {"INfout3.WAV", "Niet begrepen", "Not understood"},
    {"INfout4.WAV", "Nog eens alstublieft", "Again please"},
    {"INfout5.WAV", "Spraakherkenning niet gevonden", "Speech recognition not found"},
    {"INveran0.WAV", "De kaartkeuze is", "The map choice is"},
    {"INveran1.WAV", "De snelheid is in", "The speed is in"},
    {"INveran2.WAV", "De baudsnelheid is", "The baud rate is"},
    {"INveran3.WAV", "De routes zijn", "The routes are"},
    {"INveran4.WAV", "Het geluid staat", "The sound is"},
    {"INveran5.WAV", "Het toetsenbord is", "The keyboard is"},
    {"INletop1.WAV", "Let op", "Attention"},
    {"INeinde1.WAV", "Einde algemeen", "End of general"},
    {"INeinde2.WAV", "Einde poorten", "End of ports"},
    {"INeinde3.WAV", "Einde kaart", "End of map"},
    {"INeinde4.WAV", "Einde geluid", "End of sound"},
    {"INeinde5.WAV", "Einde diversen", "End of miscellaneous"},
    {"INeinde6.WAV", "Einde kaartkeuze", "End of map choice"},
    {"Hetis2.WAV", "Het is", "The time is"},
    {"Uur1.WAV", "uur", "hours"},
    {"Minuten.WAV", "minuten", "minutes"},
    {"Hetis1.WAV", "Het is vandaag", "Today is"},
    // The month files keep their Dutch names in both languages.
    {"Januari.WAV", "januari", "January"},
    {"Februari.WAV", "februari", "February"},
    {"Maart.WAV", "maart", "March"},
    {"April.WAV", "april", "April"},
    {"Mei.WAV", "mei", "May"},
    {"Juni.WAV", "juni", "June"},
    {"Juli.WAV", "juli", "July"},
    {"Augustus.WAV", "augustus", "August"},
    {"Septembr.WAV", "september", "September"},
    {"Oktober.WAV", "oktober", "October"},
    {"November.WAV", "november", "November"},
    {"December.WAV", "december", "December"},
};

// Number prompts are named by their digits and say the number: 0 to 200 as
// written (whole degrees, single digits, two-digit fields, slider values),
// 00 to 09 (the last two digits of a three-digit field, minutes, days), and
// the hundreds 300 to 900 of a three-digit speed or course.
constexpr int HighestWholeNumber = 200;

// Appends one number prompt. Name and value come separately because the name can carry a leading
// zero that is not to be spoken: name 07 with value 7 gives 07.WAV, name 7 with value 7 gives
// 7.WAV, and both are worded 7.
void addNumber(std::vector<PromptWording>& set, const QString& name, int value)
{
    // Made from the value and not from the name, which keeps the zero of 07 out of the wording.
    // One string fills both language fields.
    const QString spoken = QString::number(value);
    // The extension is in capitals like those in the tables; on a case-sensitive file system 7.wav
    // would be a different file.
    set.push_back({name + QStringLiteral(".WAV"), spoken, spoken});
}

// Puts the set together in a fixed sequence: navigator rows, plain numbers, padded digits,
// hundreds, settings rows. The three number loops add 201, 10 and 7 entries, 218 in all, without a
// name in common. The baud rate prompts stay apart from them through their prefix: IN300.WAV is a
// settings row, 300.WAV comes from the loop over the hundreds.
std::vector<PromptWording> buildSet()
{
    std::vector<PromptWording> set;
    // Rows are appended in table order, so moving a row in the table also moves its prompt in the
    // finished set.
    for (const auto& w : NavigatorPrompts)
        set.push_back({QString::fromUtf8(w.file), QString::fromUtf8(w.dutch), QString::fromUtf8(w.english)});
    // The upper bound is included, so this gives 0.WAV up to and including 200.WAV. Raising
    // HighestWholeNumber to 300 or more would make this loop produce names that the loop over the
    // hundreds adds a second time.
    for (int n = 0; n <= HighestWholeNumber; ++n)
        addNumber(set, QString::number(n), n);
    // Only the single digits need a padded form: from 10 on, a two-digit field looks the same as
    // the plain number, which is already in the set. Going on to 10 would give 010.WAV.
    for (int n = 0; n <= 9; ++n)
        addNumber(set, QStringLiteral("0%1").arg(n), n);
    // Starts at 300 because 100 and 200 already came with the plain numbers; starting at 200 would
    // enter 200.WAV twice. With these files a field such as 305 can be composed of 300.WAV and
    // 05.WAV.
    for (int n = 300; n <= 900; n += 100)
        addNumber(set, QString::number(n), n);
    // Reading the literals as UTF-8 matters here: the last letter of the Dutch wording Oké takes
    // two bytes, which a Latin-1 conversion would turn into two wrong characters.
    for (const auto& w : SettingsPrompts)
        set.push_back({QString::fromUtf8(w.file), QString::fromUtf8(w.dutch), QString::fromUtf8(w.english)});
    return set;
}

} // namespace

// Hands out a reference to the one shared vector, so a call copies none of its entries. The vector
// is const and lasts until the program ends, so callers may hold on to references to single
// entries.
const std::vector<PromptWording>& promptSet()
{
    // Built by the first call and not at program start. The language guarantees that buildSet runs
    // once even when several threads make that first call together.
    static const std::vector<PromptWording> set = buildSet();
    return set;
}

} // namespace install
