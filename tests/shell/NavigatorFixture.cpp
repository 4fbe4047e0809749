/*
 * Sets up a small installation on disk for each test, builds a navigator over it and drives its
 * main window as a user would. The program, prompts and settings record are written before the
 * navigator is constructed. A test's own steps run inside showMainWindow, called back from a
 * polling timer, and can send keys, let time pass or count drawn pixels there.
 */
#include "NavigatorFixture.h"

#include "TestApplication.h"
#include "navigator/map/MapPicture.h"
#include "navigator/shell/window/Form2.h"
#include "platform/EventPump.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

namespace {

// A working installation as the tests start it.
const std::map<QString, QString> DefaultRecord{
    {"Language", "1"},       {"SoundOn", "1"},    {"SpeedUnit", "1"},   {"ScreenColour", "0"},
    {"RoutePlaySpeed", "4"}, {"CrossSize", "03"}, {"XCorrection", "5"}, {"YCorrection", "-3"},
    {"BaudRate", "4800"},    {"Parity", "1"},     {"DataBits", "8"},    {"ComPort", "1"},
};

// The prompt files of one sound directory, each 1150 bytes (a clip of 1000).
const char* const Prompts[] = {"Welkom5", "Navig1", "Navig2", "Route1", "Route2",  "Instel1", "Totziens",
                               "Mzoom0",  "Mzoom1", "Mzoom2", "Mzoom3", "Mzoom4",  "Mzoom5",  "kmh",
                               "mph",     "kts",    "Koers",  "Graden", "Positie", "Komma",   "RXfout1"};

} // namespace

void NavigatorFixture::SetUp()
{
    writeFile(QStringLiteral("C:\\TRAKON\\Orbelin.exe"), "program");
    for (const char* folder : {"SOUND", "GELUID"})
        for (const char* prompt : Prompts)
            writeFile(
                QStringLiteral("C:\\TRAKON\\%1\\%2.WAV").arg(QLatin1String(folder), QLatin1String(prompt)),
                QByteArray(1150, 'w'));
    writeRecord();
    navigator = std::make_unique<shell::Navigator>(platform::platform());
}

void NavigatorFixture::TearDown()
{
    navigator.reset();
}

void NavigatorFixture::writeRecord(const std::map<QString, QString>& fields)
{
    // Given fields override the defaults and the rest stay: {"BaudRate", "9600"} changes that one
    // and keeps the other eleven.
    std::map<QString, QString> all = DefaultRecord;
    for (const auto& [name, value] : fields)
        all[name] = value;
    writeFile(QStringLiteral("C:\\WINDOWS\\QUIMBLE.DLL"), recordBytes(all));
}

void NavigatorFixture::runMainWindow(const std::function<void()>& during, int radarMs)
{
    // A failed ASSERT returns from this helper only, so the calling test carries on without during
    // having run.
    ASSERT_TRUE(navigator->start());
    // The window has started when the status line asks for a map (step 13);
    // then the radar is left to turn for radarMs before during runs.
    bool ran = false;
    QElapsedTimer radarTurning;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QString status = navigator->window().status();
        if (status != u"  PLEASE LOAD A MAP" && status != u"  LAAD S.V.P. KAART")
            return;
        // The clock starts at the first poll that sees the request, not at start(). With radarMs 0
        // during runs on that same poll.
        if (!radarTurning.isValid())
            radarTurning.start();
        if (radarTurning.elapsed() < radarMs)
            return;
        // Stopped first, because during may process events itself and a further tick would run it
        // again.
        poll.stop();
        during();
        ran = true;
        wave->finish();
        navigator->mapState().MapLoaded = true;
    });
    poll.start();
    navigator->showMainWindow();
    EXPECT_TRUE(ran);
}

void NavigatorFixture::pass(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The wait can end early when events arrive, so the remainder is waited again: back after 30
    // of 100 ms, it asks for 70.
    while (clock.elapsed() < ms)
        platform::waitForEvents(int(ms - clock.elapsed()));
}

void NavigatorFixture::type(const QString& keys)
{
    for (const QChar c : keys) {
        // Where a typing hand's keys go: the window's focus widget.
        QWidget* target = navigator->window().focusWidget();
        if (!target)
            target = &navigator->window();
        // Qt's letter codes are the capitals, so 'a' is sent as code 0x41 with text "a". Escape's
        // code differs from its character 27 and needs its own case.
        const int code = c == QChar(27) ? int(Qt::Key_Escape) : int(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
        // Delivered before sendEvent returns, so a key that moves the focus redirects the next
        // character, while its own release still goes to the old target.
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

int NavigatorFixture::drawnPixels() const
{
    const QImage& drawing = navigator->window().Picture1->drawing();
    int drawn = 0;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            drawn += drawing.pixelColor(x, y).alpha() != 0;
    return drawn;
}
