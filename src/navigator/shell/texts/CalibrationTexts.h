#pragma once
// The texts of calibration (CALIBR.): the two instruction boxes, the
// result box's title and the warnings for a calibration that cannot give a
// corner file, Dutch and English.

#include "navigator/map/Calibration.h"
#include "navigator/shell/texts/ShellTexts.h"

namespace shell {

// The values put into the position boxes as an example of the notation.
namespace calibration {
extern const QString ExampleLatitude;  // "52,7895"
extern const QString ExampleLongitude; // "15,8962"
} // namespace calibration

// Before the first click: type the title and a known point, then click it.
MessageText firstInstructionMessage(const QString& language);
// Before the second click: another known point.
MessageText secondInstructionMessage(const QString& language);
// The box the result lines are shown in (calibrationResultLines).
MessageText calibrationResultMessage(const map::Calibration& calibration, const QString& language);
// Why no corner file was written.
MessageText calibrationRefusedMessage(map::CalibrationRefusal refusal, const QString& language);
// The corner file could not be written; reason in words.
MessageText cornerFileNotWrittenMessage(const QString& path, const QString& reason, const QString& language);

} // namespace shell
