#pragma once
// NAV: live navigation from the GPS receiver, a mode beside the route
// play-back and the track display. It owns what only it uses: the
// receiver's port and the buffer of its text, the read-out texts of the
// last fix, the needles and the route records waiting for their block.
// The loop runs inside the click handler on the window's thread and
// blocks in the event loop until data, a click or a key arrives, so the
// window stays live and nothing spins.

#include "navigator/gps/FixReadouts.h"
#include "navigator/gps/FixStaleness.h"
#include "navigator/gps/ReceiveBuffer.h"
#include "navigator/gps/ReceiverDiagnosis.h"
#include "navigator/route/RouteLog.h"
#include "navigator/shell/commands/MapCommands.h"
#include "navigator/shell/dashboard/DashboardNeedles.h"
#include "navigator/shell/texts/ShellTexts.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace platform {
class SerialPort;
}

namespace shell {

class LiveNavigation : public QObject {
    Q_OBJECT
public:
    // key: the window's single-key handler, which also switches its key
    // preview as the modes want it.
    LiveNavigation(MapCommands::Parts parts, MapCommands& commands, std::function<void(QChar)> key);
    ~LiveNavigation() override;

    // Navigation from the receiver until a stop; returns when it has ended.
    void run();
    // STOP while navigating: the loop ends at its next look at the port.
    void stop();
    // Told of every fix with a position once it is placed.
    std::function<void(const gps::Fix&)> fixPlaced;

    // The unfinished block into the route log, when the program ends while
    // navigation may still be on the call stack.
    void closeRouteBlock();
    // The unfinished block a program left in the log's journal when it did
    // not end cleanly (killed, crashed, its power cut) into the log.
    void takeInUnfinishedBlock();

private:
    void setStatus(const QString& text);
    bool openReceiverPort();
    void receiveLoop();
    using FixClock = std::chrono::steady_clock;
    // readAt: when the chunk that completed the line was read from the port.
    void takeLine(const gps::ReceivedLine& line, FixClock::time_point readAt);
    void logText(const QString& text);
    void takeFix(const gps::Fix& fix);
    // The fix's steps after its read-outs: the marker, the route log and the
    // spoken report.
    void fixSteps(const gps::Fix& fix);
    // The `fix` event under automation: the read-outs as shown, and the
    // microseconds from reading the sentence's CR LF to the end of its
    // per-fix steps.
    void journalFix(qint64 microseconds);
    // Once no valid fix has come for the staleness limit: the read-outs and
    // the cross greyed, and each QuietCycle the status says why and the
    // receive-error prompt sounds at the report's pace.
    void watchForQuiet(FixClock::time_point now);
    QString oldPositionText(FixClock::time_point now) const;
    // The read-outs and the cross show an old position, or the position now.
    void showOld(bool old);
    void portFailed(const QString& reason);
    void reportPortTrouble(PortTrouble trouble, const QString& reason);
    // What the user and the journal learn when the log cannot take a block.
    void routeAppended(const route::RouteAppend& outcome);

    MapCommands::Parts p_;
    MapCommands& commands_;
    std::function<void(QChar)> key_;
    std::unique_ptr<platform::SerialPort> port_;
    gps::ReceiveBuffer receive_;
    gps::FixReadouts readouts_; // the texts the read-outs show
    NeedleEnds needles_;
    route::RouteBuffer routeBuffer_;
    gps::FixStaleness staleness_;
    gps::ReceiverDiagnosis diagnosis_;
    bool old_ = false;
    FixClock::time_point nextQuietCycle_{};
};

} // namespace shell
