#pragma once
// CALIBR. (Command16) in the main window: the user types a known point's
// position, clicks it on the map, does the same for a second point, and
// the bitmap's corner file (".dbm") is written from them. The waits for the
// clicks block in the event loop, so the window stays usable meanwhile.
//
// A click is where the pointer is when a button goes down in the map
// picture, as bitmap pixels of the clip shown (scroll offset included);
// the pointer comes from the platform's desktop, so the automation port's
// `pointer` and `mouse` drive it.

#include "navigator/map/Calibration.h"
#include "navigator/shell/commands/MapCommands.h"
#include "navigator/shell/texts/ShellTexts.h"

#include <QPoint>

namespace shell {

class CalibrationCommand {
public:
    explicit CalibrationCommand(MapCommands::Parts parts);

    // The whole procedure; a pair of clicks that gives no map (same column
    // or row, equal positions) is refused with a warning and asked again.
    void run();

    // Corner file of a map path ("TempMap1.dbm" without a map).
    static QString cornerFilePath(const QString& mapPath);

    // The last press in the map picture: 1 left, 2 right, 4 middle; 0 while
    // a click is awaited.
    int pictureClickButton() const { return pictureClickButton_; }

private:
    // Waits for a press in the map picture with the pointer on or right of
    // its left edge; the bitmap pixel under the pointer then.
    QPoint waitForClick();
    // The pointer as a bitmap pixel; leftOfPicture tells whether it is left
    // of the map picture.
    QPoint pointerOnBitmap(bool& leftOfPicture) const;
    map::CalibrationPoint takePoint();
    void info(const MessageText& box);

    MapCommands::Parts p_;
    int pictureClickButton_ = 0;
};

} // namespace shell
