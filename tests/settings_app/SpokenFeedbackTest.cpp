/*
 * Checks which recordings are spoken, and in what order, for a single setting, at the start and
 * for a whole page. Each test takes the inputs from typical(), changes a few and compares the
 * complete list. The inputs have two sources: the stored values, and what the sliders and boxes
 * show at the moment. A page summary strings together the same recordings that the single settings
 * speak, so a changed prompt shows up in both groups of tests.
 */
#include "settings_app/PageSummaries.h"
#include "settings_app/SettingPrompts.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;

namespace {

// A window as it stands after a start with a typical record.
SpeechInputs typical()
{
    SpeechInputs in;
    // A reference into in, so the assignments below fill the object that is returned.
    auto& v = in.values;
    v.Language = "0";
    v.SpeedUnit = "1";
    v.AutoCloseWindows = "0";
    v.RouteFileFormat = "0";
    v.MapSource = "1";
    v.InfoPlace = "1";
    v.RouteSave = "1";
    v.RouteShowMode = "0";
    v.SoundOn = "1";
    v.KeyboardSize = "1";
    v.MenuStyle = "2";
    v.ScreenColour = "0";
    v.BaudRate = "4800";
    v.Parity = "1";
    v.DataBits = "8";
    v.ComPort = "1";
    // All switches start as "0", so that a sound summary names only what a test ticks itself.
    for (QString* flag :
         {&v.SpeakSpeed, &v.SpeakHeading, &v.SpeakPosition, &v.SpeakWarning, &v.SpeakSpeedUnitWord,
          &v.SpeakDegreesWord, &v.SpeakPositionWord, &v.SpeakCompassPoint, &v.SpeakWhereAmI,
          &v.SpeakDirection, &v.SpeakDistance, &v.ShowXY})
        *flag = "0";
    // The three sliders stand at different numbers, so a prompt that read the wrong one would
    // speak a wrong number.
    in.crossSizeSlider = 3;
    in.intervalSlider = 1;
    in.placeCountSlider = 5;
    // The boxes agree with the stored values here, but the port box holds the shown text "COM-1"
    // where the record holds "1".
    in.baudBox = "4800";
    in.parityBox = "1";
    in.dataBitsBox = "8";
    in.comPortBox = "COM-1";
    return in;
}

} // namespace

TEST(SettingPrompts, EachValueSpeaksItsPrompt)
{
    struct Case {
        SettingPrompt prompt;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*change)(SpeechInputs&);
        QStringList expected;
        const char* why;
    };
    // The number in a recording's name often differs from the stored value, so it cannot be
    // derived by one common rule: language "1" speaks INtaal2, keyboard "2" speaks INkeyb1, and
    // places "2" and "4" speak INplek4 and INplek2.
    const Case cases[] = {
        {SettingPrompt::SpeedUnit,
         [](SpeechInputs& in) { in.values.SpeedUnit = "3"; },
         {"INsnel3.WAV"},
         "knots"},
        {SettingPrompt::SpeedUnit,
         [](SpeechInputs& in) { in.values.SpeedUnit = ""; },
         {},
         "no unit: no prompt"},
        {SettingPrompt::Language,
         [](SpeechInputs& in) { in.values.Language = "1"; },
         {"INtaal2.WAV"},
         "English"},
        {SettingPrompt::Language, [](SpeechInputs& in) { in.values.Language = "x"; }, {}, "invalid language"},
        {SettingPrompt::AutoCloseWindows,
         [](SpeechInputs& in) { in.values.AutoCloseWindows = "2"; },
         {"INslot3.WAV"},
         "log-off"},
        {SettingPrompt::RouteFileFormat,
         [](SpeechInputs& in) { in.values.RouteFileFormat = "x"; },
         {"INgardh2.WAV"},
         "anything but 0 is Garmin"},
        {SettingPrompt::RouteSave,
         [](SpeechInputs& in) { in.values.RouteSave = " "; },
         {"INRsav1.WAV"},
         "anything but 0 says save"},
        {SettingPrompt::RouteShowMode,
         [](SpeechInputs& in) { in.values.RouteShowMode = "2"; },
         {"INtrout3.WAV"},
         "map and line"},
        {SettingPrompt::SoundOn, [](SpeechInputs& in) { in.values.SoundOn = "0"; }, {"INgelui0.WAV"}, "off"},
        {SettingPrompt::KeyboardSize,
         [](SpeechInputs& in) { in.values.KeyboardSize = "2"; },
         {"INkeyb1.WAV"},
         "large has the first recording"},
        {SettingPrompt::KeyboardSize,
         [](SpeechInputs& in) { in.values.KeyboardSize = "1"; },
         {"INkeyb2.WAV"},
         "small"},
        {SettingPrompt::MenuStyle,
         [](SpeechInputs& in) { in.values.MenuStyle = "3"; },
         {"INmenu3.WAV"},
         "fancy"},
        {SettingPrompt::ScreenColour,
         [](SpeechInputs& in) { in.values.ScreenColour = "0"; },
         {"INkleur1.WAV"},
         "colour"},
        {SettingPrompt::ScreenColour,
         [](SpeechInputs& in) { in.values.ScreenColour = "1"; },
         {"INkleur0.WAV"},
         "black and white"},
        {SettingPrompt::MapSource,
         [](SpeechInputs& in) { in.values.MapSource = "7"; },
         {"INcdrom7.WAV"},
         "own bitmaps"},
        {SettingPrompt::InfoPlace,
         [](SpeechInputs& in) { in.values.InfoPlace = "2"; },
         {"INplek4.WAV"},
         "left is the fourth recording"},
        {SettingPrompt::InfoPlace,
         [](SpeechInputs& in) { in.values.InfoPlace = "4"; },
         {"INplek2.WAV"},
         "right is the second recording"},
        {SettingPrompt::InfoPlace,
         [](SpeechInputs& in) {
             // Both inputs are needed: the map product makes this prompt speak the cross size, and
             // the slider supplies the number. InfoPlace keeps its "1" from typical(), which is
             // not spoken then.
             in.values.MapSource = "6";
             in.crossSizeSlider = 12;
         },
         {"INkruis1.WAV", "12.WAV"},
         "other products speak the cross size"},
        {SettingPrompt::BaudRate, [](SpeechInputs& in) { in.baudBox = "300"; }, {"IN300.WAV"}, "lowest rate"},
        {SettingPrompt::BaudRate,
         [](SpeechInputs& in) { in.baudBox = "96 0"; },
         {},
         "an invalid rate has no recording"},
        {SettingPrompt::Parity,
         [](SpeechInputs& in) { in.parityBox = "0"; },
         {"INparit1.WAV", "0.WAV"},
         "without parity"},
        {SettingPrompt::Parity,
         [](SpeechInputs& in) { in.parityBox = ""; },
         {"INparit1.WAV"},
         "no value: only the lead-in"},
        {SettingPrompt::DataBits,
         [](SpeechInputs& in) { in.dataBitsBox = "7"; },
         {"INbits1.WAV", "7.WAV"},
         "seven bits"},
        {SettingPrompt::ComPort,
         [](SpeechInputs& in) { in.comPortBox = "COM-4"; },
         {"INcompo.WAV", "INCOM-4.WAV"},
         "fourth port"},
        {SettingPrompt::ComPort,
         [](SpeechInputs& in) { in.comPortBox = ""; },
         {"INcompo.WAV"},
         "no port: only the lead-in"},
    };
    for (const auto& c : cases) {
        // Starts afresh for each row, so changes do not add up. Rows that change only a box leave
        // the stored value as it was; with baudBox at "300" the record still says 4800, so the
        // expected IN300.WAV shows that the box is what counts.
        SpeechInputs in = typical();
        c.change(in);
        EXPECT_EQ(settingPrompt(c.prompt, in), c.expected) << c.why;
    }
}

TEST(SettingPrompts, StartPromptsEndWithTheMapProduct)
{
    SpeechInputs in = typical();
    in.values.MapSource = "3";
    // Two fixed recordings come first, then the one numbered after the map product, so "3" gives
    // INcdrom3. Without a product the list simply ends earlier.
    EXPECT_EQ(startPrompts(in), (QStringList{"INstart1.WAV", "INcdrom0.WAV", "INcdrom3.WAV"}));
    in.values.MapSource = "";
    EXPECT_EQ(startPrompts(in), (QStringList{"INstart1.WAV", "INcdrom0.WAV"}));
}

TEST(PageSummaries, GeneralSpeaksTheCorrectionsWithTheirSigns)
{
    SpeechInputs in = typical();
    // The sign is a recording of its own and the number follows without it: -15 gives INmin2 and
    // 15, 200 gives INplus and 200, and 0 has no sign recording at all.
    in.values.XCorrection = -15;
    in.values.YCorrection = 0;
    EXPECT_EQ(pageSummary(Page::General, in),
              (QStringList{"INsnel1.WAV", "INtaal1.WAV", "INslot1.WAV", "INXcorr.WAV", "INmin2.WAV", "15.WAV",
                           "INmeter.WAV", "INYcorr.WAV", "0.WAV", "INmeter.WAV"}));
    in.values.XCorrection = 200;
    in.values.YCorrection = -200;
    // mid(3) skips the speed unit, language and auto-close prompts, one recording each, which the
    // first check already covered.
    const QStringList summary = pageSummary(Page::General, in);
    EXPECT_EQ(summary.mid(3), (QStringList{"INXcorr.WAV", "INplus.WAV", "200.WAV", "INmeter.WAV",
                                           "INYcorr.WAV", "INmin2.WAV", "200.WAV", "INmeter.WAV"}));
}

TEST(PageSummaries, PortsMapAndMisc)
{
    SpeechInputs in = typical();
    // The order is rate, parity, data bits, port. Each setting but the rate has a lead-in
    // recording before its value, and the port's recording is named after the box text, so "COM-1"
    // gives INCOM-1.
    EXPECT_EQ(pageSummary(Page::Ports, in),
              (QStringList{"INpoort.WAV", "IN4800.WAV", "INparit1.WAV", "1.WAV", "INbits1.WAV", "8.WAV",
                           "INcompo.WAV", "INCOM-1.WAV"}));
    EXPECT_EQ(pageSummary(Page::Map, in),
              (QStringList{"INgardh1.WAV", "INplek1.WAV", "INRsav1.WAV", "INtrout1.WAV"}));
    // Only the second entry of the map page changes by this. The same inputs then serve the Misc
    // check, whose three prompts do not depend on the map product.
    in.values.MapSource = "6";
    in.crossSizeSlider = 12;
    EXPECT_EQ(pageSummary(Page::Map, in),
              (QStringList{"INgardh1.WAV", "INkruis1.WAV", "12.WAV", "INRsav1.WAV", "INtrout1.WAV"}))
        << "map product 6 speaks the cross size in place of the information's place";
    EXPECT_EQ(pageSummary(Page::Misc, in), (QStringList{"INkeyb2.WAV", "INmenu2.WAV", "INkleur1.WAV"}));
}

TEST(PageSummaries, SoundNamesTheTickedSwitchesInItsOwnOrder)
{
    struct Case {
        // Receives only the stored values, so the sliders keep their typical positions: interval 1
        // and place count 5.
        void (*tick)(settings::SettingsValues&);
        QStringList expected;
        const char* why;
    };
    // The rows share a frame: the sound switch and INgelui2 open the list, and INwaar0 stands
    // wherever where-am-I is not ticked. INwaar4 closes the direction and distance part once,
    // whether one or both are ticked.
    const Case cases[] = {
        {[](settings::SettingsValues&) {}, {"INgelui1.WAV", "INgelui2.WAV", "INwaar0.WAV"}, "nothing ticked"},
        {[](settings::SettingsValues& v) {
             v.SpeakSpeed = v.SpeakHeading = v.SpeakPosition = v.SpeakWarning = "1";
             v.SpeakSpeedUnitWord = v.SpeakDegreesWord = v.SpeakPositionWord = v.SpeakCompassPoint = "1";
         },
         {"INgelui1.WAV", "INgelui2.WAV", "INsnel0.WAV", "INsnel1.WAV", "INkoers.WAV", "INgrad1.WAV",
          "INposit1.WAV", "INposit2.WAV", "INwaars.WAV", "INwind1.WAV", "INwaar0.WAV"},
         "the unit word comes after the speed, not in box order"},
        {[](settings::SettingsValues& v) { v.SpeakWhereAmI = "1"; },
         {"INgelui1.WAV", "INgelui2.WAV", "INwaar1.WAV", "INinter1.WAV", "1.WAV", "INmin1.WAV",
          "INinzake.WAV", "5.WAV", "INplaats.WAV"},
         "where-am-I speaks its interval and place count from the sliders"},
        {[](settings::SettingsValues& v) { v.SpeakDistance = "1"; },
         {"INgelui1.WAV", "INgelui2.WAV", "INwaar0.WAV", "INwaar2.WAV", "INwaar4.WAV"},
         "distance alone still closes with INwaar4"},
        {[](settings::SettingsValues& v) { v.SpeakDirection = v.SpeakDistance = v.ShowXY = "1"; },
         {"INgelui1.WAV", "INgelui2.WAV", "INwaar0.WAV", "INwaar3.WAV", "INwaar2.WAV", "INwaar4.WAV",
          "INtoon1.WAV"},
         "direction before distance, one closing INwaar4, then X,Y"},
        {[](settings::SettingsValues& v) {
             // With the sound off only the first recording changes, to INgelui0; the rest of the
             // page is still spoken.
             v.SoundOn = "0";
             // Only "1" counts as ticked, so "2" leaves the speed out of the list just as "0"
             // does.
             v.SpeakSpeed = "2";
         },
         {"INgelui0.WAV", "INgelui2.WAV", "INwaar0.WAV"},
         "a flag other than 1 is not ticked"},
    };
    for (const auto& c : cases) {
        SpeechInputs in = typical();
        c.tick(in.values);
        EXPECT_EQ(pageSummary(Page::Sound, in), c.expected) << c.why;
    }
}
