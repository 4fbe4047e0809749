/*
 * Keeps the spoken dialogue in one constant table and finds a row by its step number. The rows
 * form chains: yesStep leads from one item to the next until it reaches a number that has no row,
 * where findDialogueRow returns nullptr and the chain ends. Acting on a row is left to the caller;
 * flippedParity works out the one change that needs no editor.
 */
#include "settings_app/VoiceDialogue.h"

namespace kelvaro {

namespace {

using P = SettingPrompt;
using C = DialogueChange;

const std::vector<DialogueRow>& rows()
{
    // A Yes column speaks the item of the row it leads to, so yesStep and yes must be changed
    // together: 200 leads to 201 and speaks Parity. The last row of a chain speaks an INeinde
    // prompt instead. The Change column is filled in just the first row of each chain.
    static const std::vector<DialogueRow> table = {
        {0,
         "MapSource",
         {"INveran0.WAV", P::MapSource},
         1,
         {"INeinde6.WAV"},
         C::QuietEditor,
         "KCommand1",
         {P::MapSource}},
        {100,
         "SpeedUnit",
         {"INveran1.WAV", P::SpeedUnit},
         101,
         {P::AutoCloseWindows, "INok1.WAV"},
         C::QuietEditor,
         "Scomm1",
         {P::SpeedUnit}},
        {101,
         "AutoCloseWindows",
         {},
         102,
         {"INeinde1.WAV"},
         C::QuietEditor,
         "Command2",
         {P::AutoCloseWindows}},
        {200,
         "BaudRate",
         {"INveran2.WAV", P::BaudRate},
         201,
         {P::Parity, "INok1.WAV"},
         C::Editor,
         "Rate1",
         {P::BaudRate}},
        {201, "Parity", {}, 202, {P::DataBits, "INok1.WAV"}, C::ParityFlip, nullptr, {P::Parity}},
        {202, "DataBits", {}, 203, {P::ComPort, "INok1.WAV"}, C::Editor, "Bit1", {P::DataBits}},
        {203, "ComPort", {}, 204, {"INeinde2.WAV"}, C::QuietEditor, "Command5", {P::ComPort}},
        {300,
         "RouteFileFormat",
         {"INveran3.WAV", P::RouteFileFormat},
         301,
         {P::InfoPlace, "INok1.WAV"},
         C::Editor,
         "Garm1",
         {P::RouteFileFormat}},
        {301, "InfoPlace", {}, 302, {P::RouteSave, "INok1.WAV"}, C::Editor, "Command7", {P::InfoPlace}},
        {302, "RouteSave", {}, 303, {"INeinde3.WAV"}, C::Editor, "Routesave", {P::RouteSave}},
        {400,
         "SoundOn",
         {"INveran4.WAV", "INletop1.WAV", P::SoundOn},
         401,
         {"INeinde4.WAV"},
         C::Editor,
         "Soundcom",
         {P::SoundOn}},
        {500,
         "KeyboardSize",
         {"INveran5.WAV", P::KeyboardSize},
         501,
         {P::MenuStyle, "INok1.WAV"},
         C::Editor,
         "command8",
         {P::KeyboardSize}},
        {501, "MenuStyle", {}, 502, {P::ScreenColour, "INok1.WAV"}, C::Editor, "Menu1", {P::MenuStyle}},
        {502, "ScreenColour", {}, 503, {"INeinde5.WAV"}, C::Editor, "Command9", {P::ScreenColour}},
    };
    return table;
}

} // namespace

std::span<const DialogueRow> dialogueRows()
{
    return rows();
}

const DialogueRow* findDialogueRow(int step)
{
    // Step numbers have gaps, so they are compared and not used as an index: 203 is found, 204
    // gives nullptr. The pointer stays valid because the table is built once and not changed.
    for (const auto& row : rows())
        if (row.step == step)
            return &row;
    return nullptr;
}

QString flippedParity(const QString& parity)
{
    // An empty or unlisted value becomes "1" first, and the next flip makes it "0".
    return parity == u"1" ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace kelvaro
