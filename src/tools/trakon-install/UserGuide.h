#pragma once
// The user guide, USERNav5.HTM in the TRAKON folder: one HTML page in Dutch
// and English (8-bit text, Latin-1) that the "?" button of the navigator
// opens.

#include <QByteArray>

namespace install {

QByteArray userGuideHtml();

} // namespace install
