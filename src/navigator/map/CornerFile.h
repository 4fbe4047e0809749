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
// separator. Lines end in CR LF; calibration adds an empty line at the end.
//
// Reading and writing are pure: bytes in, value out. Edges are decimal
// degrees, north and east positive; pixels count from the bitmap's top-left.

#include <QByteArray>
#include <QString>
#include <optional>

namespace map {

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

struct CornerReading {
    // Lines 1 to 3 as read, each with its line end (the map database keeps
    // them so); a missing line is empty.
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

    // The edges after reading. The texts convert in the order latitude B,
    // latitude A, longitude B, longitude A; the first text whose first three
    // characters are no number stops the conversion, and the values
    // converted before it have already replaced the previous edges.
    MapEdges edges;
    // All four texts converted: the edges then carry their signs and are
    // extrapolated to the bitmap's borders, and the fields below are set.
    bool complete = false;

    QString nsText; // "N" when latitude B is the larger magnitude, else "S"
    QString ewText; // "E" when longitude B is the larger magnitude, else "W"
    CornerLabels labels;
    // The reference points' own letters: top and right from point B, bottom
    // and left from point A (the map database stores them).
    QChar topLetter, bottomLetter, leftLetter, rightLetter;
};

// Reads a corner file for a bitmap of mapWidth x mapHeight pixels. previous
// holds the edges in use before the read; see CornerReading::edges.
CornerReading readCornerFile(const QByteArray& bytes, int mapWidth, int mapHeight, const MapEdges& previous);

// A coordinate magnitude as the writer spells it, without its letter: whole
// degrees padded with "0" to two (latitude) or three (longitude) digits and
// the minutes times 100, truncated, padded to four: 52.7895 -> "524737",
// 4.868333 -> "0045210". Nothing for a value the format cannot hold (a
// negative or non-finite value, or more degrees than the digits allow).
std::optional<QString> latitudeText(double magnitude);
std::optional<QString> longitudeText(double magnitude);

// What calibration writes for a bitmap whose clip measured width x height
// pixels: the title, "Bitmap ", "KVL", point A at the bottom-left corner
// (x 0, y height), point B at the top-right corner (x width, y 0), then an
// empty line; lines end in CR LF. Edges are magnitudes; ns and ew are the
// hemisphere letters written after every latitude and longitude. The title
// is written in Latin-1. Nothing when an edge cannot be written.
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
