// NAV in the main window on a scripted receiver port: the start, the
// decoding of chunks into the read-outs, STOP, and the port's failures.

#include "NavigatorFixture.h"
#include "QtPrinters.h"
#include "navigator/shell/Dashboard.h"
#include "navigator/shell/Form2.h"
#include "platform/ScriptedSerialPort.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Two sentences of garmin48 and one of skytraq-fix, whose speed comma lies
// past position 50.
const QString Garmin =
    QStringLiteral("$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D\r\n"
                   "$GPGGA,225308,4527.458,S,16709.165,E,1,05,2.1,14.7,M,1.1,M,,*53\r\n");
const QString Skytraq =
    QStringLiteral("$GPRMC,232712.000,A,4404.1237962,N,12118.8472460,W,032.3,159.2,280316,,,A*76\r\n");

class Navigation : public NavigatorFixture {
protected:
    void SetUp() override
    {
        NavigatorFixture::SetUp();
        platform::platform().makeSerialPort = [this] {
            auto made = std::make_unique<platform::ScriptedSerialPort>();
            port = made.get();
            if (!refusal.isEmpty())
                made->refuseOpen(refusal);
            return made;
        };
    }
    shell::Form2& w() { return navigator->window(); }
    shell::MainState& state() { return navigator->state(); }
    // Runs NAV; during runs once the port is open and the loop waits for data.
    void navigate(const std::function<void()>& during)
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (port && port->isOpen()) {
                watch.stop();
                during();
            }
        });
        watch.start(5);
        w().Navig1->click();
    }
    // Clicks NAV (STOP) once done() holds, looking every 5 ms.
    void stopWhen(std::function<bool()> done)
    {
        stopWatch.disconnect();
        QObject::connect(&stopWatch, &QTimer::timeout, [this, done] {
            if (done()) {
                stopWatch.stop();
                w().Navig1->click();
            }
        });
        stopWatch.start(5);
    }
    QStringList boxLines()
    {
        const QJsonArray boxes = events(QStringLiteral("messagebox"));
        QStringList out;
        if (!boxes.isEmpty())
            for (const auto& line : boxes.last().toObject()[QStringLiteral("lines")].toArray())
                out << line.toString();
        return out;
    }

    platform::ScriptedSerialPort* port = nullptr;
    QString refusal;
    QTimer stopWatch;
};

} // namespace

TEST_F(Navigation, ChunksAreFramedDecodedShownAndStopEndsTheLoop)
{
    runMainWindow([&] {
        navigate([&] {
            ASSERT_NE(port, nullptr);
            EXPECT_TRUE(port->isOpen());
            EXPECT_EQ(port->openedSettings(), "4800n81") << "BaudRate, n, DataBits and Parity joined";
            EXPECT_TRUE(state().NavigationActive);
            EXPECT_FALSE(w().keyPreview()) << "the fed L switched key preview off";
            // 64-character packets, two sentences in the first chunks.
            const QString all = Garmin + Skytraq;
            for (qsizetype at = 0; at < all.size(); at += 64)
                port->feed(all.mid(at, 64));
            shell::Form2& win = w();
            QTimer::singleShot(50, [&] {
                EXPECT_EQ(win.Latid->text(), "44,0686666666667");
                EXPECT_EQ(win.Longi->text(), "121,3140");
                EXPECT_EQ(win.EWText->text(), "W");
                EXPECT_EQ(win.Speed->text(), "059") << "32,3 knots in km/h, decoded past position 50";
                EXPECT_EQ(win.Koers->text(), "159");
                EXPECT_EQ(win.Windr->text(), " Z");
                EXPECT_EQ(win.Tijds->text(), "23:27:12");
                EXPECT_EQ(state().CurrentCourse, 159);
                EXPECT_TRUE(win.keyPreview()) << "key preview is on again after a fix";
                win.Navig1->click();
            });
        });
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_FALSE(port->isOpen()) << "the port is closed at the end";
        EXPECT_EQ(w().status(), " NAVIGATION STOPPED");
        const QString log = w().Text1->toPlainText();
        EXPECT_TRUE(log.contains("Opening Com port")) << log.toStdString();
        EXPECT_TRUE(log.contains("$GPGGA,225308")) << "every line is logged";
        EXPECT_TRUE(log.contains("Closing Com port"));
        EXPECT_EQ(wave->played().filter("Navig1").size(), 1);
    });
}

TEST_F(Navigation, APortThatCannotOpenIsReportedAndNavigationEnds)
{
    refusal = QStringLiteral("No such file or directory");
    runMainWindow([&] {
        clearJournal();
        w().Navig1->click(); // returns: nothing waits for data
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_EQ(w().status(), " NAVIGATION STOPPED");
        const QStringList lines = boxLines();
        EXPECT_TRUE(lines.join(u'\n').contains("COM1")) << lines.join(u'|').toStdString();
        EXPECT_TRUE(lines.contains("No such file or directory"));
    });
}

TEST_F(Navigation, AReceiverUnpluggedWhileNavigatingEndsNavigationWithAMessage)
{
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        clearJournal();
        navigate([&] {
            port->feed(Garmin);
            QTimer::singleShot(20, [&] { port->fail(QStringLiteral("Resource temporarily unavailable")); });
        });
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_EQ(w().Latid->text(), "45,45750") << "what came before the failure was shown";
        EXPECT_EQ(w().status(), " NAVIGATIE GESTOPT ");
        const QStringList lines = boxLines();
        EXPECT_TRUE(lines.contains("Resource temporarily unavailable")) << lines.join(u'|').toStdString();
        EXPECT_TRUE(lines.join(u'\n').contains("COM1"));
        EXPECT_TRUE(lines.contains(QStringLiteral("De navigatie is gestopt."))) << "in the user's language";
    });
}

TEST_F(Navigation, AReceiverUnpluggedAfterStopEndsNavigationWithoutAMessage)
{
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        clearJournal();
        navigate([&] {
            port->feed(Garmin);
            QTimer::singleShot(20, [&] {
                w().Navig1->click(); // STOP: the loop ends at its next look
                port->fail(QStringLiteral("Resource temporarily unavailable"));
            });
        });
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_EQ(w().status(), " NAVIGATIE GESTOPT ");
        EXPECT_TRUE(events(QStringLiteral("messagebox")).isEmpty()) << "the user stopped it already";
        EXPECT_TRUE(w().Text1->toPlainText().contains(QStringLiteral("Closing Com port")));
    });
}

TEST_F(Navigation, RouteSaveDecidesWhetherTheRouteLogGrows)
{
    struct Row {
        const char* routeSave;
        qint64 logBytes;
        const char* reason;
    };
    const Row rows[] = {
        {"1", 502 * 56, "the 501st fix appends the first block"},
        {"0", -1, "RouteSave 0: the log is never opened"},
    };
    for (const Row& row : rows) {
        QFile::remove(hostPath(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")));
        writeRecord({{"RouteSave", row.routeSave}, {"SoundOn", "0"}});
        navigator = std::make_unique<shell::Navigator>(platform::platform());
        runMainWindow([&] {
            navigate([&] {
                QString fixes;
                for (int i = 0; i < 501; ++i)
                    fixes += Garmin;
                // One more with the next second marks the end of the stream.
                port->feed(fixes + QStringLiteral(
                                       "$GPRMC,225309,A,4527.458,S,16709.165,E,000.0,094.5,060601,,*00\r\n"));
                stopWhen([&] { return w().Tijds->text() == "22:53:09"; });
            });
        });
        const QFileInfo log(hostPath(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")));
        EXPECT_EQ(log.exists() ? log.size() : -1, row.logBytes) << row.reason;
    }
}
