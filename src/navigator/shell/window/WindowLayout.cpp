/*
 * Turns a fixed table of design rectangles in twips and the screen size in pixels into widget
 * positions. The panel's scale is worked out first from the screen's height, because the map
 * picture's left edge depends on it; the scroll bars, title line and corner boxes then follow from
 * the picture's size. Panel rectangles go through the twips conversion with that scale, while the
 * radar shapes are centred at their unscaled size. Apart from the constant table there is no
 * state, so each call depends on its arguments alone.
 */
#include "navigator/shell/window/WindowLayout.h"

#include "navigator/shell/dashboard/Twips.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace shell {

namespace {

constexpr int PanelLeft = 60; // twips

// Names must be unique, since a search stops at the first match. Some groups share the same space
// on purpose of the table's coordinates alone: Picture2 and Frame10 both start at 5400, and Frame1
// at 5280 overlaps them.
const auto Design = std::to_array<DesignRect>({
    // The left panel's groups.
    {"Frame3", "Form2", {PanelLeft, 0, 2895, 3015}},
    {"Frame9", "Form2", {PanelLeft, 3000, 2895, 855}},
    {"Frame7", "Form2", {PanelLeft, 3840, 2895, 1455}},
    {"Picture2", "Form2", {PanelLeft, 5400, 2895, 1430}},
    {"Frame10", "Form2", {PanelLeft, 5400, 2895, 1455}},
    {"Frame1", "Form2", {PanelLeft, 5280, 2895, 1575}},
    {"Frame2", "Form2", {PanelLeft, 7200, 2895, 615}},
    {"Frame11", "Form2", {PanelLeft, 7830, 2895, 450}},
    // Read-outs.
    {"Speed", "Frame3", {90, 150, 1440, 540}},
    {"Smode", "Frame3", {1590, 150, 600, 540}},
    {"Koers", "Frame3", {2250, 150, 570, 270}},
    {"Windr", "Frame3", {2250, 420, 570, 270}},
    {"NSText", "Frame3", {90, 750, 330, 390}},
    {"Latid", "Frame3", {450, 750, 2370, 390}},
    {"EWText", "Frame3", {90, 1170, 330, 390}},
    {"Longi", "Frame3", {450, 1170, 2370, 390}},
    {"Text3", "Frame3", {90, 1620, 210, 330}},
    {"Xtext", "Frame3", {330, 1620, 1050, 330}},
    {"Text4", "Frame3", {1500, 1620, 210, 330}},
    {"Ytext", "Frame3", {1740, 1620, 1080, 330}},
    {"Tijds", "Frame3", {90, 2010, 1320, 360}},
    {"Datum", "Frame3", {1470, 2010, 1350, 360}},
    {"Command12", "Frame3", {90, 2460, 1350, 420}},
    {"Command13", "Frame3", {1485, 2460, 1335, 420}},
    // Zoom.
    {"Zoom0", "Frame9", {90, 180, 600, 540}},
    {"ZoomU", "Frame9", {750, 180, 600, 540}},
    {"ZoomI", "Frame9", {1410, 180, 600, 540}},
    {"Ztext", "Frame9", {2070, 270, 750, 360}},
    // Commands: top row, bottom row.
    {"Command1", "Frame7", {90, 150, 660, 570}},
    {"Command3", "Frame7", {780, 150, 660, 570}},
    {"Command4", "Frame7", {1470, 150, 660, 570}},
    {"Command2", "Frame7", {2160, 150, 660, 570}},
    {"Navig1", "Frame7", {90, 780, 660, 570}},
    {"Command6", "Frame7", {780, 780, 660, 570}},
    {"SetupCommand", "Frame7", {1470, 780, 660, 570}},
    {"cmdQuit", "Frame7", {2160, 780, 660, 570}},
    // Map title and calibration.
    {"Mtitel", "Frame1", {90, 180, 2730, 390}},
    {"Command14", "Frame1", {90, 690, 870, 480}},
    {"Command16", "Frame1", {1005, 690, 870, 480}},
    {"Command15", "Frame1", {1920, 690, 900, 480}},
    // Route play-back.
    {"Text7", "Frame10", {90, 120, 2730, 300}},
    {"HScroll1", "Frame10", {90, 480, 2730, 210}},
    {"HScroll2", "Frame10", {90, 750, 2730, 210}},
    {"Play1", "Frame10", {90, 1020, 810, 390}},
    {"Slider1", "Frame10", {960, 990, 1860, 240}},
    {"ProgressBar1", "Frame10", {960, 1260, 1860, 150}},
    // Status line.
    {"Label6", "Frame2", {60, 120, 2775, 420}},
    // Play-back pace.
    {"PlayPaceText", "Frame11", {90, 105, 810, 270}},
    {"PlayPace", "Frame11", {960, 105, 1860, 270}},
    // Off the visible area.
    {"Text1", "Form2", {-6000, 0, 4500, 3000}},
    {"Check1", "Form2", {-6000, 3150, 1800, 300}},
    {"Slider3", "Form2", {-6000, 3600, 1800, 300}},
    {"rou1", "Form2", {-6000, 4050, 1800, 300}},
    // The buttons kept for testing, never shown.
    {"Command5", "Form2", {PanelLeft, 7900, 450, 300}},
    {"Command7", "Form2", {PanelLeft + 480, 7900, 450, 300}},
    {"Command8", "Form2", {PanelLeft + 960, 7900, 450, 300}},
    {"Command9", "Form2", {PanelLeft + 1440, 7900, 450, 300}},
    {"Command10", "Form2", {PanelLeft + 1920, 7900, 450, 300}},
    {"Command11", "Form2", {PanelLeft + 2400, 7900, 450, 300}},
    // The radar shapes: design sizes; they are centred in the map picture.
    {"Shape3", "Picture1", {0, 0, 6255, 6015}},
    {"Shape1", "Picture1", {0, 0, 6615, 5535}},
    {"Shape2", "Picture1", {0, 0, 255, 240}},
});

constexpr int ScrollBarThickness = 17;
// The panel from its top to the status line's bottom, and what the map
// picture keeps beside it.
constexpr int PanelBottomTwips = 7200 + 615;
constexpr int PanelBottomMargin = 4;
// Stands for the left edge at panel scale 1; the right margin is not scaled.
constexpr int MapPictureLeft = 200;
constexpr int MapPictureRightMargin = 30;
constexpr int TitleLineHeight = 18;
constexpr QSize CornerBox{126, 14};

} // namespace

std::span<const DesignRect> designLayout()
{
    return Design;
}

// The match is exact, including case. An unknown name gives a null pointer, which the caller must
// test for.
const DesignRect* findDesignRect(const QString& widget)
{
    for (const auto& entry : Design)
        if (widget == QLatin1String(entry.widget))
            return &entry;
    return nullptr;
}

ScreenLayout screenLayout(QSize screen)
{
    const int w = screen.width();
    const int h = screen.height();
    ScreenLayout out;
    out.window = {w, h - 28};
    // The share of the panel's full height that fits above the bottom margin. The clamp below
    // stops at half size, so on a still lower screen the panel runs past the window, and a higher
    // screen never enlarges it.
    const double panelRoom =
        double(out.window.height() - PanelBottomMargin) / twipsToPixels(PanelBottomTwips);
    // A screen 640 pixels wide keeps the design's own small layout.
    out.panelScale = w <= 640 ? 1.0 : std::clamp(panelRoom, 0.5, 1.0);
    // A shrunken panel hands its room to the map: at scale 0.8 the picture starts at 160 instead
    // of 200 and is 40 pixels wider, its right edge staying at w - 30. On a 640 by 480 screen the
    // scale is 1, which gives a picture of 410 by 395 at (200, 8).
    const int left = int(std::lround(MapPictureLeft * out.panelScale));
    const int mapWidth = w - left - MapPictureRightMargin;
    const int mapHeight = h - 85;
    out.mapPicture = {left, 8, mapWidth, mapHeight};
    out.horizontal = {left, mapHeight + 8, mapWidth, ScrollBarThickness};
    out.vertical = {w - 32, 8, ScrollBarThickness, mapHeight};
    out.titleLine = {left, mapHeight + 20, mapWidth, TitleLineHeight};
    // Corner boxes are relative to the picture, not the window. With a box of 126 by 14, the
    // offsets 130 and 17 leave 4 pixels free at the right and 3 at the bottom.
    out.cornerLB = {QPoint(0, 0), CornerBox};
    out.cornerRB = {QPoint(mapWidth - 130, 0), CornerBox};
    out.cornerLO = {QPoint(0, mapHeight - 17), CornerBox};
    out.cornerRO = {QPoint(mapWidth - 130, mapHeight - 17), CornerBox};
    out.dashboardShown = w != 640;
    return out;
}

QRect scaledTwipsToPixels(const QRect& twips, double scale)
{
    if (scale == 1.0)
        return twipsToPixels(twips);
    // Edges are rounded, not sizes, so rectangles that touch in the design still touch when
    // scaled. A left edge at 10.4 pixels with a width of 10.4 becomes 10 to 21, a width of 11,
    // where rounding the width alone would give 10 and leave a gap.
    const auto at = [scale](int t) { return int(std::lround(t * scale / TwipsPerPixel)); };
    const int left = at(twips.left()), top = at(twips.top());
    // left() + width() is used because QRect's right() lies one less than that sum.
    return QRect(left, top, at(twips.left() + twips.width()) - left, at(twips.top() + twips.height()) - top);
}

QRect centredShape(const QString& shape, QSize inside)
{
    // Only the size is taken from the table; an unknown name gives a null rectangle.
    const DesignRect* design = findDesignRect(shape);
    if (!design)
        return {};
    const QSize size = twipsToPixels(design->twips).size();
    // A shape larger than the picture gets a negative offset and is cut on both sides: 417 pixels
    // in 411 start at -3.
    return {QPoint((inside.width() - size.width()) / 2, (inside.height() - size.height()) / 2), size};
}

} // namespace shell
