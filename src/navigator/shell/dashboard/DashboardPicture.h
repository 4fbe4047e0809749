#pragma once
// The fixed picture of the dashboard (2895 x 1430 twips): a speedometer
// around (720, 650) whose scale runs from 0 at 25 degrees to 150 at 332.5
// degrees, and a compass around (2100, 650) with north up, both with room
// for needles of 480 twips. The needles are drawn over it.

#include <QImage>

namespace shell {

// The picture in screen pixels (193 x 95).
QImage dashboardPicture();

} // namespace shell
