// A navigating orbelin against receivers that misbehave, through gpssim on
// a pseudo-terminal linked as COM1: one unplugged and plugged back, and one
// that floods the line with random bytes, 100 kB lines without an end, NUL
// bytes and sentences with absurd values. The navigator keeps running, its
// memory stays bounded, every box says what happened, and the next good
// fix is shown.
#include "ProgramDriver.h"
#include "SimulatedReceiver.h"

#include "QtPrinters.h"
#include "TestApplication.h"
#include "navigator/gps/FixReadouts.h"
#include "navigator/gps/RmcDecoder.h"
#include "navigator/gps/RmcSentence.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
const QString Simulator = QStringLiteral(TRAKON_BIN_DIR "/src/gpssim");

const std::map<QString, QString> EnglishRecord{
    {"Language", "1"},    {"SoundOn", "0"},   {"SpeedUnit", "1"},     {"ScreenColour", "0"},
    {"BaudRate", "4800"}, {"Parity", "1"},    {"DataBits", "8"},      {"ComPort", "1"},
    {"GmtOffset", "0"},   {"RouteSave", "1"}, {"AutoMapSearch", "0"}, {"CrossSize", "03"},
};

QString str(const QJsonObject& o, const char* name)
{
    return o.value(QLatin1String(name)).toString();
}

QJsonObject readoutsOf(const QJsonValue& fixEvent)
{
    return fixEvent.toObject().value(QStringLiteral("readouts")).toObject();
}

// A sentence with its checksum and CR LF.
QByteArray sentence(const QByteArray& body)
{
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

class ReceiverFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        install.link(QStringLiteral("drive_c/TRAKON/Orbelin.exe"), Orbelin);
        install.writePrompts();
        install.writeRecord(EnglishRecord);
        ASSERT_TRUE(program.start(Orbelin, install, install.trakonFolder()));
        ASSERT_TRUE(program.waitForWindow());
    }
    void must(const QString& command) { program.must(command); }
    bool navigating() { return program.vars().value(QStringLiteral("NavigationActive")).toBool(); }
    qsizetype fixes() { return program.events(QStringLiteral("fix")).size(); }
    bool receive(driver::SimulatedReceiver& receiver, const QStringList& arguments)
    {
        return receiver.start(Simulator, install.root(), arguments);
    }

    driver::Installation install;
    driver::Program program;
};

TEST_F(ReceiverFaults, AnUnpluggedReceiverStopsNavigationWithABoxAndAReplugTakesTheNextFix)
{
    {
        driver::SimulatedReceiver first;
        ASSERT_TRUE(receive(first, {"--demo-route", "--rate", "10", "--baud", "115200", "--loop"}));
        const qsizetype seen = fixes();
        must(QStringLiteral("click Navig1"));
        ASSERT_TRUE(program.waitFor([&] { return fixes() > seen + 5; }));
        first.stop(); // unplugged: gpssim ends and its link is gone
    }
    ASSERT_TRUE(program.waitFor([&] { return !navigating(); })) << "navigation stops without its receiver";
    const QJsonArray boxes = program.events(QStringLiteral("messagebox"));
    ASSERT_EQ(boxes.size(), 1);
    const QJsonArray lines = boxes[0].toObject().value(QStringLiteral("lines")).toArray();
    QStringList text;
    for (const auto& line : lines)
        text << line.toString();
    EXPECT_EQ(text.value(0), "WARNING!");
    EXPECT_TRUE(text.join(u'\n').contains(QStringLiteral("was disconnected.")))
        << text.join(u'\n').toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Navigation has stopped."))) << text.join(u'\n').toStdString();

    // Plugged back: a new receiver on the same COM port, a day later.
    driver::SimulatedReceiver second;
    ASSERT_TRUE(receive(second, {"--demo-route", "--rate", "10", "--baud", "115200", "--loop", "--start",
                                 "2031-05-06T07:08:09"}));
    const qsizetype seen = fixes();
    must(QStringLiteral("click Navig1"));
    ASSERT_TRUE(program.waitFor([&] { return fixes() > seen + 3; }));
    EXPECT_EQ(str(readoutsOf(program.events(QStringLiteral("fix")).last()), "Datum"), "06-05-2031")
        << "the new receiver's fixes are shown";
    EXPECT_EQ(program.events(QStringLiteral("messagebox")).size(), 1) << "no further box";
    EXPECT_TRUE(program.running());
}

TEST_F(ReceiverFaults, AFloodOfGarbageAndAbsurdValuesLeavesTheNavigatorRunningAndTheNextGoodFixShown)
{
    // The receiver's log: 100 kB of random bytes without a line end, then
    // random bytes with line ends and NULs, then sentences whose values no
    // receiver on the earth sends, then one good fix; looped at 115200 baud.
    QRandomGenerator random(4711);
    QByteArray log = sentence("GPRMC,120000,A,5212.3450,N,00452.1230,E,010.0,090.0,150524,,");
    QByteArray endless(100 * 1024, '\0');
    for (char& c : endless) {
        c = char(random.bounded(256));
        if (c == '\r' || c == '\n')
            c = 'x';
    }
    log += endless + "\r\n";
    QByteArray noise(20 * 1024, '\0');
    for (char& c : noise)
        c = char(random.bounded(256));
    log += noise + "\r\n";
    for (const QByteArray& absurd : {
             QByteArray("GPRMC,120001,A,9912.3450,N,00452.1230,E,010.0,090.0,150524,,"), // latitude 99
             QByteArray("GPRMC,120002,A,5212.3450,N,00452.1230,E,1e9,090.0,150524,,"),   // speed 1e9
             QByteArray("GPRMC,120003,A,5212.3450,N,00452.1230,E,010.0,-5,150524,,"),    // course -5
             QByteArray("GPRMC,120004,A,5212.3450,N,00452.1230,E,010.0,090.0,310224,,"), // 31 February
             QByteArray("GPRMC,256161,A,5212.3450,N,00452.1230,E,010.0,090.0,150524,,"), // 25:61:61
             QByteArray("GPRMC,120005,A,52") + '\0' + "12.3450,N,00452.1230,E,010.0,090.0,150524,,", // a NUL
         })
        log += sentence(absurd);
    log += QByteArray(50, '\0') + "\r\n";
    const QByteArray good = sentence("GPRMC,123525,A,5220.5000,N,00510.2500,E,036.0,045.0,150524,,");
    log += good;
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("flood.nmea"));
    {
        QFile file(logPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(log);
    }

    driver::SimulatedReceiver flood;
    ASSERT_TRUE(receive(flood, {"--log", logPath, "--rate", "10", "--baud", "115200", "--loop"}));
    must(QStringLiteral("click Navig1"));
    // The good fix of each round, found among the fixes (the next round's
    // first sentence follows it at once).
    const auto goodFixes = [&] {
        QJsonArray good;
        for (const auto& fix : program.events(QStringLiteral("fix")))
            if (str(readoutsOf(fix), "Tijds") == "12:35:25")
                good.append(fix);
        return good;
    };
    ASSERT_TRUE(program.waitFor([&] { return !goodFixes().isEmpty(); }, 60000))
        << "the good fix after the flood is shown; fixes: " << program.events(QStringLiteral("fix")).size()
        << ", boxes: " << program.events(QStringLiteral("messagebox")).size();
    const long warm = driver::residentKb(program.pid());
    // Three more rounds of the flood, each about 11 s at 115200 baud.
    ASSERT_TRUE(program.waitFor([&] { return goodFixes().size() >= 4; }, 120000));
    const long later = driver::residentKb(program.pid());
    EXPECT_LT(later - warm, 8 * 1024) << "memory grew from " << warm << " kB to " << later << " kB";

    const QJsonObject shown = readoutsOf(goodFixes().last());
    const gps::FixReadouts expected = gps::readoutsOf(gps::decodeRmc(gps::readRmc(QString::fromLatin1(good))),
                                                      {0, settings::SpeedUnit::Kmh}, {});
    EXPECT_EQ(str(shown, "Latid"), expected.Latid);
    EXPECT_EQ(str(shown, "Longi"), expected.Longi);
    EXPECT_EQ(str(shown, "Speed"), expected.Speed);
    EXPECT_EQ(str(shown, "Koers"), expected.Koers);
    EXPECT_TRUE(navigating()) << "the flood did not stop navigation";
    EXPECT_TRUE(program.events(QStringLiteral("messagebox")).isEmpty())
        << QJsonDocument(program.events(QStringLiteral("messagebox"))).toJson().toStdString();
    must(QStringLiteral("click Navig1"));
    EXPECT_TRUE(program.running());
}

} // namespace
