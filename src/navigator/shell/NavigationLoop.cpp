// NAV: live navigation from the GPS receiver. The loop runs inside the
// click handler on the window's thread and blocks in the event loop until
// data, a click or a key arrives, so the window stays live and nothing
// spins.

#include "navigator/gps/RmcSentence.h"
#include "navigator/map/MapCommands.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/Dashboard.h"
#include "navigator/shell/Form2.h"
#include "navigator/shell/Navigator.h"
#include "navigator/shell/ShellTexts.h"
#include "navigator/voice/SpeakReport.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "platform/SerialPort.h"
#include "text/TextRules.h"

#include <QCheckBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <array>
#include <chrono>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

constexpr qsizetype LogBoxLimit = 20000; // characters of the serial log box before it restarts
constexpr int ReceiveWaitMs = 250;       // longest block in the event loop between two looks at the port
// Offsets of the marker on the unzoomed picture.
constexpr int PictureOffsetX = 209;
constexpr int PictureOffsetY = 1;
const QString LineEnd = u"\r\n"_s;

// The read-out boxes of the window beside the texts of a fix that fill them.
std::array<std::pair<QLineEdit*, const QString*>, 10> readoutBoxes(Form2& w, const gps::FixReadouts& t)
{
    return {{
        {w.Tijds, &t.Tijds},
        {w.Datum, &t.Datum},
        {w.Latid, &t.Latid},
        {w.Longi, &t.Longi},
        {w.NSText, &t.NSText},
        {w.EWText, &t.EWText},
        {w.Speed, &t.Speed},
        {w.Smode, &t.Smode},
        {w.Koers, &t.Koers},
        {w.Windr, &t.Windr},
    }};
}

} // namespace

void Navigator::navigationClick()
{
    if (state_.NavigationActive) {
        stopCurrentMode();
        return;
    }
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
    fix_.texts = {w.Tijds->text(),  w.Datum->text(), w.Latid->text(), w.Longi->text(), w.NSText->text(),
                  w.EWText->text(), w.Speed->text(), w.Smode->text(), w.Koers->text(), w.Windr->text()};
    w.Text1->setPlainText(u"Opening Com port"_s + LineEnd + LineEnd);
    w.Text1->moveCursor(QTextCursor::End);

    if (openReceiverPort())
        receiveLoop();
    closeRouteBlock();

    w.Text1->setPlainText(LineEnd + LineEnd + w.Text1->toPlainText() + u"Closing Com port"_s + LineEnd +
                          LineEnd);
    w.Text1->moveCursor(QTextCursor::End);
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
    QPlainTextEdit& log = *window_->Text1;
    if (log.document()->characterCount() > LogBoxLimit)
        log.setPlainText(u"Overwriting buffer"_s + LineEnd);
    log.moveCursor(QTextCursor::End);
    log.insertPlainText(text);
}

void Navigator::takeLine(const gps::ReceivedLine& line, FixClock::time_point readAt)
{
    // The line is logged and decoded even when the log box has just restarted.
    logText(line.dropped ? line.text + LineEnd : line.text);
    const gps::RmcSentence sentence = line.dropped ? gps::RmcSentence{} : gps::readRmc(line.text);
    if (sentence.check == gps::RmcCheck::Valid) {
        const bool courseDecoded =
            gps::decodeRmc(sentence, {state_.Settings.GmtOffset, state_.Settings.SpeedUnit}, fix_);
        showFix(courseDecoded);
        fixSteps();
        journalFix(std::chrono::duration_cast<std::chrono::microseconds>(FixClock::now() - readAt).count());
    }
    window_->Text1->moveCursor(QTextCursor::End);
    platform::pumpEvents();
}

void Navigator::showFix(bool courseDecoded)
{
    Form2& w = *window_;
    for (const auto& [box, value] : readoutBoxes(w, fix_.texts))
        if (box->text() != *value)
            box->setText(*value);
    state_.CurrentCourse = fix_.currentCourse;
    state_.CurrentSpeedKnots = fix_.currentSpeedKnots;
    if (courseDecoded)
        w.Picture2->drawNeedles(fix_.speedNeedleEnd, fix_.compassNeedleEnd);
}

void Navigator::fixSteps()
{
    Form2& w = *window_;
    map::MapViewState& view = view_->state();
    const QString& language = state_.Settings.Language;

    // 1. GeoToPixel: the marker, its read-outs and the current route record;
    // off the map it reports, beeps or searches the map database.
    mapCommands_->geoToPixel();
    gps::FixReadouts& t = fix_.texts;
    t.Latid = w.Latid->text();
    t.Longi = w.Longi->text();
    t.NSText = w.NSText->text();
    t.EWText = w.EWText->text();

    // 2. Keys again, and the status, unless a stop came while the position
    // was placed: its status line stays.
    w.setKeyPreview(true);
    if (!state_.StopRequested)
        setStatus(
            (routeBuffer_.waiting() > 0 ? status::RouteNotSaved : status::NavigationActive).in(language));

    // 3. The marker on the moving map, or on the picture as it stands.
    if (w.Check1->isChecked() && view.ZoomLevel > 0) {
        view_->centreOnMarker();
    } else if (map_.MapWidth > 0 && map_.MapHeight > 0) {
        view.MarkerX = int(text::roundToInteger(double(view.MarkerX) / map_.MapWidth * view.ZoomedMapWidth +
                                                PictureOffsetX));
        view.MarkerY = int(text::roundToInteger(double(view.MarkerY) / map_.MapHeight * view.ZoomedMapHeight +
                                                PictureOffsetY));
    }
    view_->drawMarker();

    // 4. The window shown.
    if (!w.isVisible())
        w.show();

    // 5. The route log; a block it cannot take waits in memory, and
    // navigation goes on.
    if (state_.Settings.RouteSave == u'1')
        if (const auto outcome = route::takeRouteRecord(routeBuffer_, state_.CurrentRecord, *services_.files,
                                                        state_.InstallDrive))
            routeAppended(*outcome);

    // 6. The spoken report.
    voice::speakReport(*voice_, state_.Settings, fix_.texts, state_.ReportSkipCount);
}

void Navigator::journalFix(qint64 microseconds)
{
    // Only a test reads it; without one it would fill the journal at every fix.
    if (!services_.port)
        return;
    // The boxes as shown: GeoToPixel may have rewritten the position.
    QJsonObject readouts;
    for (const auto& [box, value] : readoutBoxes(*window_, fix_.texts))
        readouts.insert(box->objectName(), box->text());
    services_.journal.record(u"fix"_s, {{u"readouts"_s, readouts}, {u"us"_s, microseconds}});
}

} // namespace shell
