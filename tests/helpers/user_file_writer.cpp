// Writes one file of user data the way the programs write it, into the
// installation at PREFIX, for the write-fault and kill tests:
//
//   user_file_writer KIND PREFIX VARIANT [LOOP]
//
// KIND: settings (the settings record's save), routelog (one block of the
// route log appended at the end of a drive), mapdb (the map database built
// from the corner files of C:\KAARTEN), corner (a calibration's corner
// file), sentence (the spoken sentence file). VARIANT (a number) changes the
// content, so that the old and the new file differ. With LOOP the write is
// repeated without end, variant after variant, for a kill at a random
// moment; "ready" is printed before the first write.
//
// Prints nothing and exits 0 when the write succeeded; prints the program's
// message and exits 1 when it failed.
//
//   user_file_writer drive PREFIX RUN
//
// A drive as navigation records it, until it is killed: 495 fixes at once
// (a block almost full), then ten a second, each printed ("fix N") once the
// route log's writer has taken it. Record N of drive RUN has the time
// RUN x 100000 + N.
#include "navigator/map/CornerFile.h"
#include "navigator/map/MapDatabase.h"
#include "navigator/route/RouteLog.h"
#include "navigator/voice/SentenceFile.h"
#include "platform/files/DosFileSystem.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <cstdio>

namespace {

constexpr QChar Drive = u'C';

bool writeSettings(const platform::DosFileSystem& files, int variant, QString* error)
{
    settings::SettingsRecord record(settings::Reader::SettingsProgram);
    // As the settings program loads it: the port fields brought to valid values.
    settings::loadSettingsRecord(files, Drive, record);
    record.repair();
    record.setField(51, 2, settings::twoDigitText(variant % 100));      // CrossSize
    record.setField(36, 2, settings::leftAlignedText(variant % 10, 2)); // GmtOffset
    return settings::saveSettingsRecord(files, Drive, record, error);
}

bool appendRouteBlock(const platform::DosFileSystem& files, int variant, QString* error)
{
    route::RouteBuffer buffer;
    for (int k = 0; k < 100; ++k) {
        route::RouteRecord r;
        r.kind = 'M';
        r.time = 1e9 + variant * 1000 + k;
        r.latitudeLetter = 'N';
        r.latitude = 52 + k * 1e-4;
        r.longitudeLetter = 'E';
        r.longitude = 5 + variant * 1e-3;
        r.speedKnots = variant % 120;
        r.speedUnit = '1';
        if (auto full = route::takeRouteRecord(buffer, r, files, Drive); full && !full->error.isEmpty()) {
            *error = full->error;
            return false;
        }
    }
    const std::optional<route::RouteAppend> end = route::endRouteBlock(buffer, files, Drive);
    *error = end ? end->error : QString();
    return error->isEmpty();
}

bool buildMapDatabase(const platform::DosFileSystem& files, int variant, QString* error)
{
    // Two map folders, made once: an odd variant indexes the first, an even
    // one the second, so that the database changes and nothing else is written.
    const QString folders[] = {QStringLiteral("C:\\KAARTEN\\EEN"), QStringLiteral("C:\\KAARTEN\\TWEE")};
    for (int k = 0; k < 2; ++k) {
        const QString corner = folders[k] + QStringLiteral("\\KAART.des");
        if (files.isFile(corner))
            continue;
        QDir().mkpath(*files.toHost(folders[k]));
        const map::CornerFileContent content{
            QStringLiteral("Kaart %1").arg(k), {52.5 + k, 52.0 + k, 5.0, 6.0}, u'N', u'E', 640, 480};
        if (!files.writeWhole(corner, *map::writeCornerFile(content), error))
            return false;
    }
    const map::MapDatabaseBuild build = map::buildMapDatabase(files, folders[variant % 2 == 0], {640, 480});
    return files.writeWhole(map::mapDatabasePath(Drive), build.records, error);
}

bool writeCorner(const platform::DosFileSystem& files, int variant, QString* error)
{
    const map::CornerFileContent corner{QStringLiteral("Amersfoort"),
                                        {52.4 + variant % 50 * 0.001, 52.08, 5.3, 6.0},
                                        u'N',
                                        u'E',
                                        1600 + variant % 10,
                                        1200};
    return files.writeWhole(QStringLiteral("C:\\KAARTEN\\DETAIL2.des"), *map::writeCornerFile(corner), error);
}

bool writeSentence(const platform::DosFileSystem& files, int variant, QString* error)
{
    const QByteArray clips[] = {QByteArray(2000 + variant % 100 * 10, char(0x80 + variant % 64)),
                                QByteArray(500, char(0x70))};
    return files.replaceScratch(QStringLiteral("C:\\TRAKON\\SOUND\\") + voice::SentenceFileName,
                                voice::sentenceFile(clips), error);
}

[[noreturn]] void drive(const platform::DosFileSystem& files, int run)
{
    constexpr int AtOnce = 495;
    constexpr unsigned long TenthOfASecond = 100000; // microseconds
    route::RouteBuffer buffer;
    for (int n = 0;; ++n) {
        route::RouteRecord r;
        r.kind = 'M';
        r.time = run * 100000.0 + n;
        r.latitudeLetter = 'N';
        r.latitude = 52 + n * 1e-5;
        r.longitudeLetter = 'E';
        r.longitude = 5;
        r.speedUnit = '1';
        route::takeRouteRecord(buffer, r, files, Drive);
        if (n >= AtOnce) {
            std::printf("fix %d\n", n);
            std::fflush(stdout);
            QThread::usleep(TenthOfASecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: user_file_writer KIND PREFIX VARIANT [LOOP]\n");
        return 2;
    }
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const platform::DosFileSystem files(QString::fromLocal8Bit(argv[2]));
    int variant = std::atoi(argv[3]);
    const bool loop = argc > 4;
    if (kind == u"drive")
        drive(files, variant);
    const auto write = [&](QString* error) {
        if (kind == u"settings")
            return writeSettings(files, variant, error);
        if (kind == u"routelog")
            return appendRouteBlock(files, variant, error);
        if (kind == u"mapdb")
            return buildMapDatabase(files, variant, error);
        if (kind == u"corner")
            return writeCorner(files, variant, error);
        if (kind == u"sentence")
            return writeSentence(files, variant, error);
        *error = QStringLiteral("unknown kind ") + kind;
        return false;
    };
    if (loop) {
        std::printf("ready\n");
        std::fflush(stdout);
    }
    do {
        QString error;
        if (!write(&error)) {
            std::printf("%s\n", qPrintable(error.isEmpty() ? QStringLiteral("failed") : error));
            return 1;
        }
        ++variant;
    } while (loop);
    return 0;
}
