/*
 * Holds the table that drives the settings window's buttons and the functions that interpret it.
 * Form1 connects the button of each rule, asks nextValue for the value after the present one,
 * stores it under the rule's field and puts the result of boxText into the rule's box. The rules
 * only refer to the cycles and text lists, so a change to a set of values has to be made in both.
 */
#include "settings_app/EditorRules.h"

#include "settings/SettingsRecord.h"

#include <array>

namespace kelvaro {

namespace {

using K = EditorKind;
using P = SettingPrompt;

constexpr const char* OneToSeven[] = {"1", "2", "3", "4", "5", "6", "7"};
constexpr const char* OneToFour[] = {"1", "2", "3", "4"};
constexpr const char* OneToThree[] = {"1", "2", "3"};
constexpr const char* OneTwo[] = {"1", "2"};
constexpr const char* ZeroToTwo[] = {"0", "1", "2"};
// This order and OneZero both alternate between the two values; they differ for a value outside
// the cycle, such as an empty one, which becomes "0" here and "1" there.
constexpr const char* ZeroOne[] = {"0", "1"};
constexpr const char* OneZero[] = {"1", "0"};
constexpr const char* FourToEight[] = {"4", "5", "6", "7", "8"};

constexpr BoxText MapSourceTexts[] = {
    {"1", " 1:   EASY-TRAVEL", " 1:   EASY-TRAVEL"},
    {"2", " 2:   EASY-TRAVEL PRO", " 2:   EASY-TRAVEL PRO"},
    {"3", " 3:   CITYDISK EUROPE", " 3:   CITYDISK EUROPE"},
    {"4", " 4:   CITYDISK BENELUX", " 4:   CITYDISK BENELUX"},
    {"5", " 5:   SHELL STRATENGIDS 2.0", " 5:   SHELL STRATENGIDS 2.0"},
    {"6", " 6:   ANWB-BENELUX PLANNER", " 6:   ANWB-BENELUX PLANNER"},
    {"7", " 7:   UW EIGEN BITMAP's", " 7:   YOUR OWN BITMAP's"},
};
constexpr BoxText SpeedUnitTexts[] = {{"1", " kmh", " kmh"}, {"2", " mph", " mph"}, {"3", " kts", " kts"}};
// The nullptr entry matches whatever the entries before it did not, so it has to stay last. Both
// columns are equal, so this box reads the same in either language.
constexpr BoxText LanguageTexts[] = {{"1", "English", "English"}, {nullptr, "Nederl.", "Nederl."}};
constexpr BoxText AutoCloseTexts[] = {
    {"0", " UIT", " OFF"}, {"1", " DIRECT", " DIRECT"}, {"2", " LOG-OFF", " LOG-OFF"}};
constexpr BoxText ComPortTexts[] = {
    {"1", "COM-1", "COM-1"}, {"2", "COM-2", "COM-2"}, {"3", "COM-3", "COM-3"}, {"4", "COM-4", "COM-4"}};
constexpr BoxText RouteFileTexts[] = {{"0", "KVL", "KVL"}, {nullptr, "GARMIN", "GARMIN"}};
constexpr BoxText RouteSaveTexts[] = {{"0", " GEEN", "NO SAVE"}, {"1", "BEWAAR", " SAVE"}};
constexpr BoxText RouteShowTexts[] = {
    {"0", "BEW.KAART", "MOVING MAP"}, {"1", "LANGE LIJN", "LONG LINE"}, {"2", "BEW.+ LIJN", "MOVE+LINE"}};
constexpr BoxText InfoPlaceTexts[] = {
    {"1", "BOVEN", "BOVEN"}, {"2", "LINKS", "LINKS"}, {"3", "ONDER", "ONDER"}, {"4", "RECHTS", "RECHTS"}};
constexpr BoxText SoundOnTexts[] = {{"0", "UIT", "OFF"}, {"1", "AAN", "ON"}};
constexpr BoxText KeyboardTexts[] = {{"1", "KLEIN", "SMALL"}, {"2", "GROOT", "LARGE"}};
constexpr BoxText MenuTexts[] = {{"1", "KLEIN", "SMALL"}, {"2", "HOOG", "HIGH"}, {"3", "FRAAI", "NICE"}};
constexpr BoxText ColourTexts[] = {{"0", "KLEUR", "COLOUR"}, {"1", "Z/W", "B&W"}};
constexpr BoxText AutoSearchTexts[] = {{"1", "AAN", "ON"}, {nullptr, "UIT", "OFF"}};

// The cycles written as "1 becomes 0, anything else 1" are two-value cycles
// whose first value is the catch-all's result.
const auto Rules = std::to_array<EditorRule>({
    {"KCommand1", "MapSource", K::Code, OneToSeven, "CDtext1", MapSourceTexts, P::MapSource},
    {"Scomm1", "SpeedUnit", K::Code, OneToThree, "SnText", SpeedUnitTexts, P::SpeedUnit},
    {"Command4", "Language", K::Code, OneZero, "Ttaal1", LanguageTexts, P::Language},
    {"Command2", "AutoCloseWindows", K::Code, ZeroToTwo, "AWText", AutoCloseTexts, P::AutoCloseWindows},
    {"Rate1", "BaudRate", K::BoxText, settings::BaudRates, "BText1", {}, P::BaudRate},
    {"Par1", "Parity", K::BoxText, ZeroOne, "Ptext1", {}, P::Parity},
    {"Bit1", "DataBits", K::BoxText, FourToEight, "Ntext1", {}, P::DataBits},
    {"Command5", "ComPort", K::Code, OneToFour, "CText1", ComPortTexts, P::ComPort},
    {"Garm1", "RouteFileFormat", K::Code, OneZero, "DText1", RouteFileTexts, P::RouteFileFormat},
    {"Routesave", "RouteSave", K::Code, ZeroOne, "RSText1", RouteSaveTexts, P::RouteSave},
    {"Command13", "RouteShowMode", K::Code, ZeroToTwo, "TRtext", RouteShowTexts, P::RouteShowMode},
    {"Command7", "InfoPlace", K::Code, OneToFour, "plekje", InfoPlaceTexts, P::InfoPlace},
    {"Soundcom", "SoundOn", K::Code, ZeroOne, "SNDText1", SoundOnTexts, P::SoundOn},
    {"command8", "KeyboardSize", K::Code, OneTwo, "Toetsje", KeyboardTexts, P::KeyboardSize},
    {"Menu1", "MenuStyle", K::Code, OneToThree, "MText", MenuTexts, P::MenuStyle},
    {"Command9", "ScreenColour", K::Code, ZeroOne, "zw1", ColourTexts, P::ScreenColour},
    {"Command10", "AutoMapSearch", K::Code, OneZero, "Tzoek1", AutoSearchTexts, std::nullopt},
});

} // namespace

// The span views a constant array that lives as long as the program, which the click handlers in
// Form1 need: they keep references to its rules.
std::span<const EditorRule> editorRules()
{
    return Rules;
}

// The comparison is case-sensitive, so "command8" must be asked for exactly so. Form1 relies on
// finding Rate1, Par1, Bit1, Command5 and Soundcom, so these names must stay in the table.
const EditorRule* findEditorRule(const QString& editor)
{
    for (const auto& rule : Rules)
        if (editor == QLatin1String(rule.editor))
            return &rule;
    return nullptr;
}

QString nextValue(const EditorRule& rule, const QString& current)
{
    const auto& cycle = rule.cycle;
    // The remainder leads the last value back to the first: MapSource "7" stands at i = 6, and 7 %
    // 7 = 0 gives "1".
    for (std::size_t i = 0; i < cycle.size(); ++i)
        if (current == QLatin1String(cycle[i]))
            return QString::fromLatin1(cycle[(i + 1) % cycle.size()]);
    // A baud text such as "115200" is returned unchanged, while an empty one falls through to
    // "300".
    if (rule.kind == EditorKind::BoxText && !current.isEmpty())
        return current;
    return QString::fromLatin1(cycle.front());
}

QString boxText(const EditorRule& rule, const QString& value, Language language)
{
    // The port boxes show the bare value because their text is also the input of the next step.
    if (rule.kind == EditorKind::BoxText)
        return value;
    for (const auto& text : rule.texts)
        if (!text.value || value == QLatin1String(text.value))
            return pick(language, text.dutch, text.english);
    // SpeedUnit "9", for example, matches no entry and empties the box.
    return {};
}

} // namespace kelvaro
