// orbelin as a process: a new map is calibrated through the automation port
// (typed positions, pointer clicks), its corner file copied to ".des", the
// map database rebuilt, and a drive of the GPS simulator across the maps
// makes the navigator load each next map by itself.

#include "ProgramDriver.h"

#include "CornerFileText.h"
#include "QtPrinters.h"
#include "TestApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
const QString Simulator = QStringLiteral(TRAKON_BIN_DIR "/src/gpssim");

const std::map<QString, QString> Record{
    {"Language", "1"},       {"SoundOn", "0"},    {"SpeedUnit", "1"},   {"ScreenColour", "0"},
    {"RoutePlaySpeed", "4"}, {"CrossSize", "01"}, {"XCorrection", "0"}, {"YCorrection", "0"},
    {"BaudRate", "4800"},    {"Parity", "1"},     {"DataBits", "8"},    {"ComPort", "1"},
    {"AutoMapSearch", "1"},  {"RouteSave", "0"},
};

// Three maps in a row from west to east, 0.4 degrees of longitude and 0.3
// of latitude each, 640 x 480 pixels: WEST and MIDDEN calibrated, NIEUW
// not yet.
struct Frame {
    // Names the bitmap, its corner files and the text drawn on the picture.
    const char* name;
    double west;
};
// One pixel is 0.4 / 640 = 0.000625 degree of longitude and 0.3 / 480 = 0.000625 of latitude. The
// frames touch: 4.8 + 0.4 = 5.2 and 5.2 + 0.4 = 5.6, so a drive east leaves one map straight onto
// the next.
constexpr double South = 52.0, North = 52.3, Width = 0.4;
const Frame Frames[] = {{"WEST", 4.8}, {"MIDDEN", 5.2}, {"NIEUW", 5.6}};

// Text for the position boxes, with a decimal comma: 52.0375 becomes "52,0375000000".
QString decimal(double value)
{
    return QString::number(value, 'f', 10).replace(u'.', u',');
}

// Holds an installation with three bitmaps and two corner files, and the running program. The
// helpers send commands over the port and read widgets and events back; as the program works in
// its own process, results are waited for with waitFor before the next step relies on them.
class MapSwitchProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        install.link(QStringLiteral("drive_c/TRAKON/Orbelin.exe"), Orbelin);
        install.writePrompts();
        install.writeRecord(Record);
        for (const Frame& f : Frames) {
            QImage picture(640, 480, QImage::Format_RGB32);
            picture.fill(QColor(235, 230, 215));
            // The painter is a temporary, gone at the end of this statement, so painting has ended
            // before the picture is saved.
            QPainter(&picture).drawText(40, 40, QString::fromLatin1(f.name));
            const QString bitmap = QStringLiteral("drive_c/KAARTEN/%1.bmp").arg(QLatin1String(f.name));
            // QImage::save makes no folders, so the file is first put there through the
            // installation and then overwritten with the picture.
            install.write(bitmap, "");
            ASSERT_TRUE(picture.save(install.hostPath(bitmap), "BMP"));
        }
        // Pixel rows count downwards: the south-west corner is (0, 480), the north-east (640, 0).
        // 004 48 00 E is 4.8 degrees and 52 18 00 N is 52.3. NIEUW gets no such file here, which
        // the first load in the test relies on.
        install.write(QStringLiteral("drive_c/KAARTEN/WEST.des"),
                      cornerFileText("West", "520000N0044800E, 0 , 480", "521800N0051200E, 640, 0"));
        install.write(QStringLiteral("drive_c/KAARTEN/MIDDEN.des"),
                      cornerFileText("Midden", "520000N0051200E, 0 , 480", "521800N0053600E, 640, 0"));
    }

    // A refused command fails the test with the program's own error text. The assertion returns
    // from this helper only; the calling test body runs on.
    void must(const QString& command)
    {
        const QJsonObject reply = program.send(command);
        ASSERT_TRUE(reply.value(QStringLiteral("ok")).toBool())
            << command.toStdString() << ": " << reply.value(QStringLiteral("error")).toString().toStdString();
    }
    QString text(const QString& widget)
    {
        return program.widget(widget).value(QStringLiteral("text")).toString();
    }
    // Counts over all message boxes since the start, so waiting for 1 means the first box with
    // exactly this first line.
    int boxesHeaded(const QString& heading)
    {
        int n = 0;
        for (const auto& box : program.events(QStringLiteral("messagebox")))
            if (box.toObject().value(QStringLiteral("lines")).toArray().first().toString() == heading)
                ++n;
        return n;
    }
    // Types the position of a bitmap pixel of NIEUW and clicks the picture
    // where that pixel is shown (the whole bitmap fills the picture).
    void clickPoint(QSize inside, int insideX, int insideY)
    {
        // Scales from the shown picture to the bitmap. In a picture 320 x 240 inside, the point
        // (40, 210) is bitmap pixel (80, 420).
        const int x = qRound(double(insideX) / inside.width() * 640);
        const int y = qRound(double(insideY) / inside.height() * 480);
        // Latitude falls as y grows: y = 420 gives 52.3 - 420 / 480 * 0.3 = 52.0375, and x = 80
        // gives 5.6 + 80 / 640 * 0.4 = 5.65. Both are typed before the click that ties them to the
        // pixel.
        must(QStringLiteral("settext Latid ") + decimal(North - y / 480.0 * (North - South)));
        must(QStringLiteral("settext Longi ") + decimal(5.6 + x / 640.0 * Width));
        // The inside leaves out 2 pixels of border on each side; adding 2 turns its coordinates
        // into the widget's.
        must(QStringLiteral("mouse Picture1 %1 %2 1").arg(insideX + 2).arg(insideY + 2));
        ASSERT_TRUE(program.waitFor([&] { return text(QStringLiteral("Xtext")) == QString::number(x); }));
        EXPECT_EQ(text(QStringLiteral("Ytext")), QString::number(y));
    }

    driver::Installation install;
    driver::Program program;
};

} // namespace

TEST_F(MapSwitchProgram, CalibrateIndexAndDriveAcrossTheMaps)
{
    ASSERT_TRUE(program.start(Orbelin, install, install.trakonFolder()));
    ASSERT_TRUE(program.waitForWindow());

    // LAAD the new bitmap: it has no corner file yet.
    must(QStringLiteral("file C:\\KAARTEN\\NIEUW.bmp"));
    must(QStringLiteral("click Command2"));
    ASSERT_TRUE(program.waitFor([&] { return boxesHeaded(QStringLiteral("WARNING!")) == 1; }));
    // The picture is loaded in spite of the warning.
    ASSERT_EQ(program.vars().value(QStringLiteral("MapWidth")).toInt(), 640);

    // Calibrate it: the panel, the title, two points typed and clicked.
    must(QStringLiteral("click Command12"));
    must(QStringLiteral("settext Mtitel Nieuw"));
    must(QStringLiteral("click Command16"));
    ASSERT_TRUE(program.waitFor([&] { return boxesHeaded(QStringLiteral("INSTRUCTION (1)")) == 1; }));
    EXPECT_EQ(text(QStringLiteral("Latid")), "52,7895") << "the example values";
    const QJsonArray geometry =
        program.widget(QStringLiteral("Picture1")).value(QStringLiteral("geometry")).toArray();
    // Width and height less the border on both sides, the size clickPoint scales from.
    const QSize inside(geometry[2].toInt() - 4, geometry[3].toInt() - 4);
    must(QStringLiteral("pointer Picture1 30 40"));
    ASSERT_TRUE(program.waitFor([&] { return text(QStringLiteral("Label6")).startsWith(u"Coord.:  "); }))
        << "the wait follows the pointer";
    // Lower left first, then upper right, each an eighth in from the edges. The points differ in
    // both directions, and the map's edges have to be worked out beyond them.
    clickPoint(inside, inside.width() / 8, inside.height() * 7 / 8);
    ASSERT_TRUE(program.waitFor([&] { return boxesHeaded(QStringLiteral("INSTRUCTION (2)")) == 1; }));
    clickPoint(inside, inside.width() * 7 / 8, inside.height() / 8);
    ASSERT_TRUE(program.waitFor([&] { return boxesHeaded(QStringLiteral("COORDINATES:")) == 1; }));

    const QByteArray corners = install.read(QStringLiteral("drive_c/KAARTEN/NIEUW.dbm"));
    const QList<QByteArray> lines = corners.split('\n');
    ASSERT_GE(lines.size(), 6) << corners.toStdString();
    EXPECT_EQ(lines[0], "Nieuw\r");
    // The edges come back to within the clicks' pixel and the writer's
    // hundredth of a minute.
    EXPECT_TRUE(lines[3].startsWith("5200") || lines[3].startsWith("5159")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains("N0053") || lines[3].contains("N0054")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].endsWith(", 0 , 480\r")) << lines[3].toStdString();
    // The north edge is 52 degrees 18 minutes; a result slightly below it is written as 17 minutes
    // and a fraction.
    EXPECT_TRUE(lines[4].startsWith("5217") || lines[4].startsWith("5218")) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].endsWith(", 640, 0\r")) << lines[4].toStdString();
    EXPECT_TRUE(corners.endsWith("\r\n\r\n"));

    // It joins the search once it is also a ".des"; AUTO indexes the folder.
    install.write(QStringLiteral("drive_c/KAARTEN/NIEUW.des"), corners);
    must(QStringLiteral("click Command14"));
    ASSERT_TRUE(program.waitFor([&] { return text(QStringLiteral("Label6")) == " DATABASE LOADED ! "; }));
    // One record of 140 bytes for each map, so the size shows that NIEUW was indexed too.
    EXPECT_EQ(install.read(QStringLiteral("drive_c/TRAKON/Autoload.KVL")).size(), 3 * 140);

    // Start on WEST and drive east across MIDDEN onto NIEUW.
    must(QStringLiteral("file C:\\KAARTEN\\WEST.bmp"));
    must(QStringLiteral("click Command2"));
    ASSERT_TRUE(program.waitFor([&] { return text(QStringLiteral("Label6")) == " MAP: West"; }));
    // The drive keeps to latitude 52.15, halfway up the maps, from 4.85 on WEST over the edges at
    // 5.2 and 5.6 to 5.96, still short of NIEUW's east edge at 6.0.
    install.write(QStringLiteral("drive.route"), "52.15 4.85 100\n52.15 5.95 100\n52.15 5.96 0 30\n");
    // If an assertion leaves the test early, the QProcess destructor kills the simulator.
    QProcess simulator;
    simulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    simulator.start(Simulator, {QStringLiteral("--route"), install.hostPath(QStringLiteral("drive.route")),
                                QStringLiteral("--prefix"), install.root(), QStringLiteral("--com"),
                                QStringLiteral("1"), QStringLiteral("--wait"), QStringLiteral("--rate"),
                                QStringLiteral("4"), QStringLiteral("--speedup"), QStringLiteral("240"),
                                QStringLiteral("--baud"), QStringLiteral("38400")});
    ASSERT_TRUE(simulator.waitForStarted(5000));
    // The simulator names its terminal, then the COM link it made.
    QByteArray announced;
    // Output can arrive in pieces, so it is gathered until the link is named. The limit of 10
    // seconds applies to each wait, not to the whole loop. Navigation starts only after this, when
    // the port exists.
    while (!announced.contains("linked as") && simulator.waitForReadyRead(10000))
        announced += simulator.readAll();
    ASSERT_TRUE(announced.contains("linked as")) << announced.toStdString();
    must(QStringLiteral("click Navig1"));

    // Two spaces after the colon tell these titles from " MAP: West" of the load by hand. Repeats
    // in a row count once, but going back to an earlier map would still show as another entry.
    const auto mapTitles = [&] {
        QStringList titles;
        for (const QString& status : program.statusTexts())
            if (status.startsWith(u" MAP:  ") && (titles.isEmpty() || titles.last() != status))
                titles << status;
        return titles;
    };
    EXPECT_TRUE(program.waitFor([&] { return mapTitles().contains(" MAP:  NIEUW"); }, 60000))
        << program.statusTexts().join(u'|').toStdString() << "\n"
        << QJsonDocument(program.events(QStringLiteral("serial"))).toJson().toStdString();
    EXPECT_EQ(mapTitles(), QStringList({" MAP:  MIDDEN", " MAP:  NIEUW"})) << "each next map once, in order";
    const QJsonObject vars = program.vars();
    EXPECT_TRUE(vars.value(QStringLiteral("NavigationActive")).toBool()) << "navigation goes on";
    // The edge comes from the clicked calibration, so it is not exact: 0.002 degree is about three
    // bitmap pixels.
    EXPECT_NEAR(vars.value(QStringLiteral("MapLeft")).toDouble(), 5.6, 0.002);
    EXPECT_TRUE(text(QStringLiteral("Text8")).contains(u"NIEUW.bmp"));

    // The streamed text is evaluated only on failure, so waitForExit is not called while the
    // program runs.
    ASSERT_TRUE(program.running()) << "exit code " << program.waitForExit();
    must(QStringLiteral("click cmdQuit")); // stops navigation
    // The second STOP must wait until navigation is off, as only then does it end the program.
    ASSERT_TRUE(
        program.waitFor([&] { return !program.vars().value(QStringLiteral("NavigationActive")).toBool(); }));
    simulator.terminate();
    simulator.waitForFinished(5000);
    must(QStringLiteral("click cmdQuit"));
    EXPECT_EQ(program.waitForExit(), 0);
}
