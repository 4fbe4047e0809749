// orbelin as a process on a temporary installation, driven and read through
// its automation port.

#include "ProgramDriver.h"

#include "CornerFileText.h"
#include "QtPrinters.h"
#include "TestApplication.h"
#include "navigator/map/ZoomGeometry.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Checks what a user sees and hears of the navigator: captions, status texts, prompts, zooming,
// settings and the place of the cross on the map. The fixture lays out the files, a test may
// change the record or add a map, and start() then launches the program, so file changes the
// program needs at startup belong before that call. Commands go in through must(), and the results
// are read back as JSON values and text lists. The program runs beside the test, so effects that
// take time are polled with waitFor() before anything that depends on them is read. Expected cross
// positions are computed with the functions of ZoomGeometry.h.
const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
// Takes the place of the settings program in the SETUP test, which links it into the installation
// as Kelvaro.EXE.
const QString SettingsStandIn = QStringLiteral(TRAKON_BIN_DIR "/tests/settings_standin");

// The corrections are stored here at half the size the running program reports: 390 shows up as
// CorrectionX 780. The key test depends on that start, one step of 20 below the limit.
const std::map<QString, QString> EnglishRecord{
    {"Language", "1"},       {"SoundOn", "1"},    {"SpeedUnit", "1"},     {"ScreenColour", "0"},
    {"RoutePlaySpeed", "4"}, {"CrossSize", "03"}, {"XCorrection", "390"}, {"YCorrection", "-390"},
    {"BaudRate", "4800"},    {"Parity", "1"},     {"DataBits", "8"},      {"ComPort", "1"},
};

// Takes the record by value, so the shared EnglishRecord stays as it is. A name already there is
// overwritten and a new one is added: with {"Language", "0"} the other eleven entries keep their
// values.
std::map<QString, QString> with(std::map<QString, QString> record, const std::map<QString, QString>& changes)
{
    for (const auto& [name, value] : changes)
        record[name] = value;
    return record;
}

// A box without a "lines" array gives an empty list, so a caller's value(0) is then an empty
// string and the comparison fails without a crash.
QStringList linesOf(const QJsonValue& box)
{
    QStringList out;
    for (const auto& line : box.toObject().value(QStringLiteral("lines")).toArray())
        out << line.toString();
    return out;
}

class NavigatorProgram : public ::testing::Test {
protected:
    // Leaves the program unstarted, so that a test can still replace the record or add files.
    void SetUp() override
    {
        testApplication();
        install.link(QStringLiteral("drive_c/TRAKON/Orbelin.exe"), Orbelin);
        install.writePrompts();
        install.writeRecord(EnglishRecord);
    }

    // The extra entries have the form NAME=value, for example STANDIN_SECONDS=12, and apply to
    // this one run.
    bool start(const QStringList& extra = {})
    {
        return program.start(Orbelin, install, install.trakonFolder(), extra);
    }

    // The command must be answered with "ok".
    void must(const QString& command) { program.must(command); }
    // Asks the program anew on each call, so it can be polled inside waitFor(). A reply without
    // "text" reads as an empty string.
    QString text(const QString& widget)
    {
        return program.widget(widget).value(QStringLiteral("text")).toString();
    }

    // Declared before program and therefore destroyed after it: the temporary files outlive the
    // object that runs the program on them.
    driver::Installation install;
    driver::Program program;
};

} // namespace

TEST_F(NavigatorProgram, StartWithoutInstallationOrRecordEndsAfterItsMessage)
{
    // One missing file and the error box it must lead to; lines is the exact number of lines in
    // that box.
    struct Row {
        QString removed;
        QString title;
        QString firstLine;
        int lines;
        const char* reason;
    };
    const Row rows[] = {
        {QStringLiteral("drive_c/TRAKON/Orbelin.exe"), QStringLiteral("Ventoro"),
         QStringLiteral("SETUP ERROR! "), 10, "no program file in C:\\TRAKON or D:\\TRAKON"},
        {driver::Installation::recordFile(), QStringLiteral("Orbelin"), QStringLiteral("VENTORO"), 7,
         "no settings record on C or D"},
    };
    for (const auto& row : rows) {
        // Both files are put back on each round. Otherwise the second row would still lack the
        // program file removed by the first, and would test two missing files at once.
        install.link(QStringLiteral("drive_c/TRAKON/Orbelin.exe"), Orbelin);
        install.writeRecord(EnglishRecord);
        install.remove(row.removed);
        // Each row needs a process of its own, so the fixture's program member is not used here.
        driver::Program run;
        ASSERT_TRUE(run.start(Orbelin, install, install.trakonFolder())) << row.reason;
        const QJsonArray boxes = run.events(QStringLiteral("messagebox"));
        // Must stop the test on failure, because the checks below index boxes[0].
        ASSERT_EQ(boxes.size(), 1) << row.reason;
        EXPECT_EQ(boxes[0].toObject().value(QStringLiteral("title")).toString(), row.title) << row.reason;
        EXPECT_EQ(boxes[0].toObject().value(QStringLiteral("icon")).toString(), "error") << row.reason;
        EXPECT_EQ(linesOf(boxes[0]).value(0), row.firstLine) << row.reason;
        EXPECT_EQ(linesOf(boxes[0]).size(), row.lines) << row.reason;
        EXPECT_FALSE(run.widget(QStringLiteral("Form2")).value(QStringLiteral("visible")).toBool())
            << "no main window: " << row.reason;
        // Exit code 1 tells a failed start from a normal end, for which the other tests expect 0.
        EXPECT_EQ(run.waitForExit(), 1) << row.reason;
    }
}

TEST_F(NavigatorProgram, NormalStartInEnglishThenStopEndsWithGoodbye)
{
    // A goodbye long enough to watch the program wait for it.
    install.write(QStringLiteral("drive_c/TRAKON/SOUND/Totziens.WAV"),
                  voice::promptWaveFile(QByteArray(voice::PromptSampleRate, char(voice::SilentSample))));
    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());

    const QJsonObject window = program.widget(QStringLiteral("Form2"));
    EXPECT_EQ(window.value(QStringLiteral("text")).toString(), "Ventoro");
    EXPECT_TRUE(window.value(QStringLiteral("visible")).toBool());
    // The ampersand is part of the caption and marks the shortcut letter, here the D.
    EXPECT_EQ(text(QStringLiteral("Command2")), "LOA&D");
    EXPECT_EQ(text(QStringLiteral("Command13")), "&FIND");
    EXPECT_EQ(program.widget(QStringLiteral("Navig1")).value(QStringLiteral("tooltip")).toString(),
              "Start GPS navigation");
    EXPECT_EQ(text(QStringLiteral("Tijds")).size(), 8) << "the clock shows hh:mm:ss";
    EXPECT_EQ(text(QStringLiteral("Datum")), " 03-02-26");

    const QJsonObject vars = program.vars();
    EXPECT_EQ(vars.value(QStringLiteral("InstallDrive")).toString(), "C");
    EXPECT_EQ(vars.value(QStringLiteral("Language")).toString(), "1");
    EXPECT_EQ(vars.value(QStringLiteral("SoundDirectory")).toString(), "C:\\TRAKON\\SOUND\\");
    // Twice the record's XCorrection: 2 x 390 = 780, and likewise 2 x -390 = -780 for Y.
    EXPECT_EQ(vars.value(QStringLiteral("CorrectionX")).toInt(), 780);
    EXPECT_EQ(vars.value(QStringLiteral("CorrectionY")).toInt(), -780);
    EXPECT_FALSE(vars.value(QStringLiteral("MapLoaded")).toBool());
    EXPECT_TRUE(vars.value(QStringLiteral("KeyPreview")).toBool());
    EXPECT_EQ(vars.value(QStringLiteral("MapWidth")).toInt(), 640);

    EXPECT_EQ(program.prompts().value(0), "C:\\TRAKON\\SOUND\\Welkom5.WAV") << "the welcome prompt";
    // Takes just the first two texts, in order, so later status lines do not matter.
    EXPECT_EQ(program.statusTexts().mid(0, 2), (QStringList{"  WELCOME TO YOU !!!", "  PLEASE LOAD A MAP"}));

    must(QStringLiteral("click cmdQuit"));
    // The goodbye plays for a second before the program ends.
    EXPECT_TRUE(
        program.waitFor([&] { return program.prompts().contains("C:\\TRAKON\\SOUND\\Totziens.WAV"); }));
    EXPECT_EQ(program.statusTexts().last(), " THANK YOU, GOODBYE!");
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST_F(NavigatorProgram, DutchCaptionsStatusAndPrompts)
{
    // Replaces the record from SetUp, and has to come before start() for the program to come up in
    // Dutch.
    install.writeRecord(with(EnglishRecord, {{"Language", "0"}}));
    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());
    EXPECT_EQ(text(QStringLiteral("Command2")), "LAA&D");
    EXPECT_EQ(text(QStringLiteral("Command13")), "&ZOEK");
    EXPECT_EQ(text(QStringLiteral("Command15")), "&TERUG");
    EXPECT_EQ(program.widget(QStringLiteral("cmdQuit")).value(QStringLiteral("tooltip")).toString(),
              "Beeindig mode / het programma");
    EXPECT_EQ(program.vars().value(QStringLiteral("SoundDirectory")).toString(), "C:\\TRAKON\\GELUID\\");
    EXPECT_EQ(program.prompts().value(0), "C:\\TRAKON\\GELUID\\Welkom5.WAV");
    EXPECT_EQ(program.statusTexts().mid(0, 2), (QStringList{"  HARTELIJK WELKOM !", "  LAAD S.V.P. KAART"}));

    // The record starts with SoundOn 1, so the first press of g switches the sound off.
    must(QStringLiteral("key g"));
    EXPECT_TRUE(program.waitFor([&] { return text(QStringLiteral("Label6")) == "  GELUID = UIT "; }));
    must(QStringLiteral("key i"));
    // The status texts are a history: a text is still found after a later one has replaced it in
    // the label. That is why both zoom texts can be checked after a single wait.
    EXPECT_TRUE(program.waitFor([&] { return program.statusTexts().contains("  1 NIVEAU INZOOMEN "); }));
    EXPECT_TRUE(program.statusTexts().contains(" ZOOM IN (1 NIVEAU)"));
    must(QStringLiteral("close"));
    EXPECT_EQ(program.waitForExit(), 0) << "closing the window ends the program";
}

TEST_F(NavigatorProgram, KeysWithTheirStatusTextsAndTheCorrectionLimits)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());
    // Two readers are needed because toInt() on a JSON string gives 0: SoundOn and SpeedUnit
    // arrive as strings, the corrections and ZoomLevel as numbers.
    const auto varInt = [&](const char* name) { return program.vars().value(QLatin1String(name)).toInt(); };
    const auto varText = [&](const char* name) {
        return program.vars().value(QLatin1String(name)).toString();
    };

    // The keys to press, and the corrections and status line expected after them.
    struct Step {
        QString keys;
        int x, y;
        QString status;
        const char* reason;
    };
    // The rows form one sequence, each starting from the values the row before left. A step is 20:
    // o takes X from 780 to 800, z takes Y from -780 to -800, w and N go back by 20. Reordering or
    // removing a row changes what the following ones must expect. Both letter cases appear, since
    // the keys work either way.
    const Step steps[] = {
        {"o", 800, -780, "Xcor.= 800 ; Ycor.= -780", "780 steps up to the limit 800"},
        {"o", 800, -780, "Xcor.= 800 ; Ycor.= -780", "at 800 O changes nothing"},
        {"z", 800, -800, "Xcor.= 800 ; Ycor.= -800", "-780 steps down to the limit -800"},
        {"Z", 800, -800, "Xcor.= 800 ; Ycor.= -800", "at -800 Z changes nothing"},
        {"w", 780, -800, "Xcor.= 780 ; Ycor.= -800", "W steps back"},
        {"N", 780, -780, "Xcor.= 780 ; Ycor.= -780", "N steps back"},
    };
    for (const auto& step : steps) {
        must(QStringLiteral("key ") + step.keys);
        EXPECT_EQ(varInt("CorrectionX"), step.x) << step.reason;
        EXPECT_EQ(varInt("CorrectionY"), step.y) << step.reason;
        EXPECT_EQ(text(QStringLiteral("Label6")), step.status) << step.reason;
    }
    // Label6 cannot show whether a key at its limit wrote the same line again, so the history is
    // counted: six keys less the two at a limit leave four lines.
    const QStringList corrections = program.statusTexts().filter(QStringLiteral("Xcor."));
    EXPECT_EQ(corrections.size(), 4) << "the keys at their limits change no status line";

    must(QStringLiteral("key g"));
    EXPECT_EQ(varText("SoundOn"), "0");
    EXPECT_EQ(text(QStringLiteral("Label6")), "  SOUND = OFF ");
    must(QStringLiteral("key G"));
    EXPECT_EQ(varText("SoundOn"), "1");
    EXPECT_EQ(text(QStringLiteral("Label6")), "  SOUND = ON ");
    // The unit is 1 at the start, so k comes last: after m and T have set 2 and 3, its return to 1
    // is a visible change.
    must(QStringLiteral("key m"));
    EXPECT_EQ(varText("SpeedUnit"), "2");
    must(QStringLiteral("key T"));
    EXPECT_EQ(varText("SpeedUnit"), "3");
    must(QStringLiteral("key k"));
    EXPECT_EQ(varText("SpeedUnit"), "1");
    must(QStringLiteral("key l"));
    EXPECT_EQ(text(QStringLiteral("Label6")), " Interval:2 sec.");
    must(QStringLiteral("key r"));
    EXPECT_EQ(text(QStringLiteral("Label6")), " Interval:4 sec.");

    must(QStringLiteral("key i"));
    EXPECT_TRUE(program.waitFor([&] { return program.prompts().contains("C:\\TRAKON\\SOUND\\Mzoom1.WAV"); }));
    EXPECT_EQ(varInt("ZoomLevel"), 1);
    EXPECT_TRUE(program.widget(QStringLiteral("HScroll3")).value(QStringLiteral("visible")).toBool());
    const QStringList statuses = program.statusTexts();
    const qsizetype zoomed = statuses.indexOf(QStringLiteral("  ZOOM-IN 1 LEVEL "));
    // indexOf() gives -1 for a text that is not there, and the slice below needs a real start
    // index.
    ASSERT_GE(zoomed, 0);
    // The order matters here: the announcement, then the zoom itself, then an empty text that
    // clears the line.
    EXPECT_EQ(statuses.mid(zoomed, 3), (QStringList{"  ZOOM-IN 1 LEVEL ", " ZOOM IN (1 LEVEL)", ""}));
    must(QStringLiteral("key u"));
    EXPECT_TRUE(program.waitFor([&] { return varInt("ZoomLevel") == 0; }));
    EXPECT_TRUE(program.statusTexts().contains("  ZOOM-OUT 1 LEVEL "));

    must(QStringLiteral("key 5"));
    EXPECT_EQ(varInt("ZoomLevel"), 0) << "digits without a mode do nothing";

    must(QStringLiteral("key {ESC}"));
    EXPECT_EQ(program.waitForExit(), 0) << "Escape ends the program";
}

TEST_F(NavigatorProgram, SetupRunsTheSettingsProgramAndTakesOverItsRecord)
{
    install.link(QStringLiteral("drive_c/TRAKON/Kelvaro.EXE"), SettingsStandIn);
    install.write(QStringLiteral("new-record"), recordBytes(with(EnglishRecord, {{"XCorrection", "12"},
                                                                                 {"YCorrection", "-7"},
                                                                                 {"RoutePlaySpeed", "7"},
                                                                                 {"CrossSize", "10"},
                                                                                 {"SpeedUnit", "3"}})));
    ASSERT_TRUE(start({QStringLiteral("STANDIN_SECONDS=12"),
                       QStringLiteral("STANDIN_RECORD=") + install.hostPath(QStringLiteral("new-record"))}));
    ASSERT_TRUE(program.waitForWindow());
    // Two keys in one command: o moves X to 800 and m sets the speed unit to 2. Neither value is
    // in either record, so the later 24 and 3 must have come from the new one.
    must(QStringLiteral("key om")); // in memory only; SETUP takes the record's values
    EXPECT_EQ(program.vars().value(QStringLiteral("CorrectionX")).toInt(), 800);

    must(QStringLiteral("click SetupCommand"));
    // The record is read once, after the settings window has gone: the
    // stand-in writes its record only as it closes that window, 2 seconds
    // after the navigator's 10-second wait.
    ASSERT_TRUE(program.waitFor(
        [&] { return program.vars().value(QStringLiteral("CorrectionX")).toInt() == 24; }, 40000));
    // One snapshot, taken once CorrectionX has reached 2 x 12 = 24, so the other values belong to
    // the same reading of the record.
    const QJsonObject vars = program.vars();
    // Doubled like X: 2 x -7 = -14.
    EXPECT_EQ(vars.value(QStringLiteral("CorrectionY")).toInt(), -14);
    EXPECT_EQ(vars.value(QStringLiteral("SpeedUnit")).toString(), "3");
    // Slider1 and rou1 both show the record's RoutePlaySpeed, 7, while Slider3 shows its
    // CrossSize, 10.
    EXPECT_EQ(program.widget(QStringLiteral("Slider1")).value(QStringLiteral("value")).toInt(), 7);
    EXPECT_EQ(program.widget(QStringLiteral("rou1")).value(QStringLiteral("value")).toInt(), 7);
    EXPECT_EQ(program.widget(QStringLiteral("Slider3")).value(QStringLiteral("value")).toInt(), 10);

    EXPECT_TRUE(program.statusTexts().contains("CHANGE SETTINGS"));
    const QJsonArray starts = program.events(QStringLiteral("start"));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].toObject().value(QStringLiteral("program")).toString(), "Kelvaro.EXE");
    EXPECT_EQ(starts[0].toObject().value(QStringLiteral("cwd")).toString(), "C:\\TRAKON");
    EXPECT_TRUE(program.prompts().contains("C:\\TRAKON\\SOUND\\Instel1.WAV"));
}

TEST_F(NavigatorProgram, AScreen640WideShowsNoDashboard)
{
    // Qt's offscreen platform takes its screen from this file, so the layout does not depend on
    // the machine's display.
    ASSERT_TRUE(start({QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=" TRAKON_TEST_DATA
                                      "/offscreen-640x480.json")}));
    ASSERT_TRUE(program.waitForWindow());
    EXPECT_FALSE(program.widget(QStringLiteral("Picture2")).value(QStringLiteral("visible")).toBool());
    const QJsonArray picture =
        program.widget(QStringLiteral("Picture1")).value(QStringLiteral("geometry")).toArray();
    // The order is x, y, width, height. The right edge lies at 200 + 410 = 610, within the 640
    // pixels of the screen.
    EXPECT_EQ(picture, (QJsonArray{200, 8, 410, 395}));
}

TEST_F(NavigatorProgram, LoadZoomAndGoToPutTheCrossWhereTheTransformDoes)
{
    // A 1600 x 1200 map over 52..53 N and 4..6 E, calibrated at its corners.
    QImage picture(1600, 1200, QImage::Format_RGB32);
    // One flat colour, which stays the same however far the map is enlarged; the pixel checks at
    // the end compare against it as water.
    picture.fill(QColor(170, 205, 235));
    // QImage::save() creates no folders, so KAARTEN must exist before the picture is saved.
    // Writing an empty Demo.bmp first sees to that.
    install.write(QStringLiteral("drive_c/KAARTEN/Demo.bmp"), "");
    ASSERT_TRUE(picture.save(install.hostPath(QStringLiteral("drive_c/KAARTEN/Demo.bmp")), "BMP"));
    // South-west is pixel (0, 1200) and north-east is (1600, 0), so rows count downwards from the
    // north. That makes 800 pixels to a degree of longitude and 1200 to a degree of latitude.
    install.write(QStringLiteral("drive_c/KAARTEN/Demo.dbm"),
                  cornerFileText("Demo", "520000N0040000E, 0 , 1200", "530000N0060000E, 1600, 0"));
    // CrossSize 01 is the S = 1 on which the arm lengths checked at the end depend.
    install.writeRecord(with(EnglishRecord, {{"SoundOn", "0"}, {"CrossSize", "01"}}));
    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());

    // Names the map for the load button, so it has to come before the click.
    must(QStringLiteral("file C:\\KAARTEN\\Demo.bmp"));
    must(QStringLiteral("click Command2"));
    ASSERT_TRUE(
        program.waitFor([&] { return program.vars().value(QStringLiteral("MapTop")).toDouble() == 53; }));
    EXPECT_EQ(text(QStringLiteral("Label6")), " MAP: Demo");
    // Waits for each level before the next click, so no click arrives while an earlier zoom is
    // still under way.
    for (int level = 1; level <= 3; ++level) {
        must(QStringLiteral("click ZoomI"));
        ASSERT_TRUE(program.waitFor(
            [&] { return program.vars().value(QStringLiteral("ZoomLevel")).toInt() == level; }));
    }
    EXPECT_EQ(text(QStringLiteral("Ztext")), "Zoom=3");

    // Near the map's north-east corner: the view stops at its edge, so the
    // cross lies off the picture's middle.
    must(QStringLiteral("settext Latid 52,95"));
    // Both numbers are typed with a decimal comma.
    must(QStringLiteral("settext Longi 5,9"));
    must(QStringLiteral("settext NSText N"));
    must(QStringLiteral("settext EWText E"));
    must(QStringLiteral("click Command4"));
    ASSERT_TRUE(program.waitFor([&] { return text(QStringLiteral("Label6")) == "LATIDUDE/LONGITUDE"; }));
    // Read only after the status text has appeared, so that it holds the cross's new place.
    const QJsonObject vars = program.vars();

    const QJsonArray geometry =
        program.widget(QStringLiteral("Picture1")).value(QStringLiteral("geometry")).toArray();
    const int insideWidth = geometry[2].toInt() - 4; // a 2-pixel border
    const int insideHeight = geometry[3].toInt() - 4;
    // (5.9 - 4) / 2 x 1600 = 1520, which is 80 pixels from the right edge.
    const double placeX = (5.9 - 4) / 2 * 1600;
    // 1200 x 0.05 = 60 rows below the top. The division by 1 is the map's height in degrees.
    const double placeY = 1200 * (53 - 52.95) / 1;
    const int bitmapX = qRound(placeX);
    // Scrolling works from row 61, one further down than the 60 used to draw the cross. The two
    // must be kept apart.
    const int bitmapY = qRound(placeY + 1);
    const map::ZoomClip clip = map::zoomClip(3, 1600, 1200);
    const int scrollX = map::centredScroll(bitmapX, 1600, 3, clip.horizontalMaximum);
    const int scrollY = map::centredScroll(bitmapY, 1200, 3, clip.verticalMaximum);
    // This and the next check guard the test's own premise: the chosen point must lie so near the
    // corner that both scroll positions stop at their limits. With another point or map size the
    // edge case would no longer be covered.
    EXPECT_EQ(scrollX, clip.horizontalMaximum) << "the view at its right edge";
    EXPECT_EQ(scrollY, 0) << "and at its top";
    // Turns a map position into a screen pixel from the scroll position, the part of the map in
    // view, the picture's inside size and the inside's origin at (202, 30).
    const int screenX = map::markerOnScreen(placeX, scrollX, clip.clipWidth, insideWidth, 202);
    const int screenY = map::markerOnScreen(placeY, scrollY, clip.clipHeight, insideHeight, 30);
    EXPECT_EQ(vars.value(QStringLiteral("MarkerX")).toInt(), screenX);
    EXPECT_EQ(vars.value(QStringLiteral("MarkerY")).toInt(), screenY);
    EXPECT_EQ(program.widget(QStringLiteral("HScroll3")).value(QStringLiteral("value")).toInt(), scrollX);

    QTemporaryDir grabs;
    const QString png = grabs.filePath(QStringLiteral("map.png"));
    must(QStringLiteral("grab Picture1 ") + png);
    const QImage shown(png);
    // A grab that cannot be loaded gives a null image, which has no pixels to read.
    ASSERT_FALSE(shown.isNull());
    // Screen pixels to the grabbed widget: the inside starts at (202, 30),
    // the widget 2 pixels further out.
    const auto at = [&](int x, int y) { return shown.pixelColor(x - 202 + 2, y - 30 + 2); };
    const QColor cross(100, 0, 100), twin(220, 0, 220), water(170, 205, 235);
    EXPECT_EQ(at(screenX + 5, screenY), cross) << "the horizontal arm";
    EXPECT_EQ(at(screenX, screenY + 5), cross) << "the vertical arm";
    // This is the twin of the arm pixel at (+5, 0): one to the left and one up gives (+4, -1).
    EXPECT_EQ(at(screenX + 4, screenY - 1), twin) << "each pixel's twin up and left";
    EXPECT_EQ(at(screenX, screenY), water) << "the open centre";
    EXPECT_EQ(at(screenX + 25, screenY), water) << "S = 1: the arm ends 20 pixels right of the centre";
    // Together with the water at +25 this pins the length: 20 is still on the arm.
    EXPECT_EQ(at(screenX + 20, screenY), cross);
    must(QStringLiteral("click cmdQuit"));
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST_F(NavigatorProgram, APositionTypedAfterADoubleClickIsWhereLaLoGoes)
{
    // A 1600 x 1200 map over 52..53 N and 4..6 E, calibrated at its corners.
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(QColor(170, 205, 235));
    install.write(QStringLiteral("drive_c/KAARTEN/Demo.bmp"), "");
    ASSERT_TRUE(picture.save(install.hostPath(QStringLiteral("drive_c/KAARTEN/Demo.bmp")), "BMP"));
    install.write(QStringLiteral("drive_c/KAARTEN/Demo.dbm"),
                  cornerFileText("Demo", "520000N0040000E, 0 , 1200", "530000N0060000E, 1600, 0"));
    install.writeRecord(with(EnglishRecord, {{"SoundOn", "0"}}));
    ASSERT_TRUE(start());
    ASSERT_TRUE(program.waitForWindow());
    must(QStringLiteral("file C:\\KAARTEN\\Demo.bmp"));
    must(QStringLiteral("click Command2"));
    ASSERT_TRUE(
        program.waitFor([&] { return program.vars().value(QStringLiteral("MapTop")).toDouble() == 53; }));
    // This test does not fill the two hemisphere boxes, so the go-to depends on their holding N
    // and E already.
    ASSERT_EQ(text(QStringLiteral("NSText")), "N");
    ASSERT_EQ(text(QStringLiteral("EWText")), "E");

    // As a person does it: a double click empties the box and puts the
    // caret there, the keys type the number.
    must(QStringLiteral("dblclick Latid"));
    // Keys go to the box that has the caret, so each number must directly follow the double click
    // on its own box.
    must(QStringLiteral("key 52,25"));
    must(QStringLiteral("dblclick Longi"));
    must(QStringLiteral("key 5,5"));
    // An exact match also shows that nothing of the old contents was left.
    EXPECT_EQ(text(QStringLiteral("Latid")), "52,25");
    EXPECT_EQ(text(QStringLiteral("Longi")), "5,5");
    must(QStringLiteral("click Command4"));
    ASSERT_TRUE(program.waitFor([&] { return text(QStringLiteral("Label6")) == "LATIDUDE/LONGITUDE"; }));
    EXPECT_TRUE(program.events(QStringLiteral("messagebox")).isEmpty()) << "both numbers were there";
    // 0.75 x 1600 = 1200 for X. The row below is 1200 x 0.75 + 1 = 901, as the Y box shows the row
    // with 1 added.
    EXPECT_EQ(text(QStringLiteral("Xtext")), QString::number(qRound((5.5 - 4) / 2 * 1600)));
    EXPECT_EQ(text(QStringLiteral("Ytext")), QString::number(qRound(1200 * (53 - 52.25) + 1)));

    // At zoom 0 the cross goes where the bitmap pixel is on the picture.
    const QJsonArray geometry =
        program.widget(QStringLiteral("Picture1")).value(QStringLiteral("geometry")).toArray();
    const int insideWidth = geometry[2].toInt() - 4; // a 2-pixel border
    const int insideHeight = geometry[3].toInt() - 4;
    const QJsonObject vars = program.vars();
    // At zoom 0 nothing is scrolled and the whole 1600 x 1200 map is in view, so 1200 and 900 both
    // lie three quarters of the way along. The cross uses 900, without the 1 added in the Y box.
    EXPECT_EQ(vars.value(QStringLiteral("MarkerX")).toInt(),
              map::markerOnScreen(1200, 0, 1600, insideWidth, 202));
    EXPECT_EQ(vars.value(QStringLiteral("MarkerY")).toInt(),
              map::markerOnScreen(900, 0, 1200, insideHeight, 30));
    must(QStringLiteral("click cmdQuit"));
    EXPECT_EQ(program.waitForExit(), 0);
}
