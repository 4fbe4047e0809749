#pragma once
// The single-key commands of the main window as data: each row names a key
// (or a range of digits), the condition under which it acts and what it
// does. Rows are tested one after the other; letters act alike in either
// case. Corrections are in the navigator's units (twice the record's).

#include <QChar>
#include <QString>
#include <span>

namespace shell {

inline constexpr int CorrectionLimit = 800; // a correction key stops here
inline constexpr int CorrectionStep = 20;

enum class KeyCondition {
    Always,
    CorrectionXBelowLimit, // CorrectionX < 800
    CorrectionXAboveLimit, // CorrectionX > -800
    CorrectionYBelowLimit,
    CorrectionYAboveLimit,
    ModeRuns, // navigation or a route mode
    NoModeRuns,
};

enum class KeyCommand {
    EndProgram, // Escape
    CorrectX,   // argument: the step
    CorrectY,   // argument: the step
    ToggleSound,
    ZoomIn,
    ZoomOut,
    ZoomOutFull,  // to level 0
    ZoomToDigit,  // to the level of the digit
    Nothing,      // digits while no mode runs: left for the position boxes
    SetSpeedUnit, // argument: the SpeedUnit code 1, 2 or 3
    ShowInterval, // argument: the seconds shown
    ToggleNight,  // day or night colours by hand
};

struct KeyRow {
    QChar first; // the key, upper case; a range first..last for digits
    QChar last;
    KeyCondition condition;
    KeyCommand command;
    int argument;
};

struct KeyContext {
    bool modeRuns = false;
    int correctionX = 0;
    int correctionY = 0;
};

inline constexpr QChar EscapeKey = QChar(27);

std::span<const KeyRow> keyTable();

// The row that handles a key in this context, nothing when none does.
const KeyRow* findKeyRow(QChar key, const KeyContext& context);

// The status line of the correction keys: "Xcor.= 40 ; Ycor.= -20".
QString correctionStatus(int correctionX, int correctionY);
// The status line of the interval keys: " Interval:2 sec.".
QString intervalStatus(int seconds);

} // namespace shell
