/*
 * Turns corner readings into fixed-size database records and back. An edge is split on the way in,
 * into a magnitude and a hemisphere letter, and signedEdges or signedEdgesAt joins the two again.
 * The encoder and both readers share one set of offsets, so a changed layout would misread
 * databases already written.
 */
#include "navigator/map/MapIndexRecord.h"

#include "text/Hemisphere.h"

#include <QtEndian>
#include <bit>
#include <cmath>
#include <cstring>

namespace map {

namespace {

// Byte offsets within a record; fields may not overlap. The three lines of 15 bytes fill 40 to 84,
// and the four doubles of 8 bytes fill 100 to 131.
constexpr int PathAt = 0;
constexpr int LettersAt = 36;
constexpr int Line1At = 40;
constexpr int Line2At = 55;
constexpr int Line3At = 70;
constexpr int TopAt = 100;
constexpr int BottomAt = 108;
constexpr int LeftAt = 116;
constexpr int RightAt = 124;

// A text field: cut to width, padded with blanks.
void putText(char* at, const QByteArray& text, int width)
{
    // No terminator is written: a text of full width fills its field to the last byte, and readers
    // must go by the width.
    const qsizetype n = std::min<qsizetype>(text.size(), width);
    std::memcpy(at, text.constData(), size_t(n));
    std::memset(at + n, ' ', size_t(width - n));
}

void putDouble(char* at, double value)
{
    // The doubles do not lie on multiples of 8 (the first is at 100), so the bits go through Qt's
    // endian functions, which take any address, and not through a double pointer.
    qToLittleEndian(std::bit_cast<quint64>(value), at);
}

double getDouble(const char* at)
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(at));
}

// The letter stored with an edge's magnitude: the one its sign needs. An
// edge extrapolated across the equator or the zero meridian has left its
// reference point's hemisphere, and only its own letter gives it back its
// sign; on the line itself the reference point's letter stays.
char letterFor(double edge, QChar reference, char positive, char negative)
{
    // A bottom edge of -0.25 under a reference point at N gets S; stored with N it would come back
    // as +0.25.
    if (edge < 0)
        return negative;
    // An edge of exactly 0 gets the positive letter only when the reference has none.
    if (edge > 0 || reference.isNull())
        return positive;
    return char(reference.toLatin1());
}

double signedBy(double magnitude, bool negative)
{
    return negative ? -magnitude : magnitude;
}

double latitudeOf(double magnitude, char letter)
{
    return signedBy(magnitude, text::isSouth(QChar::fromLatin1(letter)));
}

double longitudeOf(double magnitude, char letter)
{
    return signedBy(magnitude, text::isWest(QChar::fromLatin1(letter)));
}

} // namespace

MapEdges MapIndexRecord::signedEdges() const
{
    return {latitudeOf(magnitudes.top, topLetter), latitudeOf(magnitudes.bottom, bottomLetter),
            longitudeOf(magnitudes.left, leftLetter), longitudeOf(magnitudes.right, rightLetter)};
}

MapEdges signedEdgesAt(const char* b)
{
    // This must give what decodeMapIndexRecord and signedEdges give together, but copies no texts.
    // It checks no length: the caller guarantees a whole record at b.
    return {latitudeOf(getDouble(b + TopAt), b[LettersAt]),
            latitudeOf(getDouble(b + BottomAt), b[LettersAt + 1]),
            longitudeOf(getDouble(b + LeftAt), b[LettersAt + 2]),
            longitudeOf(getDouble(b + RightAt), b[LettersAt + 3])};
}

QString MapIndexRecord::bitmapPath() const
{
    // The padding goes first, or the three characters replaced would be blanks. The stored path
    // C:\KAARTEN\A.des gives C:\KAARTEN\A.bmp.
    const QString trimmed = QString::fromLatin1(path).trimmed();
    // For a text under three characters the length would be negative, which left() takes as the
    // whole string; the maximum makes it 0.
    return trimmed.left(std::max<qsizetype>(trimmed.size() - 3, 0)) + QStringLiteral("bmp");
}

MapIndexRecord indexRecordOf(const QString& cornerPath, const CornerReading& r)
{
    MapIndexRecord record;
    record.path = cornerPath.toLatin1().left(MapIndexPathLength);
    // The letters are chosen from the signed edges, as the magnitudes below lose the sign: a left
    // edge of -4.5 is kept as W and 4.5.
    record.topLetter = letterFor(r.edges.top, r.topLetter, 'N', 'S');
    record.bottomLetter = letterFor(r.edges.bottom, r.bottomLetter, 'N', 'S');
    record.leftLetter = letterFor(r.edges.left, r.leftLetter, 'E', 'W');
    record.rightLetter = letterFor(r.edges.right, r.rightLetter, 'E', 'W');
    record.line1 = r.line1.left(MapIndexLineLength);
    record.line2 = r.line2.left(MapIndexLineLength);
    record.line3 = r.line3.left(MapIndexLineLength);
    record.magnitudes = {std::abs(r.edges.top), std::abs(r.edges.bottom), std::abs(r.edges.left),
                         std::abs(r.edges.right)};
    return record;
}

QByteArray encodeMapIndexRecord(const MapIndexRecord& r)
{
    QByteArray bytes(MapIndexRecordSize, '\0'); // the reserved bytes stay zero
    char* b = bytes.data();
    putText(b + PathAt, r.path, MapIndexPathLength);
    b[LettersAt] = r.topLetter;
    b[LettersAt + 1] = r.bottomLetter;
    b[LettersAt + 2] = r.leftLetter;
    b[LettersAt + 3] = r.rightLetter;
    putText(b + Line1At, r.line1, MapIndexLineLength);
    putText(b + Line2At, r.line2, MapIndexLineLength);
    putText(b + Line3At, r.line3, MapIndexLineLength);
    putDouble(b + TopAt, r.magnitudes.top);
    putDouble(b + BottomAt, r.magnitudes.bottom);
    putDouble(b + LeftAt, r.magnitudes.left);
    putDouble(b + RightAt, r.magnitudes.right);
    return bytes;
}

std::optional<MapIndexRecord> decodeMapIndexRecord(const char* b, qsizetype available)
{
    if (available < MapIndexRecordSize)
        return std::nullopt;
    MapIndexRecord r;
    // The given length copies the whole field, blanks included, so the record does not depend on
    // the caller's buffer. A short path decoded here therefore differs under == from the unpadded
    // one indexRecordOf made.
    r.path = QByteArray(b + PathAt, MapIndexPathLength);
    r.topLetter = b[LettersAt];
    r.bottomLetter = b[LettersAt + 1];
    r.leftLetter = b[LettersAt + 2];
    r.rightLetter = b[LettersAt + 3];
    r.line1 = QByteArray(b + Line1At, MapIndexLineLength);
    r.line2 = QByteArray(b + Line2At, MapIndexLineLength);
    r.line3 = QByteArray(b + Line3At, MapIndexLineLength);
    r.magnitudes = {getDouble(b + TopAt), getDouble(b + BottomAt), getDouble(b + LeftAt),
                    getDouble(b + RightAt)};
    return r;
}

} // namespace map
