#include "navigator/shell/modes/LiveNavigation.h"

#include "navigator/gps/RmcDecoder.h"
#include "navigator/map/GeoToPixel.h"
#include "navigator/map/MapDatabase.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/texts/MapTexts.h"
#include "navigator/shell/texts/ShellTexts.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/LogBox.h"
#include "navigator/shell/window/MainState.h"
#include "navigator/shell/window/ReadoutBoxes.h"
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
// While the position is old: the status counts the seconds, and the
// receive-error prompt is offered to the report's pace, once a second.
constexpr std::chrono::milliseconds QuietCycle{1000};
const QString LineEnd = u"\r\n"_s;

} // namespace

LiveNavigation::LiveNavigation(MapCommands::Parts parts, MapCommands& commands,
                               std::function<void(QChar)> key)
    : p_(parts), commands_(commands), key_(std::move(key))
{
}

LiveNavigation::~LiveNavigation() = default;

void LiveNavigation::setStatus(const QString& text)
{
    p_.window.setStatus(text);
}

void LiveNavigation::run()
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    // Cleared before the first step that handles events: a stop from then
    // on, also while its prompt plays, ends this navigation.
    p_.main.StopRequested = false;
    p_.main.NavigationActive = true;
    setStatus(status::NavigationActive.in(language));
    p_.voice.playPrompt(u"Navig1.WAV"_s);
    if (!p_.main.StopRequested) {
        // Alt+K matches no command; L switches key preview off while a mode runs.
        key_(u'L');
        platform::pumpEvents();
    }
    if (p_.main.StopRequested) {
        p_.main.NavigationActive = false; // stopped while starting: the port stays closed
        return;
    }

    routeBuffer_.reset();
    receive_.clear();
    staleness_.start(FixClock::now());
    diagnosis_.reset();
    // A fix keeps what it does not give from the read-outs as they stand.
    readouts_ = shownReadouts(w);
    w.Text1->restart(u"Opening Com port"_s + LineEnd + LineEnd);

    if (openReceiverPort())
        receiveLoop();
    closeRouteBlock();

    w.Text1->restart(LineEnd + LineEnd + w.Text1->wholeText() + u"Closing Com port"_s + LineEnd + LineEnd);
    if (port_ && port_->isOpen())
        port_->close();
    // The next mode's cross and read-outs are its own; and the keys work
    // again, also when no fix came (a port that could not be opened).
    showOld(false);
    w.setKeyPreview(true);
    p_.main.NavigationActive = false;
}

void LiveNavigation::stop()
{
    p_.main.NavigationActive = false;
    p_.main.requestStop();
    setStatus(status::NavigationStopped.in(p_.main.Settings.Language));
    p_.voice.playPrompt(u"Navig2.WAV"_s);
}

bool LiveNavigation::openReceiverPort()
{
    if (port_ && port_->isOpen())
        return true;
    const settings::SettingsValues& s = p_.main.Settings;
    const int portNumber = text::leadingInteger(s.ComPort);
    // A Parity field that gives no valid stop-bit count opens with 1 stop bit.
    const QString lineSettings = s.BaudRate.trimmed() + u'n' + s.DataBits + s.Parity;
    port_ = p_.services.makeSerialPort();
    connect(port_.get(), &platform::SerialPort::failed, this, &LiveNavigation::portFailed);
    QString error;
    if (port_->open(portNumber, lineSettings, &error))
        return true;
    reportPortTrouble(PortTrouble::NotOpened, error);
    return false;
}

void LiveNavigation::portFailed(const QString& reason)
{
    reportPortTrouble(PortTrouble::Disconnected, reason);
}

void LiveNavigation::reportPortTrouble(PortTrouble trouble, const QString& reason)
{
    // A receiver unplugged after STOP, while navigation ends, is no news.
    if (!p_.main.NavigationActive)
        return;
    const QString port = port_ ? port_->portName() : QString();
    stop();
    const MessageText message = receiverPortMessage(p_.main.Settings.Language, port, trouble, reason);
    p_.services.dialogs->message(message.title, message.lines, platform::Dialogs::Icon::Error);
}

void LiveNavigation::receiveLoop()
{
    while (!p_.main.StopRequested) {
        if (port_->isOpen() && port_->bytesWaiting() > 0) {
            const QString chunk = port_->readAll();
            const FixClock::time_point readAt = FixClock::now();
            diagnosis_.received(chunk.size());
            for (const gps::ReceivedLine& line : receive_.take(chunk)) {
                takeLine(line, readAt);
                if (p_.main.StopRequested)
                    break;
            }
        }
        if (!p_.main.StopRequested)
            watchForQuiet(FixClock::now());
        if (p_.main.StopRequested)
            break;
        platform::waitForEvents(ReceiveWaitMs);
    }
}

void LiveNavigation::logText(const QString& text)
{
    LogBox& log = *p_.window.Text1;
    if (log.characterCount() > LogBoxLimit)
        log.restart(u"Overwriting buffer"_s + LineEnd);
    log.addSoon(text);
}

void LiveNavigation::takeLine(const gps::ReceivedLine& line, FixClock::time_point readAt)
{
    {
        // The steps pump events between them; the window is painted once,
        // when they are done, not at every pump.
        const platform::HeldRepaints paintedAfterTheSteps(p_.window);
        // The line is logged and decoded even when the log box has just restarted.
        logText(line.dropped ? line.text + LineEnd : line.text);
        const gps::RmcSentence sentence = line.dropped ? gps::RmcSentence{} : gps::readRmc(line.text);
        diagnosis_.line(line.text, sentence.check == gps::RmcCheck::Valid);
        if (sentence.check == gps::RmcCheck::Valid) {
            const gps::Fix fix = gps::decodeRmc(sentence);
            if (fix.hasPosition()) {
                staleness_.validFix(readAt);
                diagnosis_.reset();
            } else {
                staleness_.sentence(readAt);
            }
            takeFix(fix);
            journalFix(
                std::chrono::duration_cast<std::chrono::microseconds>(FixClock::now() - readAt).count());
        }
    }
    platform::pumpEvents();
}

void LiveNavigation::takeFix(const gps::Fix& fix)
{
    const settings::SettingsValues& s = p_.main.Settings;
    if (!fix.fault.isEmpty())
        logText(voidFixLogLine(s.Language, fix.fault));
    readouts_ = gps::readoutsOf(fix, {s.GmtOffset, s.speedUnit()}, readouts_);
    if (fix.valid && fix.speedTenths) {
        p_.main.CurrentSpeedKnots = fix.speedKnots();
        needles_.speed = speedNeedleEnd(speedNeedleAngle(gps::shownSpeed(fix, s.speedUnit())));
    }
    if (fix.valid && fix.courseTenths) {
        p_.main.CurrentCourse = fix.wholeCourse();
        needles_.compass = compassNeedleEnd(compassNeedleAngle(p_.main.CurrentCourse));
    }
    fixSteps(fix);
    showReadouts(p_.window, readouts_);
    if (fix.valid && fix.courseTenths)
        p_.window.Picture2->drawNeedles(needles_.speed, needles_.compass);
}

void LiveNavigation::fixSteps(const gps::Fix& fix)
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;

    // A void fix says what time it is and nothing of where: the cross, the
    // route log and the report wait for the next valid one.
    if (!fix.hasPosition()) {
        w.setKeyPreview(true);
        if (!p_.main.StopRequested)
            setStatus(old_ ? oldPositionText(FixClock::now()) : status::NoFix.in(language));
        if (!w.isVisible())
            w.show();
        // The driver hears it too: a cold start, a tunnel.
        voice::speakReceiveError(p_.voice, p_.main.Settings, p_.main.ReportSkipCount);
        return;
    }
    // The position now: everything shows it at once.
    showOld(false);

    // 1. GeoToPixel: the marker, its read-outs and the current route record;
    // off the map it reports, beeps or searches the map database.
    const map::GeoPosition position{gps::signedDegrees(*fix.latitude), gps::signedDegrees(*fix.longitude),
                                    fix.latitude->hemisphere, fix.longitude->hemisphere};
    // A map search may have loaded the map that holds it.
    const bool onMap = commands_.placePosition(position) ||
                       map::geoToPixel(position, p_.map, {}).outcome == map::GeoPlacement::Outcome::InRange;
    if (fixPlaced)
        fixPlaced(fix);

    // 2. Keys again, and the status, unless a stop came while the position
    // was placed: its status line stays. Off the map it says so, and
    // whether there is a map database to find another map in.
    w.setKeyPreview(true);
    if (!p_.main.StopRequested && onMap)
        setStatus(
            (routeBuffer_.waiting() > 0 ? status::RouteNotSaved : status::NavigationActive).in(language));
    else if (!p_.main.StopRequested)
        setStatus(p_.services.files->isFile(map::mapDatabasePath(p_.main.InstallDrive))
                      ? status::OutOfRange
                      : status::OffMapNoDatabase.in(language));

    // 3. The marker on the moving map, or on the picture as it stands; off
    // the map no cross at all, not a stub of one at the picture's edge.
    if (!onMap)
        p_.view.hideMarker();
    else if (w.Check1->isChecked() && p_.view.state().ZoomLevel > 0)
        p_.view.centreOnMarker();
    else
        p_.view.placeOnStillMap();
    if (onMap)
        p_.view.drawMarker();

    // 4. The window shown.
    if (!w.isVisible())
        w.show();

    // 5. The route log; a block it cannot take waits in memory, and
    // navigation goes on.
    if (p_.main.Settings.routeSave())
        if (const auto outcome = route::takeRouteRecord(routeBuffer_, p_.main.CurrentRecord,
                                                        *p_.services.files, p_.main.InstallDrive))
            routeAppended(*outcome);

    // 6. The spoken report, of the texts this fix shows.
    voice::speakReport(p_.voice, p_.main.Settings, readouts_, p_.main.ReportSkipCount);
}

void LiveNavigation::watchForQuiet(FixClock::time_point now)
{
    if (!staleness_.isOld(now))
        return;
    if (!old_) {
        showOld(true);
        nextQuietCycle_ = now;
    }
    if (now < nextQuietCycle_)
        return;
    nextQuietCycle_ = now + QuietCycle;
    setStatus(oldPositionText(now));
    voice::speakReceiveError(p_.voice, p_.main.Settings, p_.main.ReportSkipCount);
}

QString LiveNavigation::oldPositionText(FixClock::time_point now) const
{
    const qint64 seconds =
        std::chrono::duration_cast<std::chrono::seconds>(staleness_.sinceLastFix(now)).count();
    return oldPositionStatus(p_.main.Settings.Language, diagnosis_.trouble(), seconds, staleness_.hadFix());
}

void LiveNavigation::showOld(bool old)
{
    old_ = old;
    p_.view.setMarkerOld(old);
    p_.window.setReadoutsOld(old);
}

void LiveNavigation::journalFix(qint64 microseconds)
{
    // Only a test reads it: without one, its texts would be made at every
    // fix for nothing.
    if (!p_.services.port)
        return;
    // done_us: the machine's monotonic clock, so that a test can measure
    // from the moment a sentence left the receiver.
    const qint64 doneUs =
        std::chrono::duration_cast<std::chrono::microseconds>(FixClock::now().time_since_epoch()).count();
    p_.services.journal.recordLater(u"fix"_s, [readouts = readouts_, microseconds, doneUs] {
        return QJsonObject{
            {u"readouts"_s, readoutsJson(readouts)}, {u"us"_s, microseconds}, {u"done_us"_s, doneUs}};
    });
}

void LiveNavigation::closeRouteBlock()
{
    if (const auto outcome = route::endRouteBlock(routeBuffer_, *p_.services.files, p_.main.InstallDrive))
        routeAppended(*outcome);
}

void LiveNavigation::takeInUnfinishedBlock()
{
    const std::optional<QString> log = p_.services.files->toHost(p_.main.InstallDrive + route::RouteLogPath);
    const std::optional<route::JournalTakeIn> taken = log ? route::takeJournalIntoLog(*log) : std::nullopt;
    if (taken)
        p_.services.journal.record(u"route-journal"_s,
                                   {{u"records"_s, taken->records}, {u"error"_s, taken->error}});
}

void LiveNavigation::routeAppended(const route::RouteAppend& outcome)
{
    if (outcome.error.isEmpty() && !outcome.hadWaiting)
        return; // a block appended as usual
    p_.services.journal.record(u"route-log"_s, {{u"error"_s, outcome.error},
                                                {u"written"_s, outcome.written},
                                                {u"waiting"_s, outcome.waiting},
                                                {u"dropped"_s, outcome.dropped}});
    if (!outcome.firstFailure)
        return;
    // Once a run, and no box that needs a click while driving.
    const QString& language = p_.main.Settings.Language;
    setStatus(status::RouteNotSaved.in(language));
    const QStringList lines =
        routeNotSavedLines(language, p_.main.InstallDrive + route::RouteLogPath,
                           route::UnsavedBlockLimit * (route::RouteBlockRecords - 1), outcome.error);
    logText(LineEnd + lines.join(LineEnd) + LineEnd);
}

} // namespace shell
