#pragma once
// The texts of route mode in both languages: the RTE status lines, the
// route panel's results and tool tips, the track display's status lines
// and its failure box.

#include "text/Wording.h"

#include <QString>

namespace shell {

namespace status {
extern const text::Wording RouteShow;       // RTE: route mode on
extern const text::Wording SelectTrackFile; // the track file dialog
extern const text::Wording ShowDrivenRoute; // the track display runs
extern const text::Wording RoutePlayReady;  // the track display reached the file's end
// How far a long read of a track file or search of the route log is: %1
// the percentage.
extern const text::Wording ReadingTrackFile;
extern const text::Wording SearchingRoute;
} // namespace status

// The tool tip of PlayPace, the pace of the play-back and the track display.
extern const text::Wording PaceToolTip;

// Text7 after a play-back.
inline const QString SearchDone = QStringLiteral("  Zoeken klaar!");
inline const QString NoRouteData = QStringLiteral("  Geen Routedata!");

// The filter of the track file dialog: every kind the display reads first,
// then the receiver's layouts and GPX one by one.
inline const QString TrackFileFilter =
    QStringLiteral("All track files (*.trk;*.txt;*.gpx)|*.trk;*.txt;*.gpx|Track files (*.trk)|*.trk|"
                   "Text files (*.txt)|*.txt|GPX files (*.gpx)|*.gpx|All Files (*.*)|*.*");
// The title of the track file dialog.
extern const text::Wording TrackDialogTitle;

// Label6 for the point interval rou1 (Dutch only): " TOON ELK ROUTEPUNT"
// for 0, else " TOON OM DE n PTN.".
QString pointIntervalStatus(int interval);

// The track file could not be opened or none was chosen.
text::MessageText trackFileMissingMessage(const QString& language);
// A GPX file that cannot be read: the line of the fault and the reason in
// words; nothing of it is shown.
text::MessageText gpxUnreadableMessage(const QString& language, qint64 line, const QString& reason);

} // namespace shell
