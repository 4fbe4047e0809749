#pragma once
// The automation port: a test drives a running program and reads what a
// person would see through one local socket (TRAKON_AUTOMATION=<host path>).
// The protocol is fixed by AUTOMATION.md: one command a line, one JSON reply
// a line, commands served on the GUI thread whenever it handles events.
//
// How this port carries it out:
//  - One client at a time; one that connects meanwhile waits, unserved,
//    until the first has left and the commands it sent have run. The socket
//    is open to this user only.
//  - A command line is at most 1 MiB of UTF-8; a longer one, or one that is
//    no UTF-8, is answered with an error and skipped.
//  - A command that runs handlers is answered first; its handlers run from
//    the event queue right after. The next command is read only once they
//    have started, so it sees their effect, or is served from the event pump
//    of a loop they run.
//  - Widgets are found as WidgetLookup.h says; `state` describes them as
//    WidgetSnapshot.h says. Commands on a widget nobody can see (click,
//    dblclick, mouse, pointer) or change (settext, setvalue, select on a
//    hidden or disabled one, settext on a read-only box) are refused.
//  - click and dblclick aim at the widget's middle pixel (half its width and
//    height). Like `mouse` they move the automation pointer there and hold
//    the button in AutomationState::buttons from the press to the release;
//    the events go to the widget under the point (UserInput.h). Each press
//    (and a double click's second press) gives the keyboard focus first, as
//    a person's press does.
//  - setvalue drags the handle (pressed, moved, released), so sliderMoved,
//    valueChanged and sliderReleased all run; a value beyond the range stops
//    at its end, as the handle does.
//  - select clicks the middle of the tab.

#include "platform/dialogs/Dialogs.h"

#include <QJsonObject>
#include <QObject>
#include <QPoint>
#include <deque>
#include <functional>
#include <optional>

namespace platform {

class Journal;

// What the port hands to the other services: the answers for the next boxes
// and dialogs, and the pointer the test moves.
struct AutomationState {
    std::deque<Dialogs::Answer> answers;      // `answer A`
    std::deque<std::optional<QString>> files; // `file PATH` / `file`
    QPoint pointer;                           // screen pixels
    Qt::MouseButtons buttons = Qt::NoButton;  // held during `mouse`
};

class AutomationPort : public QObject {
    Q_OBJECT
public:
    // Listens at socketPath (a stale socket file there is replaced).
    AutomationPort(const QString& socketPath, Journal& journal, AutomationState& state,
                   QObject* parent = nullptr);
    ~AutomationPort() override;

    bool isListening() const;
    // The program's named state for `state` replies (`vars`).
    void setVarsProvider(std::function<QJsonObject()> provider);

private:
    struct Private;
    Private* d;
};

} // namespace platform
