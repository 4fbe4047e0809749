/*
 * Puts together the prompt file names that speak one page's settings. pageSummary picks a builder
 * by page number, and the builder joins what settingPrompt returns for its settings with fixed
 * file names. Nothing is played here and no state is kept: the values come from the SpeechInputs
 * passed in, and the order of appending is the order of playing.
 */
#include "settings_app/PageSummaries.h"

#include <array>
#include <cstdlib>

namespace kelvaro {

namespace {

using P = SettingPrompt;
using V = settings::SettingsValues;

QStringList prompts(const SpeechInputs& in, std::initializer_list<SettingPrompt> list)
{
    QStringList out;
    for (SettingPrompt p : list)
        out += settingPrompt(p, in);
    return out;
}

// "INXcorr.WAV", the sign, the size, "INmeter.WAV".
QStringList correction(const char* lead, int value)
{
    QStringList out{QString::fromLatin1(lead)};
    if (value > 0)
        out << QStringLiteral("INplus.WAV");
    else if (value < 0)
        out << QStringLiteral("INmin2.WAV");
    // The sign has its own prompt, so the size is spoken without it: -12 gives the lead,
    // INmin2.WAV, 12.WAV, INmeter.WAV. A correction of 0 gets no sign prompt.
    out << numberPrompt(std::abs(value)) << QStringLiteral("INmeter.WAV");
    return out;
}

QStringList general(const SpeechInputs& in)
{
    return prompts(in, {P::SpeedUnit, P::Language, P::AutoCloseWindows}) +
           correction("INXcorr.WAV", in.values.XCorrection) +
           correction("INYcorr.WAV", in.values.YCorrection);
}

QStringList ports(const SpeechInputs& in)
{
    return QStringList{"INpoort.WAV"} + prompts(in, {P::BaudRate, P::Parity, P::DataBits, P::ComPort});
}

QStringList map(const SpeechInputs& in)
{
    return prompts(in, {P::RouteFileFormat, P::InfoPlace, P::RouteSave, P::RouteShowMode});
}

// The spoken-report switches in the order the summary names them.
struct SwitchPrompt {
    QString V::*flag;
    const char* file; // nullptr: the speed unit's own prompt
};
constexpr SwitchPrompt ReportSwitches[] = {
    {&V::SpeakSpeed, "INsnel0.WAV"},     {&V::SpeakSpeedUnitWord, nullptr},
    {&V::SpeakHeading, "INkoers.WAV"},   {&V::SpeakDegreesWord, "INgrad1.WAV"},
    {&V::SpeakPosition, "INposit1.WAV"}, {&V::SpeakPositionWord, "INposit2.WAV"},
    {&V::SpeakWarning, "INwaars.WAV"},   {&V::SpeakCompassPoint, "INwind1.WAV"},
};

// The switches follow whatever SoundOn holds, so the summary names them even when sound is "0".
QStringList sound(const SpeechInputs& in)
{
    const V& v = in.values;
    QStringList out = settingPrompt(P::SoundOn, in);
    out << QStringLiteral("INgelui2.WAV");
    for (const auto& s : ReportSwitches)
        if (isTicked(v.*s.flag))
            out += s.file ? QStringList{QString::fromLatin1(s.file)} : settingPrompt(P::SpeedUnit, in);
    // Interval and place count come from the sliders, not from the record: 15 and 3 give 15.WAV
    // after INinter1.WAV and 3.WAV after INinzake.WAV.
    if (isTicked(v.SpeakWhereAmI))
        out << QStringLiteral("INwaar1.WAV") << QStringLiteral("INinter1.WAV")
            << numberPrompt(in.intervalSlider) << QStringLiteral("INmin1.WAV")
            << QStringLiteral("INinzake.WAV") << numberPrompt(in.placeCountSlider)
            << QStringLiteral("INplaats.WAV");
    else
        out << QStringLiteral("INwaar0.WAV");
    const bool direction = isTicked(v.SpeakDirection), distance = isTicked(v.SpeakDistance);
    if (direction)
        out << QStringLiteral("INwaar3.WAV");
    if (distance)
        out << QStringLiteral("INwaar2.WAV");
    // Closes direction and distance together, so it is spoken once when both are ticked.
    if (direction || distance)
        out << QStringLiteral("INwaar4.WAV");
    if (isTicked(v.ShowXY))
        out << QStringLiteral("INtoon1.WAV");
    return out;
}

QStringList misc(const SpeechInputs& in)
{
    return prompts(in, {P::KeyboardSize, P::MenuStyle, P::ScreenColour});
}

using Summary = QStringList (*)(const SpeechInputs&);
// The order must follow the Page enum, since pageSummary uses the page number as the index.
constexpr std::array<Summary, 5> Summaries = {general, ports, map, sound, misc};

} // namespace

QStringList pageSummary(Page page, const SpeechInputs& inputs)
{
    // Page counts from 1 and the table from 0: Page::Map is 3 and takes entry 2.
    return Summaries[std::size_t(page) - 1](inputs);
}

} // namespace kelvaro
