#pragma once
// The navigator's main window with its procedures: start-up (the
// installation check and the settings record), ShowMainWindow with the idle
// radar, STOP and the end of the program, SETUP (running the settings
// program and reading its record again), the user guide, and the keys.
// It owns the state of the window, the map, the view and the wave player
// for the life of the process.

#include "navigator/map/MapState.h"
#include "navigator/night/NightSwitch.h"
#include "navigator/shell/texts/ShellTexts.h"
#include "navigator/shell/window/MainState.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTime>
#include <memory>

namespace gps {
struct Fix;
}
namespace platform {
struct Platform;
}
namespace map {
class MapView;
class PictureClipper;
} // namespace map
namespace voice {
class WavePlayer;
}

namespace shell {

class CalibrationCommand;
class Form2;
class LiveNavigation;
class MapCommands;
class MapDatabaseCommands;
class NightWindow;
class FirstMaps;
class RoutePlayback;

class Navigator : public QObject {
    Q_OBJECT
public:
    // The demo map that replaces the built-in one when it exists.
    static inline const QString DemoMapFile = QStringLiteral("C:\\Orbelin\\Paris1.bmp");
    static inline const QString SettingsProgram = QStringLiteral("Kelvaro.EXE");
    static inline const QString UserGuide = QStringLiteral("USERNav5.HTM");

    explicit Navigator(platform::Platform& services);
    ~Navigator() override;

    // CheckInstallation and LoadSettingsRecord. False when the program must
    // end; the message has been shown then.
    bool start();
    // ShowMainWindow: the window opens, greets, shows the demo map and runs
    // the idle radar; returns once a map is loaded.
    void showMainWindow();

    // NAV: starts live navigation and returns when it has ended; while it
    // runs, stops it. Route mode ends first.
    void navigationClick();
    void stopCurrentMode();
    // STOP: the current mode, or with none the program.
    void stopCommand();
    // A close asked for by the system (SIGTERM, the session's end): the
    // program ends as by Escape, the route saved.
    [[noreturn]] void endAskedBySystem();
    // The process ends at once without us (its display lost): the route's
    // unfinished block is saved as by a stop.
    void saveBeforeAbruptEnd();
    // Goodbye, then the program ends at once.
    [[noreturn]] void quitProgram();
    void openSettingsProgram();
    void openUserGuide();
    // HandleKey: one character key under key preview.
    void handleKey(QChar key);

    // The named state the automation port shows.
    QJsonObject vars() const;

    MainState& state() { return state_; }
    map::MapState& mapState() { return map_; }
    Form2& window() { return *window_; }
    map::MapView& mapView() { return *view_; }
    map::PictureClipper& clipper() { return *clipper_; }
    MapCommands& mapCommands() { return *mapCommands_; }
    MapDatabaseCommands& mapDatabase() { return *mapDatabase_; }
    RoutePlayback& routePlayback() { return *routePlayback_; }
    CalibrationCommand& calibration() { return *calibration_; }
    voice::WavePlayer& voice() { return *voice_; }
    // The sound directory with its drive ("C:\TRAKON\SOUND\").
    QString soundDirectory() const;

private:
    void setStatus(const QString& text);
    void showTime();
    // Night or day colours as nightSwitch_ says, told on the status line.
    void showNightOrDay();
    // The colours follow the sun at a valid fix's position.
    void followTheSun(const gps::Fix& fix);
    void showDemoMap();
    void waitForSettingsProgram();
    [[noreturn]] void endProgram();

    platform::Platform& services_;
    MainState state_;
    map::MapState map_;
    std::unique_ptr<Form2> window_;
    std::unique_ptr<voice::WavePlayer> voice_;
    std::unique_ptr<map::PictureClipper> clipper_;
    std::unique_ptr<map::MapView> view_;
    std::unique_ptr<MapCommands> mapCommands_;
    std::unique_ptr<MapDatabaseCommands> mapDatabase_;
    std::unique_ptr<CalibrationCommand> calibration_;
    std::unique_ptr<RoutePlayback> routePlayback_;
    std::unique_ptr<LiveNavigation> liveNavigation_;
    night::NightSwitch nightSwitch_;
    std::unique_ptr<NightWindow> nightWindow_;
    FirstMaps* firstMaps_ = nullptr; // on a start without maps; the map picture owns it
    // The time read-out's text and the second it was made for: the radar
    // shows the time about ten times a second, the text changes once.
    QTime timeTextSecond_;
    QString timeText_;
};

} // namespace shell
