// NAV: live navigation from the GPS receiver. The loop runs inside the
// click handler on the window's thread and blocks in the event loop until
// data, a click or a key arrives, so the window stays live and nothing
// spins.

#include "navigator/gps/RmcDecoder.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/Dashboard.h"
#include "navigator/shell/Form2.h"
#include "navigator/shell/LogBox.h"
#include "navigator/shell/MapCommands.h"
#include "navigator/shell/Navigator.h"
#include "navigator/shell/ReadoutBoxes.h"
#include "navigator/shell/RoutePlayback.h"
#include "navigator/shell/ShellTexts.h"
#include "navigator/voice/SpeakReport.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/EventPump.h"
#include "platform/HeldRepaints.h"
#include "platform/Platform.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/serial/SerialPort.h"
#include "text/TextRules.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>

#include <chrono>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

constexpr qsizetype LogBoxLimit = 20000; // characters of the serial log box before it restarts
constexpr int ReceiveWaitMs = 250;       // longest block in the event loop between two looks at the port
const QString LineEnd = u"\r\n"_s;

} // namespace

void Navigator::navigationClick()
{
    if (state_.NavigationActive) {
        stopCurrentMode();
        return;
    }
    // Route mode ends first: a play-back must not hold the navigation
    // loop on its call stack, and route mode keeps GeoToPixel off the
    // route record.
    if (routePlayback_->routeModeOn())
        routePlayback_->leaveRouteMode();
    Form2& w = *window_;
    const QString& language = state_.Settings.Language;
    state_.NavigationActive = true;
    setStatus(status::NavigationActive.in(language));
    voice_->playPrompt(u"Navig1.WAV"_s);
    // Alt+K matches no command; L switches key preview off while a mode runs.
    handleKey(u'L');
    platform::pumpEvents();

    state_.StopRequested = false;
    routeBuffer_.reset();
    receive_.clear();
    // A fix keeps what it does not give from the read-outs as they stand.
    readouts_ = shownReadouts(w);
    w.Text1->restart(u"Opening Com port"_s + LineEnd + LineEnd);

    if (openReceiverPort())
        receiveLoop();
    closeRouteBlock();

    w.Text1->restart(LineEnd + LineEnd + w.Text1->wholeText() + u"Closing Com port"_s + LineEnd + LineEnd);
    if (port_ && port_->isOpen())
        port_->close();
    state_.NavigationActive = false;
}

bool Navigator::openReceiverPort()
{
    if (port_ && port_->isOpen())
        return true;
    const settings::SettingsValues& s = state_.Settings;
    const int portNumber = text::leadingInteger(s.ComPort);
    // A Parity field that gives no valid stop-bit count opens with 1 stop bit.
    const QString lineSettings = s.BaudRate.trimmed() + u'n' + s.DataBits + s.Parity;
    port_ = services_.makeSerialPort();
    connect(port_.get(), &platform::SerialPort::failed, this, &Navigator::portFailed);
    QString error;
    if (port_->open(portNumber, lineSettings, &error))
        return true;
    reportPortTrouble(PortTrouble::NotOpened, error);
    return false;
}

void Navigator::portFailed(const QString& reason)
{
    reportPortTrouble(PortTrouble::Disconnected, reason);
}

void Navigator::reportPortTrouble(PortTrouble trouble, const QString& reason)
{
    // A receiver unplugged after STOP, while navigation ends, is no news.
    if (!state_.NavigationActive)
        return;
    const QString port = port_ ? port_->portName() : QString();
    stopCurrentMode();
    const MessageText message = receiverPortMessage(state_.Settings.Language, port, trouble, reason);
    services_.dialogs->message(message.title, message.lines, platform::Dialogs::Icon::Error);
}

void Navigator::receiveLoop()
{
    while (!state_.StopRequested) {
        if (port_->isOpen() && port_->bytesWaiting() > 0) {
            const QString chunk = port_->readAll();
            const FixClock::time_point readAt = FixClock::now();
            for (const gps::ReceivedLine& line : receive_.take(chunk)) {
                takeLine(line, readAt);
                if (state_.StopRequested)
                    break;
            }
        }
        if (state_.StopRequested)
            break;
        platform::waitForEvents(ReceiveWaitMs);
    }
}

void Navigator::logText(const QString& text)
{
    LogBox& log = *window_->Text1;
    if (log.characterCount() > LogBoxLimit)
        log.restart(u"Overwriting buffer"_s + LineEnd);
    log.addSoon(text);
}

void Navigator::takeLine(const gps::ReceivedLine& line, FixClock::time_point readAt)
{
    {
        // The steps pump events between them; the window is painted once,
        // when they are done, not at every pump.
        const platform::HeldRepaints paintedAfterTheSteps(*window_);
        // The line is logged and decoded even when the log box has just restarted.
        logText(line.dropped ? line.text + LineEnd : line.text);
        const gps::RmcSentence sentence = line.dropped ? gps::RmcSentence{} : gps::readRmc(line.text);
        if (sentence.check == gps::RmcCheck::Valid) {
            takeFix(gps::decodeRmc(sentence));
            journalFix(
                std::chrono::duration_cast<std::chrono::microseconds>(FixClock::now() - readAt).count());
        }
    }
    platform::pumpEvents();
}

void Navigator::takeFix(const gps::Fix& fix)
{
    const settings::SettingsValues& s = state_.Settings;
    if (!fix.fault.isEmpty())
        logText(voidFixLogLine(s.Language, fix.fault));
    readouts_ = gps::readoutsOf(fix, {s.GmtOffset, s.speedUnit()}, readouts_);
    if (fix.valid && fix.speedTenths) {
        state_.CurrentSpeedKnots = fix.speedKnots();
        needles_.speed = speedNeedleEnd(speedNeedleAngle(gps::shownSpeed(fix, s.speedUnit())));
    }
    if (fix.valid && fix.courseTenths) {
        state_.CurrentCourse = fix.wholeCourse();
        needles_.compass = compassNeedleEnd(compassNeedleAngle(state_.CurrentCourse));
    }
    fixSteps(fix);
    showReadouts();
    if (fix.valid && fix.courseTenths)
        window_->Picture2->drawNeedles(needles_.speed, needles_.compass);
}

void Navigator::showReadouts()
{
    shell::showReadouts(*window_, readouts_);
}

void Navigator::fixSteps(const gps::Fix& fix)
{
    Form2& w = *window_;
    const QString& language = state_.Settings.Language;

    // A void fix says what time it is and nothing of where: the cross, the
    // route log and the report wait for the next valid one.
    if (!fix.hasPosition()) {
        w.setKeyPreview(true);
        if (!state_.StopRequested)
            setStatus(status::NoFix.in(language));
        if (!w.isVisible())
            w.show();
        return;
    }

    // 1. GeoToPixel: the marker, its read-outs and the current route record;
    // off the map it reports, beeps or searches the map database.
    const map::GeoPosition position{gps::signedDegrees(*fix.latitude), gps::signedDegrees(*fix.longitude),
                                    fix.latitude->hemisphere, fix.longitude->hemisphere};
    mapCommands_->placePosition(position);
    followTheSun(fix);

    // 2. Keys again, and the status, unless a stop came while the position
    // was placed: its status line stays.
    w.setKeyPreview(true);
    if (!state_.StopRequested)
        setStatus(
            (routeBuffer_.waiting() > 0 ? status::RouteNotSaved : status::NavigationActive).in(language));

    // 3. The marker on the moving map, or on the picture as it stands.
    if (w.Check1->isChecked() && view_->state().ZoomLevel > 0)
        view_->centreOnMarker();
    else
        view_->placeOnStillMap();
    view_->drawMarker();

    // 4. The window shown.
    if (!w.isVisible())
        w.show();

    // 5. The route log; a block it cannot take waits in memory, and
    // navigation goes on.
    if (state_.Settings.routeSave())
        if (const auto outcome = route::takeRouteRecord(routeBuffer_, state_.CurrentRecord, *services_.files,
                                                        state_.InstallDrive))
            routeAppended(*outcome);

    // 6. The spoken report, of the texts this fix shows.
    voice::speakReport(*voice_, state_.Settings, readouts_, state_.ReportSkipCount);
}

void Navigator::journalFix(qint64 microseconds)
{
    // Only a test reads it: without one, its texts would be made at every
    // fix for nothing.
    if (!services_.port)
        return;
    // done_us: the machine's monotonic clock, so that a test can measure
    // from the moment a sentence left the receiver.
    const qint64 doneUs =
        std::chrono::duration_cast<std::chrono::microseconds>(FixClock::now().time_since_epoch()).count();
    services_.journal.recordLater(u"fix"_s, [readouts = readouts_, microseconds, doneUs] {
        return QJsonObject{
            {u"readouts"_s, readoutsJson(readouts)}, {u"us"_s, microseconds}, {u"done_us"_s, doneUs}};
    });
}

} // namespace shell
