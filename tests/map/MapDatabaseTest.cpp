// The map database: the record's byte layout, the bitmap header's size, the
// build over a map directory and the search.

#include "navigator/map/MapDatabase.h"
#include "navigator/map/BmpHeader.h"
#include "navigator/map/MapIndexRecord.h"
#include "platform/files/DosFileSystem.h"

#include "CornerFileText.h"
#include "QtPrinters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <bit>
#include <gtest/gtest.h>

using namespace map;

namespace {

constexpr double Near = 1e-9;

// A file that cannot be opened gives an empty array and no failure here; it shows only in what the
// caller expects of the contents.
QByteArray testData(const char* relative)
{
    QFile file(QStringLiteral(TRAKON_TEST_DATA "/") + QLatin1String(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the eight bytes in little-endian order and reinterprets their bits as a double, so the
// check depends neither on the byte order of the machine nor on the alignment of the offset.
double doubleAt(const QByteArray& bytes, int offset)
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(bytes.constData() + offset));
}

// Gives each test a temporary directory laid out as a DOS drive: what put and putBitmap write
// under drive_c/MAPS is what the build reads as C:\MAPS. GoogleTest makes a new fixture object for
// each test, so no test sees another's files.
class MapDatabaseBuilding : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/MAPS"))); }

    void put(const QString& name, const QByteArray& bytes) const
    {
        // The destructor of QFile closes the file on return, so the bytes are written out before a
        // build reads them. A failed assertion leaves only this helper; the calling test goes on.
        QFile file(prefix.path() + QStringLiteral("/drive_c/MAPS/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void putBitmap(const QString& name, QSize size) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        ASSERT_TRUE(picture.save(prefix.path() + QStringLiteral("/drive_c/MAPS/") + name, "BMP"));
    }
    // Cuts the database into its records in file order. The loop bound lets through full lengths
    // only, which the unchecked dereference relies on; a shorter rest at the end would be left
    // out.
    std::vector<MapIndexRecord> records(const QByteArray& database) const
    {
        std::vector<MapIndexRecord> out;
        for (qsizetype at = 0; at + MapIndexRecordSize <= database.size(); at += MapIndexRecordSize)
            out.push_back(*decodeMapIndexRecord(database.constData() + at, MapIndexRecordSize));
        return out;
    }

    // Has to stay declared before files, which is initialised from its path: members are
    // constructed in the order of their declaration.
    QTemporaryDir prefix;
    platform::DosFileSystem files{prefix.path()};
};

} // namespace

TEST(MapIndexRecordLayout, FieldsAtTheirOffsetsPaddedWithBlanksAndZeroReserved)
{
    CornerReading reading;
    reading.complete = true;
    reading.line1 = "Amsterdam Utrecht\r\n"; // longer than 15: cut
    reading.line2 = "Bitmap \r\n";           // shorter: its CR LF kept, then blanks
    reading.line3 = "KVL\r\n";
    reading.topLetter = u'S';
    reading.bottomLetter = u'S';
    reading.leftLetter = u'W';
    reading.rightLetter = u'E';
    // South and west edges are negative here, in step with the letters above. The record keeps
    // letters and magnitudes apart, and signedEdges joins them again.
    reading.edges = {-33.25, -34.5, -0.75, 1.125};
    const QByteArray bytes =
        encodeMapIndexRecord(indexRecordOf(QStringLiteral("C:\\MAPS\\DETAIL1.des"), reading));

    // The fields add up to the record size: 36 for the path, 4 letters, three lines of 15, 15 zero
    // bytes, four doubles and 8 more zero bytes, or 36 + 4 + 45 + 15 + 32 + 8 = 140. A changed
    // offset would make databases already written unreadable.
    ASSERT_EQ(bytes.size(), 140);
    EXPECT_EQ(bytes.mid(0, 36), QByteArray("C:\\MAPS\\DETAIL1.des").leftJustified(36, ' '));
    // Letters and doubles both stand in the order top, bottom, left, right.
    EXPECT_EQ(bytes.mid(36, 4), "SSWE");
    EXPECT_EQ(bytes.mid(40, 15), "Amsterdam Utrec");
    EXPECT_EQ(bytes.mid(55, 15), "Bitmap \r\n      ");
    EXPECT_EQ(bytes.mid(70, 15), "KVL\r\n          ");
    EXPECT_EQ(bytes.mid(85, 15), QByteArray(15, '\0'));
    EXPECT_EQ(doubleAt(bytes, 100), 33.25) << "magnitudes, no signs";
    EXPECT_EQ(doubleAt(bytes, 108), 34.5);
    EXPECT_EQ(doubleAt(bytes, 116), 0.75);
    EXPECT_EQ(doubleAt(bytes, 124), 1.125);
    EXPECT_EQ(bytes.mid(132, 8), QByteArray(8, '\0'));

    const auto decoded = decodeMapIndexRecord(bytes.constData(), bytes.size());
    ASSERT_TRUE(decoded.has_value());
    // Encoding the decoded record has to give back each byte, so decoding may not lose the blanks
    // or the CR LF inside the text fields.
    EXPECT_EQ(encodeMapIndexRecord(*decoded), bytes);
    const MapEdges e = decoded->signedEdges();
    EXPECT_EQ(e.top, -33.25);
    EXPECT_EQ(e.bottom, -34.5);
    EXPECT_EQ(e.left, -0.75);
    EXPECT_EQ(e.right, 1.125);
    // signedEdgesAt works on the raw bytes of the record and has to agree with the edges of the
    // decoded one.
    const MapEdges fast = signedEdgesAt(bytes.constData());
    EXPECT_EQ(fast.top, e.top);
    EXPECT_EQ(fast.left, e.left);
    EXPECT_EQ(decoded->bitmapPath(), "C:\\MAPS\\DETAIL1.bmp");
    // One byte short of a record is refused as a whole; no fields are filled in from the part.
    EXPECT_FALSE(decodeMapIndexRecord(bytes.constData(), 139).has_value()) << "a part record";
}

TEST(BmpHeader, SizeFromTheFirstBytes)
{
    struct Row {
        QByteArray bytes;
        std::optional<QSize> size;
        const char* reason;
    };
    const QByteArray pal8 = testData("bmp/pal8.bmp");
    // The samples are cut to BmpHeaderBytes to show that the size is found without the rest of the
    // file.
    const Row rows[] = {
        {pal8.left(BmpHeaderBytes), QSize(127, 64), "the Windows header"},
        {testData("bmp/pal8os2.bmp").left(BmpHeaderBytes), QSize(127, 64), "the OS/2 header's 16-bit fields"},
        {testData("bmp/pal8topdown.bmp").left(BmpHeaderBytes), QSize(127, 64), "a negative height: top-down"},
        {testData("bmp/reallybig.bmp").left(BmpHeaderBytes), QSize(3000000, 2000000),
         "what the header claims; the bitmap is never decoded"},
        {pal8.left(BmpHeaderBytes - 1), std::nullopt, "too short for the height"},
        {"GIF89a" + QByteArray(30, '\0'), std::nullopt, "no bitmap"},
        {[&] {
             QByteArray b = pal8.left(BmpHeaderBytes);
             // The width of a Windows bitmap stands at offset 18, after the file header of 14
             // bytes and the 4 bytes that give the size of the info header.
             qToLittleEndian<qint32>(0, b.data() + 18);
             return b;
         }(),
         std::nullopt, "a zero width"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(bitmapSize(row.bytes), row.size) << row.reason;
}

TEST(MapDatabasePaths, DirectoryDatabaseAndCornerFileNames)
{
    EXPECT_EQ(mapDatabasePath(u'D'), "D:\\TRAKON\\Autoload.KVL");
    EXPECT_EQ(mapDirectoryOf(QStringLiteral("C:\\MAPS\\Holland.WAV")), "C:\\MAPS");
    // The ending counts in either case, but only at the very end of the name and with its dot,
    // which rules out d.des.bak and Des. Names that pass keep their spelling and order.
    EXPECT_EQ(mapDirectoryOf(QStringLiteral("Holland.bmp")), "") << "no backslash: no directory";
    EXPECT_EQ(cornerFileNames({"a.des", "b.dbm", "C.DES", "d.des.bak", "e.bmp", "Des"}),
              QStringList({"a.des", "C.DES"}));
}

TEST_F(MapDatabaseBuilding, ThreeValidAndOneInvalidFileGive420BytesInListingOrder)
{
    // Reference points off the corners, so the edges depend on the size used.
    put(QStringLiteral("b.des"),
        cornerFileText("Bee", "520000N0040000E, 0 , 200", "530000N0050000E, 100, 0"));
    putBitmap(QStringLiteral("b.bmp"), QSize(200, 400));
    put(QStringLiteral("A.des"), cornerFileText("Aa", "520000N0040000E, 0 , 480", "530000N0050000E, 640, 0"));
    putBitmap(QStringLiteral("A.bmp"), QSize(640, 480));
    put(QStringLiteral("C.des"), cornerFileText("Broken", "XX0000N0040000E, 0 , 1", "530000N0050000E, 1, 0"));
    put(QStringLiteral("D.DES"),
        cornerFileText("No bitmap", "520000N0040000E, 0 , 200", "530000N0050000E, 100, 0"));
    put(QStringLiteral("E.dbm"),
        cornerFileText("Not indexed", "100000N0100000E, 0 , 1", "110000N0110000E, 1, 0"));

    QStringList shown;
    // The size passed here is that of the current map. It is used where a corner file has no
    // bitmap, as with D.DES; the others are measured by their own.
    const MapDatabaseBuild build = buildMapDatabase(files, QStringLiteral("C:\\MAPS"), QSize(640, 480),
                                                    [&](const QString& path) { shown << path; });
    EXPECT_EQ(build.records.size(), 420);
    // C.des is counted and shown like the rest, but its first reference point cannot be read, so
    // three of the four files give 3 x 140 = 420 bytes. E.dbm has valid contents and the wrong
    // ending, so it is not counted at all.
    EXPECT_EQ(build.cornerFiles, 4);
    EXPECT_EQ(build.indexed, 3);
    // The listing ignores case: in plain byte order b.des would come after D.DES. The records
    // follow the same order, which the indexes below depend on.
    EXPECT_EQ(shown,
              QStringList({"C:\\MAPS\\A.des", "C:\\MAPS\\b.des", "C:\\MAPS\\C.des", "C:\\MAPS\\D.DES"}));

    const auto r = records(build.records);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].path.trimmed(), "C:\\MAPS\\A.des");
    EXPECT_EQ(r[0].line1, "Aa\r\n           ");
    EXPECT_NEAR(r[0].magnitudes.bottom, 52, Near);
    EXPECT_NEAR(r[0].magnitudes.right, 5, Near);

    EXPECT_EQ(r[1].path.trimmed(), "C:\\MAPS\\b.des");
    // The reference points of b.des span 100 columns and 200 rows for one degree each way. A
    // bitmap of 200 x 400 therefore reaches one degree further east, to 6, and one further south,
    // to 51.
    EXPECT_NEAR(r[1].magnitudes.top, 53, Near);
    EXPECT_NEAR(r[1].magnitudes.left, 4, Near);
    EXPECT_NEAR(r[1].magnitudes.right, 6, Near)
        << "its own bitmap is 200 wide: 100 more pixels of 1/100 degree";
    EXPECT_NEAR(r[1].magnitudes.bottom, 51, Near) << "and 400 high: 200 more rows of 1/200 degree";

    EXPECT_EQ(r[2].path.trimmed(), "C:\\MAPS\\D.DES");
    // D.DES has the same reference points but takes 640 x 480: the right edge is 5 + 5.4 = 10.4
    // and the bottom 52 - 1.4 = 50.6.
    EXPECT_NEAR(r[2].magnitudes.right, 5 + 540 / 100.0, Near) << "no bitmap: the current map's 640 x 480";
    EXPECT_NEAR(r[2].magnitudes.bottom, 52 - 280 / 200.0, Near);
    ASSERT_TRUE(build.last.has_value());
    EXPECT_EQ(build.last->title, "No bitmap");
}

TEST_F(MapDatabaseBuilding, EachRecordHoldsTheEdgesLaadReadsAndFilesWithoutAFrameAreSkipped)
{
    // Files as users have them: saved with LF or CR, a map whose inner
    // reference points extrapolate across the equator and the zero meridian,
    // and broken ones.
    struct Good {
        const char* name;
        QByteArray bytes;
    };
    const Good good[] = {
        {"crlf.des", cornerFileText("Crlf", "514800N0034800E, 0 , 480", "532000N0050480E, 640, 0")},
        {"lf.des",
         cornerFileText("Lf", "514800N0034800E, 0 , 480", "532000N0050480E, 640, 0").replace("\r\n", "\n")},
        {"cr.des",
         cornerFileText("Cr", "514800N0034800E, 0 , 480", "532000N0050480E, 640, 0").replace("\r\n", "\r")},
        {"equator.des", cornerFileText("Equator", "000100N0000100E, 400 , 100", "000200N0000200E, 640, 0")},
        {"south.des", cornerFileText("South", "000100S0000200W, 0 , 100", "000200N0000100E, 640, 0")},
    };
    for (const auto& g : good) {
        // Each good file gets a bitmap of 640 x 480, the size given to readCornerFile further
        // down; with any other size the extrapolated edges would not match.
        put(QString::fromLatin1(g.name), g.bytes);
        putBitmap(QString::fromLatin1(g.name).replace(u".des"_qs, u".bmp"_qs), QSize(640, 480));
    }
    put(u"empty.des"_qs, "");
    put(u"three.des"_qs, "Three\r\nBitmap \r\nKVL\r\n");
    put(u"minutes.des"_qs, cornerFileText("Minutes", "529999N0040000E, 0 , 480", "530000N0050000E, 640, 0"));
    put(u"pole.des"_qs, cornerFileText("Pole", "890000N0040000E, 0 , 2", "895900N0050000E, 640, 1"));

    // The current map's 100 x 100 differs from the bitmaps on purpose of the comparison: a record
    // computed with it would have other edges than those read for 640 x 480.
    const MapDatabaseBuild build = buildMapDatabase(files, u"C:\\MAPS"_qs, QSize(100, 100));
    EXPECT_EQ(build.cornerFiles, 9);
    EXPECT_EQ(build.indexed, 5);
    const auto r = records(build.records);
    ASSERT_EQ(r.size(), 5u);
    for (const auto& record : r) {
        const QString name = QString::fromLatin1(record.path.trimmed()).mid(8);
        SCOPED_TRACE(name.toStdString());
        const auto it = std::find_if(std::begin(good), std::end(good),
                                     [&](const Good& g) { return name == QLatin1String(g.name); });
        ASSERT_NE(it, std::end(good));
        // The same bytes go through the corner reader directly, with the size of the bitmap. Build
        // and reader have to agree on the signed edges, so the letters are checked along with the
        // magnitudes.
        const CornerReading laad = readCornerFile(it->bytes, 640, 480);
        ASSERT_TRUE(laad.complete);
        const MapEdges stored = record.signedEdges();
        EXPECT_DOUBLE_EQ(stored.top, laad.edges.top);
        EXPECT_DOUBLE_EQ(stored.bottom, laad.edges.bottom);
        EXPECT_DOUBLE_EQ(stored.left, laad.edges.left);
        EXPECT_DOUBLE_EQ(stored.right, laad.edges.right);
        EXPECT_TRUE(record.line1.contains("\r\n")) << "lines are kept with CR LF whatever the file used";
    }
    const auto equator = std::find_if(r.begin(), r.end(), [](const MapIndexRecord& record) {
        return record.path.startsWith("C:\\MAPS\\equator");
    });
    ASSERT_NE(equator, r.end());
    // The points are 1 minute at column 400, row 100, and 2 minutes at column 640, row 0. Going
    // down, 480 rows end at 1 - 380 / 100 = -2.8 minutes; going left, column 0 lies at 1 - 400 /
    // 240, about -0.67 minutes. Both change sign, while the top stays at 2 minutes north.
    EXPECT_EQ(equator->bottomLetter, 'S') << "extrapolated south of the equator";
    EXPECT_EQ(equator->leftLetter, 'W') << "and west of the zero meridian";
    EXPECT_EQ(equator->topLetter, 'N');

    // Skipped files are listed in name order with their fault, and with the five records they
    // account for all nine corner files.
    ASSERT_EQ(build.skipped.size(), 4u);
    EXPECT_EQ(build.skipped[0].path, "C:\\MAPS\\empty.des");
    EXPECT_EQ(build.skipped[0].fault->kind, CornerFault::Kind::MissingLine);
    EXPECT_EQ(build.skipped[1].path, "C:\\MAPS\\minutes.des");
    EXPECT_EQ(build.skipped[1].fault->kind, CornerFault::Kind::MinutesAbove59);
    EXPECT_EQ(build.skipped[1].fault->line, 4);
    EXPECT_EQ(build.skipped[2].path, "C:\\MAPS\\pole.des");
    // The two latitudes of pole.des, 89 degrees and 89 degrees 59 minutes, are one row apart. One
    // row further up, at row 0, the top edge would be 90 degrees 58 minutes, though both points
    // themselves are valid.
    EXPECT_EQ(build.skipped[2].fault->kind, CornerFault::Kind::BeyondTheGlobe);
    EXPECT_EQ(build.skipped[3].path, "C:\\MAPS\\three.des");
    // The file ends after three lines, so the fault is put at the line where the first reference
    // point is expected.
    EXPECT_EQ(build.skipped[3].fault->line, 4);
}

TEST_F(MapDatabaseBuilding, PathOver36CharactersIsCutAndItsBitmapNotFound)
{
    const QString folder = QStringLiteral("drive_c/MAPS/Kaarten van Nederland");
    ASSERT_TRUE(QDir(prefix.path()).mkpath(folder));
    QFile file(prefix.path() + u'/' + folder + QStringLiteral("/Utrecht.des"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cornerFileText("Utrecht", "520000N0050000E, 0 , 480", "521000N0051500E, 640, 0"));
    // The file object lives until the end of the test, so it has to be closed here; otherwise the
    // text could still be in its buffer when the build reads the directory.
    file.close();

    const MapDatabaseBuild build =
        buildMapDatabase(files, QStringLiteral("C:\\MAPS\\Kaarten van Nederland"), QSize(640, 480));
    const auto r = records(build.records);
    ASSERT_EQ(r.size(), 1u);
    // The directory with its last backslash takes 30 characters, which leaves 6 of the 36 for the
    // name: Utrech. The file itself was read under its full path, so the record exists and only
    // the stored path is short.
    EXPECT_EQ(r[0].path, "C:\\MAPS\\Kaarten van Nederland\\Utrech");
    // bitmapPath replaces the last three characters whatever they are. That turns des into bmp in
    // a whole path, but here it takes the ech of Utrech.
    EXPECT_EQ(r[0].bitmapPath(), "C:\\MAPS\\Kaarten van Nederland\\Utrbmp");
    EXPECT_FALSE(files.isFile(r[0].bitmapPath()));
}

TEST_F(MapDatabaseBuilding, TheBitmapIsFoundWhateverTheCaseOfItsName)
{
    // Reference points off the corners: the edges tell which size was read.
    const QByteArray corners = cornerFileText("Kaart", "520000N0040000E, 0 , 200", "530000N0050000E, 100, 0");
    // One degree is 100 columns, so the right edge gives the width away: 100 pixels end at 5, 200
    // at 6 and 640 at 10.4.
    put(QStringLiteral("upper.des"), corners);
    putBitmap(QStringLiteral("UPPER.BMP"), QSize(200, 400));
    put(QStringLiteral("twice.des"), corners);
    putBitmap(QStringLiteral("twice.Bmp"), QSize(640, 480));
    putBitmap(QStringLiteral("TWICE.bmp"), QSize(200, 400));
    put(QStringLiteral("none.des"), corners);

    // The current map's width of 100 is shared by none of the bitmaps, so a right edge of 5 can
    // only mean that no bitmap was found.
    const MapDatabaseBuild build = buildMapDatabase(files, QStringLiteral("C:\\MAPS"), QSize(100, 200));
    const auto r = records(build.records);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].path.trimmed(), "C:\\MAPS\\none.des");
    EXPECT_NEAR(r[0].magnitudes.right, 5, Near) << "no bitmap: the size of the current map";
    EXPECT_EQ(r[1].path.trimmed(), "C:\\MAPS\\twice.des");
    // Capitals sort before small letters, so TWICE.bmp with its 200 pixels comes before twice.Bmp,
    // whose 640 would give 10.4.
    EXPECT_NEAR(r[1].magnitudes.right, 6, Near) << "two spellings: the first in name order, TWICE.bmp";
    EXPECT_EQ(r[2].path.trimmed(), "C:\\MAPS\\upper.des");
    EXPECT_NEAR(r[2].magnitudes.right, 6, Near) << "UPPER.BMP is upper.bmp's bitmap: its own 200 pixels";
}

TEST_F(MapDatabaseBuilding, NoDirectoryOrNoCornerFilesGiveAnEmptyDatabase)
{
    put(QStringLiteral("Holland.dbm"),
        cornerFileText("H", "520000N0040000E, 0 , 480", "530000N0050000E, 640, 0"));
    // Three ways to have nothing to index: no directory name, a directory that holds only a .dbm
    // file, and one that does not exist. Each gives an empty result, not an error.
    for (const QString& directory : {QString(), QStringLiteral("C:\\MAPS"), QStringLiteral("C:\\NOWHERE")}) {
        const MapDatabaseBuild build = buildMapDatabase(files, directory, QSize(640, 480));
        EXPECT_TRUE(build.records.isEmpty()) << directory.toStdString();
        EXPECT_EQ(build.cornerFiles, 0) << directory.toStdString();
    }
}

TEST(MapSearch, FirstRecordThatHoldsThePositionStrictly)
{
    // Builds one encoded record from a path, the four letters in the order top, bottom, left,
    // right, and edges without sign. The search thus has to apply the letters itself: CAPE, with S
    // and 33 to 34.5, covers -34.5 to -33.
    const auto record = [](const char* name, const char* letters, MapEdges magnitudes) {
        MapIndexRecord r;
        r.path = name;
        r.topLetter = letters[0];
        r.bottomLetter = letters[1];
        r.leftLetter = letters[2];
        r.rightLetter = letters[3];
        r.magnitudes = magnitudes;
        return encodeMapIndexRecord(r);
    };
    // The order of the records matters. WIDE overlaps SOUTH and NORTH between 4.9 and 5 degrees
    // east and comes after both, so it is found only where neither of them holds the position.
    QByteArray database = record("C:\\M\\SOUTH.des", "NNEE", {53, 52, 4, 5}) +
                          record("C:\\M\\NORTH.des", "NNEE", {54, 53, 4, 5}) +
                          record("C:\\M\\WIDE.des", "NNEE", {54, 52, 4.9, 6}) +
                          record("C:\\M\\CAPE.des", "SSEE", {33, 34.5, 18, 19}) +
                          record("C:\\M\\WEST.des", "NNWE", {52, 51, 1, 1});
    // A search without a hit runs on to this rest, which is shorter than a record and must end it
    // without being taken for a map.
    database += QByteArray(60, 'x'); // a part record at the end

    struct Row {
        double latitude, longitude;
        const char* found; // nothing: no map
        const char* reason;
    };
    const Row rows[] = {
        {52.5, 4.5, "SOUTH", "inside the first map"},
        {53.5, 4.5, "NORTH", "inside the second map only"},
        {52.5, 5.5, "WIDE", "only the large third map holds it"},
        {53.0, 5.5, "WIDE", "on the border of the first two, inside the third"},
        {53.0, 4.5, nullptr, "on the border of the first two maps: neither"},
        {52.5, 4.95, "SOUTH", "two maps hold it: the first record wins"},
        {53.5, 4.95, "NORTH", "the same with the second record first"},
        {52.0, 4.5, nullptr, "exactly the bottom edge: no map"},
        {-33.5, 18.5, "CAPE", "southern edges are negative"},
        {33.5, 18.5, nullptr, "the same magnitude in the north is elsewhere"},
        {51.5, 0.0, "WEST", "a map across the zero meridian"},
        {60.0, 4.5, nullptr, "north of every map"},
    };
    for (const auto& row : rows) {
        // A new buffer for each row starts at the first record, wherever the search before it
        // stopped reading.
        QBuffer device(&database);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        // A position has to lie strictly between the edges. At 53.0, 4.5 it is on the top of SOUTH
        // and the bottom of NORTH and west of WIDE, so nothing is found; at 53.0, 5.5 WIDE holds
        // it, with 54 above and 52 below.
        const auto hit = findMapRecord(device, row.latitude, row.longitude);
        if (!row.found) {
            EXPECT_FALSE(hit.has_value()) << row.reason;
            continue;
        }
        ASSERT_TRUE(hit.has_value()) << row.reason;
        // The hit is identified by its bitmap path, which also shows that the blanks after a short
        // path are gone before the ending is replaced.
        EXPECT_EQ(hit->bitmapPath(), QStringLiteral("C:\\M\\%1.bmp").arg(QLatin1String(row.found)))
            << row.reason;
    }
}
