#pragma once
// The corner file: the small 8-bit text file beside a map bitmap (".dbm" or
// ".des") that ties two pixels of the bitmap to latitudes and longitudes.
//
//   line 1  map title
//   line 2  free text ("Bitmap " from calibration)
//   line 3  free text ("KVL" from calibration)
//   line 4  reference point A, lower left:  524737N0045210E, 0 , 480
//   line 5  reference point B, upper right: 531000N0060000E, 640, 0
//
// A coordinate is whole degrees (two digits for a latitude, three for a
// longitude), the minutes times 100 and the hemisphere letter, without any
// separator. Calibration ends lines in CR LF and adds an empty line at the
// end; the reader takes CR LF, LF and CR alike, so a file saved by any
// editor gives the same frame.
//
// Reading and writing are pure: bytes in, value out. Edges are decimal
// degrees, north and east positive; pixels count from the bitmap's top-left.

#include <QByteArray>
#include <QString>
#include <optional>

namespace map {

// Only the first five lines of a corner file count; this holds them with
// room to spare, and a larger file costs no more memory to read.
inline constexpr qint64 CornerFileReadLimit = 1 << 16;

// The degree sign of the corner labels (character 176).
inline constexpr QChar DegreeSign = QChar(176);

// The geographic frame of a bitmap: latitudes of its top and bottom pixel
// rows, longitudes of its left and right pixel columns, decimal degrees.
struct MapEdges {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// The four corner labels of the map picture, bottom-left (LO), top-left
// (LB), bottom-right (RO) and top-right (RB): "52°4737'N, 004°5210'E".
struct CornerLabels {
    QString bottomLeft, topLeft, bottomRight, topRight;
};

// Why a corner file gives no frame: what is wrong, on which line (1 to 5;
// 0 for the frame that lines 4 and 5 give together), and the coordinate
// text at fault where there is one.
struct CornerFault {
    enum class Kind {
        MissingLine,       // the file ends before this line
        NoLatitude,        // no "N" or "S" on the line
        NoLongitude,       // no "E" or "W" after the latitude
        NotDigits,         // a coordinate that is not degrees and minutes in digits
        LatitudeAbove90,   // more than 90 degrees
        LongitudeAbove180, // more than 180 degrees
        MinutesAbove59,    // minutes times 100 of 6000 or more
        TopNotAboveBottom, // the frame's top edge is not north of its bottom edge
        RightNotEastOfLeft,
        BeyondTheGlobe, // an edge beyond 90 degrees latitude or 180 longitude
    };
    Kind kind = Kind::MissingLine;
    int line = 0;
    QString text;
    bool operator==(const CornerFault&) const = default;
};

struct CornerReading {
    // Lines 1 to 3 as read, each with its line end as CR LF whatever the
    // file used (the map database keeps them so); a missing line is empty.
    QByteArray line1, line2, line3;
    // The title as shown: line 1 without its last two characters (CR LF)
    // when what remains is longer than two characters, else line 1 as it
    // stands.
    QString title;
    // Coordinate texts up to and including their hemisphere letter ("524737N",
    // "0045210E"); empty when the line has no such letter.
    QString latitudeA, longitudeA, latitudeB, longitudeB;
    // The reference pixels; a missing or unreadable number is 0.
    int xA = 0, yA = 0, xB = 0, yB = 0;

    // The frame: with their signs, extrapolated to the bitmap's borders.
    // Only when complete.
    MapEdges edges;
    // The file gives a frame a position can be placed on: four coordinates
    // in range and a top north of the bottom, a right edge east of the left,
    // all within the globe. Then the fields below are set; otherwise fault
    // says why not.
    bool complete = false;
    std::optional<CornerFault> fault;

    QString nsText; // "N" when latitude B is the larger magnitude, else "S"
    QString ewText; // "E" when longitude B is the larger magnitude, else "W"
    CornerLabels labels;
    // The reference points' own letters: top and right from point B, bottom
    // and left from point A (the map database stores them).
    QChar topLetter, bottomLetter, leftLetter, rightLetter;
};

// Reads a corner file for a bitmap of mapWidth x mapHeight pixels.
CornerReading readCornerFile(const QByteArray& bytes, int mapWidth, int mapHeight);

// A coordinate magnitude as the writer spells it, without its letter: whole
// degrees padded with "0" to two (latitude) or three (longitude) digits and
// the minutes times 100 to the nearest, padded to four: 52.7895 -> "524737",
// 4.868333 -> "0045210". Nothing for a value the format cannot hold (a
// negative or non-finite value, or more degrees than the digits allow).
std::optional<QString> latitudeText(double magnitude);
std::optional<QString> longitudeText(double magnitude);

// The corner labels of a frame given by its edges (magnitudes) and their
// letters, in the loader's exact form: "52°4737'N, 004°5210'E". A
// magnitude the format cannot hold shows as "?".
struct LetteredEdges {
    MapEdges magnitudes;
    QChar top, bottom, left, right;
};
CornerLabels edgeCornerLabels(const LetteredEdges& edges);

// What calibration writes for a bitmap whose clip measured width x height
// pixels: the title, "Bitmap ", "KVL", point A at the bottom-left corner
// (x 0, y height), point B at the top-right corner (x width, y 0), then an
// empty line; lines end in CR LF. Edges are magnitudes; ns and ew are the
// hemisphere letters written after every latitude and longitude. The title
// is written in Latin-1, on one line: its CR and LF become blanks. Nothing
// when an edge cannot be written.
struct CornerFileContent {
    QString title;
    MapEdges magnitudes;
    QChar ns = u'N';
    QChar ew = u'E';
    int width = 0;
    int height = 0;
};
std::optional<QByteArray> writeCornerFile(const CornerFileContent& content);

} // namespace map
