#pragma once
// The program-wide state of the main window: the mode flags, the settings
// read from the record, the correction values of the keys and the last
// fix's course and speed. None of it is kept between runs.

#include "navigator/route/RouteRecord.h"
#include "navigator/shell/modes/ModeSwitch.h"
#include "settings/SettingsRecord.h"

#include <QChar>

namespace shell {

// The corrections the navigator starts with until the record is read.
inline constexpr int StartCorrectionX = 20;
inline constexpr int StartCorrectionY = 50;

struct MainState {
    MainState() { Settings.Language = QStringLiteral("1"); }

    bool StopRequested = false;    // a stop command was given; the loops end
    bool NavigationActive = false; // the navigation loop runs
    bool RouteModeActive = false;  // route play-back or the track display runs
    // Twice the record's XCorrection and YCorrection, stepped by the keys.
    int CorrectionX = StartCorrectionX;
    int CorrectionY = StartCorrectionY;
    int ScreenWidth = 0; // pixels
    int ScreenHeight = 0;
    QChar InstallDrive = u'C';
    settings::SettingsRecord Record{settings::Reader::Navigator};
    // The working values; Language is "1" (English) until the record is read.
    settings::SettingsValues Settings;
    int CurrentCourse = 0;        // whole degrees
    double CurrentSpeedKnots = 0; // knots
    int ReportSkipCount = 0;      // spoken reports skipped in a row
    // The last position placed on the map; the route log takes copies of it.
    route::RouteRecord CurrentRecord;

    // The mode loops, one at a time.
    ModeSwitch Modes;

    bool modeRuns() const { return NavigationActive || RouteModeActive; }
    // A stop command: the running loop ends at its next check, and a mode
    // asked for meanwhile does not start.
    void requestStop()
    {
        StopRequested = true;
        Modes.cancelStart();
    }
};

} // namespace shell
