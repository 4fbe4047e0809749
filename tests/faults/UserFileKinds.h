#pragma once
// The kinds of user file the programs write, for the fault tests: how to
// make one (a program of ours and its arguments), where it lies in an
// installation, and whether what is there now is a file the next program
// reads without a box.
#include "navigator/map/CornerFile.h"
#include "navigator/map/MapIndexRecord.h"
#include "navigator/route/RouteLog.h"
#include "navigator/route/RouteRecord.h"
#include "settings/SettingsRecord.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <functional>
#include <optional>
#include <ostream>

namespace faults {

inline const QString Writer = QStringLiteral(TRAKON_BIN_DIR "/tests/user_file_writer");
inline const QString Shim = QStringLiteral(TRAKON_BIN_DIR "/tests/libfault_shim.so");
inline const QString MapImport = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-mapimport");
inline const QString RouteExport = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-route");

struct FileKind {
    const char* name;
    const char* folder; // under the prefix: the folder whose writes count
    const char* file;   // under the prefix: the file written
    bool append;        // appended to, not replaced
    // The program and its arguments that write the file's variant.
    std::function<QStringList(const QString& prefix, int variant)> command;
    // The next reader takes these bytes without a box (nothing: no file).
    std::function<bool(const std::optional<QByteArray>&)> readable;
};

// The kind's name for a test's parameter.
inline void PrintTo(const FileKind& kind, std::ostream* out)
{
    *out << kind.name;
}

inline QStringList writer(const char* kind, const QString& prefix, int variant)
{
    return {Writer, QString::fromLatin1(kind), prefix, QString::number(variant)};
}

inline bool settingsReadable(const std::optional<QByteArray>& b)
{
    if (!b || b->size() != settings::SettingsRecordLength)
        return false;
    settings::SettingsRecord record(settings::Reader::Navigator);
    record.overlay(*b);
    return record.repair().isEmpty();
}

inline bool routeLogReadable(const std::optional<QByteArray>& b)
{
    // Every whole record is one the navigator wrote (a zero record or a
    // position in the north-east); a part record at the end is left out
    // by the readers and cut off by the next append.
    if (!b || b->size() < route::RouteRecordSize)
        return false;
    for (qsizetype at = 0; at + route::RouteRecordSize <= b->size(); at += route::RouteRecordSize) {
        const std::optional<route::RouteRecord> r =
            route::decodeRouteRecord(b->mid(at, route::RouteRecordSize));
        if (!r || !(*r == route::RouteRecord{} || (r->kind == 'M' && r->latitudeLetter == 'N')))
            return false;
    }
    return true;
}

inline bool sentenceReadable(const std::optional<QByteArray>& b)
{
    // The sentence file may be gone after a failed write; a file there is whole.
    if (!b)
        return true;
    return b->size() >= 44 && b->startsWith("RIFF") &&
           qFromLittleEndian<quint32>(b->constData() + 40) == quint32(b->size() - 44) &&
           qFromLittleEndian<quint32>(b->constData() + 4) == quint32(b->size() - 8);
}

inline std::vector<FileKind> fileKinds()
{
    return {
        {"settings", "drive_c/WINDOWS", "drive_c/WINDOWS/QUIMBLE.DLL", false,
         [](const QString& p, int v) { return writer("settings", p, v); }, settingsReadable},
        {"routelog", "drive_c/TRAKON", "drive_c/TRAKON/ROUTE1.KVL", true,
         [](const QString& p, int v) { return writer("routelog", p, v); }, routeLogReadable},
        {"mapdb", "drive_c/TRAKON", "drive_c/TRAKON/Autoload.KVL", false,
         [](const QString& p, int v) { return writer("mapdb", p, v); },
         [](const std::optional<QByteArray>& b) {
             return b && !b->isEmpty() && b->size() % map::MapIndexRecordSize == 0;
         }},
        {"corner", "drive_c/KAARTEN", "drive_c/KAARTEN/DETAIL2.des", false,
         [](const QString& p, int v) { return writer("corner", p, v); },
         [](const std::optional<QByteArray>& b) {
             return b && map::readCornerFile(*b, 1600, 1200).complete;
         }},
        {"sentence", "drive_c/TRAKON/SOUND", "drive_c/TRAKON/SOUND/Algem1.WAV", false,
         [](const QString& p, int v) { return writer("sentence", p, v); }, sentenceReadable},
        // The tools' files: a calibration imported beside its bitmap, and a
        // route log exported as GPX.
        {"mapimport", "maps", "maps/DETAIL2.des", false,
         [](const QString& p, int v) {
             return QStringList{MapImport, p + QStringLiteral("/maps/DETAIL2.map"), QStringLiteral("--force"),
                                QStringLiteral("--title"), QStringLiteral("Kaart %1").arg(v)};
         },
         [](const std::optional<QByteArray>& b) {
             return b && map::readCornerFile(*b, 1600, 1200).complete;
         }},
        {"export", "export", "export/drive.gpx", false,
         [](const QString& p, int v) {
             return QStringList{RouteExport,
                                p + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL"),
                                QStringLiteral("--utc-offset"),
                                QString::number(v % 12),
                                QStringLiteral("-o"),
                                p + QStringLiteral("/export/drive.gpx")};
         },
         [](const std::optional<QByteArray>& b) { return b && b->trimmed().endsWith("</gpx>"); }},
    };
}

// A fresh installation at prefix with what every kind needs: the folders,
// a route log for the export, a calibration and its bitmap for the import.
inline void prepareInstallation(const QString& prefix)
{
    for (const char* folder :
         {"drive_c/WINDOWS", "drive_c/TRAKON/SOUND", "drive_c/KAARTEN", "maps", "export"})
        QDir(prefix).mkpath(QString::fromLatin1(folder));
    const QString data = QStringLiteral(TRAKON_TEST_DATA);
    QFile::copy(data + QStringLiteral("/mapimport/DETAIL2.map"),
                prefix + QStringLiteral("/maps/DETAIL2.map"));
    // A bitmap header of 1600 x 1200 pixels is all the import reads.
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    qToLittleEndian<quint32>(40, bmp.data() + 14);
    qToLittleEndian<qint32>(1600, bmp.data() + 18);
    qToLittleEndian<qint32>(1200, bmp.data() + 22);
    QFile image(prefix + QStringLiteral("/maps/DETAIL2.bmp"));
    if (image.open(QIODevice::WriteOnly))
        image.write(bmp);
    image.close();
    // The export's route log, made by the navigator's own writer.
    QProcess log;
    log.start(Writer, {QStringLiteral("routelog"), prefix, QStringLiteral("7")});
    log.waitForFinished(30000);
}

// How a program of ours ended: its exit code (-1 when it crashed or did
// not end in time) and what it wrote, output and errors together.
struct Outcome {
    int exitCode = -1;
    QString output;
};

inline Outcome run(const QStringList& command,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                   int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    p.waitForFinished(timeoutMs);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

inline std::optional<QByteArray> contentOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The names in a folder, hidden ones too: a temporary file left behind shows.
inline QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace faults
