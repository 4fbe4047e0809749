#pragma once
// The XY correction of page General: two scroll bars of 0..400 give the
// horizontal and vertical correction of the position on the map, -200..200,
// with up on the vertical bar being positive. A small picture shows it: a
// dotted grid and a red cross that moves with the bars, plotted point by
// point. Picture coordinates are twips (15 twips a pixel).

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

namespace kelvaro {

inline constexpr int CorrectionScrollMax = 400;
inline constexpr int CorrectionScrollLargeStep = 5;

int xCorrectionOf(int hScroll);
int yCorrectionOf(int vScroll);
// The scroll positions of stored corrections, held to the bars' range.
int hScrollOf(int xCorrection);
int vScrollOf(int yCorrection);

// " -200": what Xwaarde and Ywaarde show.
QString correctionText(int correction);

struct PlotPoint {
    QPointF twips;
    QColor colour;
};

inline const QColor PictureBackground{244, 244, 244};
inline constexpr int PictureWidthTwips = 1410;
inline constexpr int PictureHeightTwips = 1320;

// The points of the picture for the two bar positions in plotting order:
// the grid, then the cross.
std::vector<PlotPoint> correctionPicture(int hScroll, int vScroll);

} // namespace kelvaro
