/*
 * Converts between scroll bar positions and signed corrections, and builds the list of points that
 * pictures them. Position 200 stands for no correction. The vertical direction is turned round,
 * since the correction falls as the bar's value rises. The picture function only computes coloured
 * points in twips and draws nothing itself.
 */
#include "settings_app/XyCorrection.h"

#include <algorithm>

namespace kelvaro {

namespace {

constexpr int ScrollCentre = 200;
constexpr int DotStep = 15;
constexpr int GridRowStep = 159, GridColumnStep = 174, GridEnd = 1300, GridRowLength = 1400;
// Both must be multiples of the grid steps (4 * 159 and 4 * 174), because the lines are picked out
// by an exact comparison.
constexpr int MiddleRow = 636, MiddleColumn = 696; // the two darker lines
const QColor GridColour{200, 180, 180}, MiddleColour{140, 120, 120}, CrossColour{200, 0, 0};
constexpr double CrossXPerStep = 3.06, CrossYPerStep = 2.8;
constexpr int CrossArm = 160, CrossMiddle = 75;

} // namespace

int xCorrectionOf(int hScroll)
{
    return hScroll - ScrollCentre;
}

int yCorrectionOf(int vScroll)
{
    return ScrollCentre - vScroll;
}

int hScrollOf(int xCorrection)
{
    // A stored 250 would give 450 and is held to 400, so reading the bar back then gives 200.
    return std::clamp(xCorrection + ScrollCentre, 0, CorrectionScrollMax);
}

int vScrollOf(int yCorrection)
{
    return std::clamp(ScrollCentre - yCorrection, 0, CorrectionScrollMax);
}

QString correctionText(int correction)
{
    return u' ' + QString::number(correction);
}

std::vector<PlotPoint> correctionPicture(int hScroll, int vScroll)
{
    std::vector<PlotPoint> points;
    for (int y = 0; y <= GridEnd; y += GridRowStep)
        for (int x = 0; x <= GridRowLength; x += DotStep)
            points.push_back({QPointF(x, y), y == MiddleRow ? MiddleColour : GridColour});
    for (int x = 0; x <= GridEnd; x += GridColumnStep)
        for (int y = 0; y <= GridEnd; y += DotStep)
            points.push_back({QPointF(x, y), x == MiddleColumn ? MiddleColour : GridColour});

    // With both bars at 200 the offsets are 612 and 560, which puts the crossing at (687, 635),
    // close to where the two darker lines meet.
    const double hx = hScroll * CrossXPerStep, vy = vScroll * CrossYPerStep;
    for (int x = 0; x <= CrossArm; x += DotStep)
        points.push_back({QPointF(x + hx, CrossMiddle + vy), CrossColour});
    for (int y = 1; y <= CrossArm; y += DotStep)
        points.push_back({QPointF(CrossMiddle + hx, y + vy), CrossColour});
    return points;
}

} // namespace kelvaro
