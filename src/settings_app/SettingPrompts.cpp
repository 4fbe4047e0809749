/*
 * Turns a setting's current value into the prompt files that speak it. settingPrompt tries three
 * ways in turn: a table that ties a setting to its stored field and a list of values, a special
 * case for InfoPlace that also depends on the map source, and boxPrompt for the port settings,
 * which are read from the window's text boxes. The functions read the SpeechInputs and return
 * names; playing them is left to the caller.
 */
#include "settings_app/SettingPrompts.h"

#include "settings_app/EditorRules.h"
#include "text/TextRules.h"

#include <array>
#include <span>

namespace kelvaro {

namespace {

using P = SettingPrompt;
using V = settings::SettingsValues;

// One prompt for a stored value; value nullptr is the catch-all.
struct PromptRow {
    const char* value;
    const char* file;
};

// Ties a setting to its field and to the rows lookUp searches. The span does not own its rows, so
// they must live as long as the table, as the constant arrays below do.
struct ValuePrompt {
    SettingPrompt prompt;
    QString V::*field;
    std::span<const PromptRow> rows;
};

constexpr PromptRow SpeedUnitRows[] = {{"1", "INsnel1.WAV"}, {"2", "INsnel2.WAV"}, {"3", "INsnel3.WAV"}};
constexpr PromptRow LanguageRows[] = {{"0", "INtaal1.WAV"}, {"1", "INtaal2.WAV"}};
constexpr PromptRow AutoCloseRows[] = {{"0", "INslot1.WAV"}, {"1", "INslot2.WAV"}, {"2", "INslot3.WAV"}};
constexpr PromptRow RouteFileRows[] = {{"0", "INgardh1.WAV"}, {nullptr, "INgardh2.WAV"}};
constexpr PromptRow RouteSaveRows[] = {{"0", "INRsav0.WAV"}, {nullptr, "INRsav1.WAV"}};
constexpr PromptRow RouteShowRows[] = {{"0", "INtrout1.WAV"}, {"1", "INtrout2.WAV"}, {"2", "INtrout3.WAV"}};
constexpr PromptRow SoundOnRows[] = {{"0", "INgelui0.WAV"}, {nullptr, "INgelui1.WAV"}};
constexpr PromptRow KeyboardRows[] = {{"2", "INkeyb1.WAV"}, {nullptr, "INkeyb2.WAV"}};
constexpr PromptRow MenuRows[] = {{"1", "INmenu1.WAV"}, {"2", "INmenu2.WAV"}, {"3", "INmenu3.WAV"}};
constexpr PromptRow ColourRows[] = {{"0", "INkleur1.WAV"}, {nullptr, "INkleur0.WAV"}};
constexpr PromptRow MapSourceRows[] = {{"1", "INcdrom1.WAV"}, {"2", "INcdrom2.WAV"}, {"3", "INcdrom3.WAV"},
                                       {"4", "INcdrom4.WAV"}, {"5", "INcdrom5.WAV"}, {"6", "INcdrom6.WAV"},
                                       {"7", "INcdrom7.WAV"}};
// The place recordings go round clockwise from the top (1 top, 2 right,
// 3 bottom, 4 left), the field counts top, left, bottom, right.
constexpr PromptRow InfoPlaceRows[] = {
    {"1", "INplek1.WAV"}, {"2", "INplek4.WAV"}, {"3", "INplek3.WAV"}, {"4", "INplek2.WAV"}};

// InfoPlace and the four port settings have no row here, which is how settingPrompt gets to its
// later branches. A row added for one of them would take over from that branch.
const auto ValuePrompts = std::to_array<ValuePrompt>({
    {P::SpeedUnit, &V::SpeedUnit, SpeedUnitRows},
    {P::Language, &V::Language, LanguageRows},
    {P::AutoCloseWindows, &V::AutoCloseWindows, AutoCloseRows},
    {P::RouteFileFormat, &V::RouteFileFormat, RouteFileRows},
    {P::RouteSave, &V::RouteSave, RouteSaveRows},
    {P::RouteShowMode, &V::RouteShowMode, RouteShowRows},
    {P::SoundOn, &V::SoundOn, SoundOnRows},
    {P::KeyboardSize, &V::KeyboardSize, KeyboardRows},
    {P::MenuStyle, &V::MenuStyle, MenuRows},
    {P::ScreenColour, &V::ScreenColour, ColourRows},
    {P::MapSource, &V::MapSource, MapSourceRows},
});

QStringList lookUp(std::span<const PromptRow> rows, const QString& value)
{
    // The first match wins, so a catch-all row must stand last. RouteFileFormat "0" gives
    // INgardh1.WAV, while "1" or an empty field gives INgardh2.WAV. A list without a catch-all
    // gives nothing for an unlisted value.
    for (const auto& row : rows)
        if (!row.value || value == QLatin1String(row.value))
            return {QString::fromLatin1(row.file)};
    return {};
}

// Takes out inner spaces as well as those at the ends, since the text becomes part of a file name:
// " 48 00" becomes "4800".
QString withoutSpaces(QString text)
{
    return text.remove(u' ');
}

// Is the text of a port editor's value box one of that editor's values?
bool isEditorValue(const char* editor, const QString& text)
{
    // The rule is used at once, so editor must be a name that findEditorRule knows.
    const EditorRule* rule = findEditorRule(QString::fromLatin1(editor));
    for (const char* value : rule->cycle)
        if (text == QLatin1String(value))
            return true;
    return false;
}

// The prompts made from a port editor's value box: lead-in, then the value.
QStringList boxPrompt(SettingPrompt prompt, const SpeechInputs& in)
{
    switch (prompt) {
    case P::BaudRate: {
        const QString rate = withoutSpaces(in.baudBox);
        // The rate has no lead-in prompt: "4800" gives IN4800.WAV if it is one of the editor's
        // values, and any other text gives an empty list.
        return isEditorValue("Rate1", rate) ? QStringList{"IN" + rate + ".WAV"} : QStringList{};
    }
    case P::Parity: {
        const QString parity = withoutSpaces(in.parityBox);
        QStringList out{"INparit1.WAV"};
        // The value's file is named by the bare text, without the "IN" that the rate and the port
        // get.
        if (isEditorValue("Par1", parity))
            out << parity + ".WAV";
        return out;
    }
    case P::DataBits: {
        const QString bits = withoutSpaces(in.dataBitsBox);
        QStringList out{"INbits1.WAV"};
        if (isEditorValue("Bit1", bits))
            out << bits + ".WAV";
        return out;
    }
    case P::ComPort: {
        const QString port = withoutSpaces(in.comPortBox);
        QStringList out{"INcompo.WAV"};
        // The port is not compared with an editor's values: any text left after removing spaces
        // names a file, so "COM 2" gives INCOM2.WAV. An empty box leaves the lead-in alone.
        if (!port.isEmpty())
            out << "IN" + port + ".WAV";
        return out;
    }
    default:
        return {};
    }
}

} // namespace

QString numberPrompt(int value)
{
    // The number is not padded, so 7 gives 7.WAV. A minus sign would end up in the file name, so a
    // caller with a signed value must pass its size.
    return QString::number(value) + QStringLiteral(".WAV");
}

bool isTicked(const QString& flag)
{
    return text::leadingInteger(flag) == 1;
}

QStringList settingPrompt(SettingPrompt prompt, const SpeechInputs& inputs)
{
    // The setting's row decides even when its lookup comes back empty, so an unlisted value does
    // not go on to the box prompts.
    for (const auto& entry : ValuePrompts)
        if (entry.prompt == prompt)
            return lookUp(entry.rows, inputs.values.*entry.field);
    if (prompt == P::InfoPlace) {
        // The place of the information only exists for the first two map
        // products; the others are asked for the size of the cross.
        const QString& source = inputs.values.MapSource;
        // With source "2" and InfoPlace "2" the answer is INplek4.WAV; with source "3" and the
        // slider at 8 it is INkruis1.WAV, 8.WAV.
        if (source == u"1" || source == u"2")
            return lookUp(InfoPlaceRows, inputs.values.InfoPlace);
        return {QStringLiteral("INkruis1.WAV"), numberPrompt(inputs.crossSizeSlider)};
    }
    return boxPrompt(prompt, inputs);
}

QStringList startPrompts(const SpeechInputs& inputs)
{
    // Map source "3" adds INcdrom3.WAV; an unlisted source leaves the two fixed prompts.
    return QStringList{"INstart1.WAV", "INcdrom0.WAV"} + settingPrompt(P::MapSource, inputs);
}

} // namespace kelvaro
