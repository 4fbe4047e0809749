#pragma once
// The layout of the main window. The design places every widget of the left
// panel (2895 twips wide) and the hidden ones in twips relative to its
// container; the map picture, its scroll bars and text line follow the
// screen size in pixels.

#include <QRect>
#include <QSize>
#include <QString>
#include <span>

namespace shell {

struct DesignRect {
    const char* widget;    // object name
    const char* container; // object name of the parent: "Form2", a frame, "Picture1"
    QRect twips;           // left, top, width, height in the container
};

// Every placed widget, containers before their children.
std::span<const DesignRect> designLayout();
const DesignRect* findDesignRect(const QString& widget);

// The parts that follow the screen (pixels, window client coordinates;
// the corner boxes and shapes in the map picture's inside).
struct ScreenLayout {
    QSize window;                                 // ScreenWidth x (ScreenHeight - 28)
    QRect mapPicture;                             // (200, 8), (ScreenWidth - 230) x (ScreenHeight - 85)
    QRect horizontal;                             // HScroll3 below the picture
    QRect vertical;                               // VScroll3 right of it
    QRect titleLine;                              // Text8 under the scroll bar
    QRect cornerLB, cornerRB, cornerLO, cornerRO; // TextLB (top left) ... TextRO (bottom right)
    bool dashboardShown;                          // not on a screen 640 pixels wide
    // The left panel's size against its design: below 1 on a screen too
    // low for it (a car computer's 800 x 480), which shrinks the panel, its
    // fonts and the dials together, and moves the map picture left.
    double panelScale;
};

ScreenLayout screenLayout(QSize screen);

// A design rectangle (twips) in pixels at a panel scale.
QRect scaledTwipsToPixels(const QRect& twips, double scale);

// A shape centred in the map picture's inside (shapes keep their design size).
QRect centredShape(const QString& shape, QSize inside);

} // namespace shell
