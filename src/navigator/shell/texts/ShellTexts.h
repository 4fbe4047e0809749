#pragma once
// The texts of the main window's shell in both languages: captions and
// tool tips set at load (table T1), the status lines, and the message boxes.
// Language "0" is Dutch; every other value is English, which is also what
// the navigator speaks until the settings record has been read.

#include "navigator/gps/ReceiverDiagnosis.h"
#include "text/Wording.h"

#include <QString>
#include <QStringList>
#include <span>

namespace shell {

using text::isDutch;
using text::MessageText;
using text::Wording;

enum class CaptionKind { Caption, Tooltip };

struct CaptionRow {
    const char* widget; // object name
    CaptionKind kind;
    Wording text;
};

// Table T1: what the window sets at load for its language.
std::span<const CaptionRow> captionTable();

// Status lines (Label6).
namespace status {
extern const Wording Welcome;
extern const Wording PleaseLoadMap;
extern const Wording NavigationActive;
// While the receiver sends void fixes: the read-outs keep the last position.
extern const Wording NoFix;
extern const Wording NavigationStopped;
extern const Wording RoutePlayStopped;
extern const Wording Goodbye;
extern const Wording ChangeSettings;
extern const Wording SoundOff;
extern const Wording NightColours; // the D key, or the sun set
extern const Wording DayColours;
extern const Wording SoundOn;
extern const Wording ZoomInKey;
extern const Wording ZoomOutKey;
// While blocks of the route log wait in memory because the log cannot take them.
extern const Wording RouteNotSaved;
} // namespace status

// The status line once the position shown is old: why, in words, and how
// old; seconds counts from the last valid fix, hadFix says whether one came
// at all since navigation began.
QString oldPositionStatus(const QString& language, gps::ReceiverTrouble trouble, qint64 seconds, bool hadFix);

// The serial log box's line for a sentence made void by an impossible field.
QString voidFixLogLine(const QString& language, const QString& fault);

// The title of every message box of the navigator.
inline const QString BoxTitle = QStringLiteral("VENTORO");

// Start-up: no program file in C:\TRAKON or D:\TRAKON (always English).
MessageText notInstalledMessage();
// Start-up: no settings record on C or D (always English).
MessageText noSettingsRecordMessage();
// "?": the user guide is missing.
MessageText userGuideMissingMessage(const QString& language);
// "?": the guide is there but nothing on this computer could show it (no
// web browser, no program that opens web pages): where it is (hostPath,
// the file in the computer's own form) and how to open it.
MessageText userGuideNotShownMessage(const QString& language, const QString& hostPath);
// How the receiver's port let navigation down.
enum class PortTrouble {
    NotOpened,    // it could not be opened
    Disconnected, // it failed while in use (unplugged, a read error)
};
// NAV: what happened to the receiver on port ("COM1") in the user's words,
// and the system's reason on a detail line.
MessageText receiverPortMessage(const QString& language, const QString& port, PortTrouble trouble,
                                const QString& reason);
// The log box's lines when the route log at path cannot be written: the
// route waits in memory, up to keptPositions, and the system's reason.
QStringList routeNotSavedLines(const QString& language, const QString& path, int keptPositions,
                               const QString& reason);
// SETUP: the settings program could not be started; reason in words.
MessageText settingsProgramFailedMessage(const QString& language, const QString& reason);

} // namespace shell
