#pragma once
// The whole window grown to a large screen: the layouts are designed in
// pixels for a screen of about 1024 x 768, which a 4K screen shows as a
// stamp. Qt scales everything together (panel, read-outs, dials, pictures)
// by one factor set when the program starts; the map picture draws its
// pixels without smoothing, so the map stays sharp. Screens smaller than
// the design are the layouts' own business: Qt does not paint windows
// scaled below 1.

#include <QSize>

namespace platform {

// The factor for a screen of this many device pixels: 1 up to 1024 pixels
// high, then growing in quarter steps (2 on a 3840 x 2160 screen).
double screenScale(QSize devicePixels);

// Right after the QApplication is made, before anything is shown: when the
// primary screen wants a factor other than the one in force and the user
// has not chosen one (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), the
// program starts itself again with it (the same process, arguments and
// environment). Returns when it runs at the right scale, or when it cannot
// start again (it then runs as it is).
void runScaledToTheScreen(char** argv);

} // namespace platform
