#pragma once
// One command line of the automation port, read into its parts (the port
// carries it out). The line is one command without its LF (a CR before it
// already stripped). Words are separated by blanks; the last argument of
// settext, key, file and grab is the rest of the line after one blank, kept
// as given, so texts and paths may hold blanks:
//
//   state | events | close
//   click NAME | dblclick NAME
//   mouse NAME X Y B         X, Y widget pixels (may lie outside it), B 1 left, 2 right, 4 middle
//   pointer NAME X Y
//   settext NAME TEXT        TEXT with the escapes \n \r \t \\ of
//                            LineEscape.h (any other backslash stays)
//   key KEYS                 send-keys notation (SendKeys.h)
//   setvalue NAME N
//   select NAME N            N counted from 1
//   answer A                 ok, yes, no, cancel
//   file PATH | file         a path as given (DOS or host form); alone: cancel
//   grab NAME PATH           host path of the PNG to write
//
// Command words and answers are read in any case; widget names exactly.

#include "platform/dialogs/Dialogs.h"
#include "platform/keys/SendKeys.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

namespace platform {

struct AutomationCommand {
    enum class Kind {
        State,
        Click,
        DoubleClick,
        Mouse,
        Pointer,
        SetText,
        Key,
        SetValue,
        Select,
        Answer,
        File,
        Grab,
        Events,
        Close // the last: the port's handler table is checked against it
    };

    Kind kind = Kind::State;
    QString name;                          // the widget's object name
    QPoint point;                          // mouse, pointer: widget pixels
    Qt::MouseButton button = Qt::NoButton; // mouse
    int number = 0;                        // setvalue N, select N
    QString text;                          // settext TEXT (escapes applied), grab PATH
    std::vector<KeyStroke> keys;           // key
    Dialogs::Answer answer = Dialogs::Answer::Ok;
    std::optional<QString> file; // file PATH; nothing for a bare `file`
};

// The command of a line, or a message saying what is wrong with it.
struct ParsedCommand {
    std::optional<AutomationCommand> command;
    QString error;
};

ParsedCommand parseAutomationCommand(const QString& line);

} // namespace platform
