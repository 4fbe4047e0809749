#pragma once
// The automation port: a test drives a running program and reads what a
// person would see through one local socket (TRAKON_AUTOMATION=<host path>).
// The protocol is fixed by AUTOMATION.md: one command a line, one JSON reply
// a line, commands served on the GUI thread whenever it handles events.

#include "platform/Dialogs.h"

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
    std::deque<Dialogs::Answer> answers;            // `answer A`
    std::deque<std::optional<QString>> files;       // `file PATH` / `file`
    QPoint pointer;                                 // screen pixels
    Qt::MouseButtons buttons = Qt::NoButton;        // held during `mouse`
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
