#include "navigator/route/RouteJournal.h"

#include "navigator/route/RouteLog.h"
#include "platform/files/RegularFile.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace route {

namespace {

const QByteArray Magic = QByteArrayLiteral("KVJ1");
constexpr qsizetype HeaderSize = 16; // the mark, four zero bytes, the log's size
constexpr qint64 BlockBytes = qint64(RouteBlockRecords) * RouteRecordSize;

QByteArray header(qint64 logSize)
{
    QByteArray bytes = Magic + QByteArray(4, '\0');
    bytes.resize(HeaderSize);
    qToLittleEndian<qint64>(logSize, bytes.data() + 8);
    return bytes;
}

qint64 wholeRecords(qint64 bytes)
{
    return bytes - bytes % RouteRecordSize;
}

} // namespace

QString journalPathOf(const QString& logHostPath)
{
    const QFileInfo log(logHostPath);
    return log.dir().filePath(log.completeBaseName() + QStringLiteral(".KVJ"));
}

std::optional<JournalTakeIn> takeJournalIntoLog(const QString& logHostPath)
{
    const QString journalPath = journalPathOf(logHostPath);
    QFile journal(journalPath);
    if (!journal.exists() && !QFileInfo(journalPath).isSymLink())
        return std::nullopt;
    JournalTakeIn outcome;
    // A journal of ours is never a link: one there is left as it is.
    if (!platform::writableWithoutLink(journalPath, &outcome.error))
        return outcome;
    // A FIFO or a device in its place must not hold the start.
    if (!platform::openRegularFile(journal, &outcome.error))
        return outcome;
    // A block of records at most: a longer file is no journal of ours.
    const QByteArray bytes = journal.read(HeaderSize + BlockBytes + RouteRecordSize);
    journal.close();
    const qsizetype records =
        bytes.size() < HeaderSize || !bytes.startsWith(Magic)
            ? 0
            : std::min<qsizetype>((bytes.size() - HeaderSize) / RouteRecordSize, RouteBlockRecords - 1);
    if (records == 0) {
        // Begun but without a whole record: nothing to take in.
        QFile::remove(journalPath);
        return outcome;
    }
    const qint64 logSizeThen = qFromLittleEndian<qint64>(bytes.constData() + 8);
    QFile log(logHostPath);
    const qint64 logSize = log.exists() ? log.size() : 0;
    if (logSize >= logSizeThen + BlockBytes && logSizeThen >= 0) {
        // The block reached the log before the journal could be removed.
        QFile::remove(journalPath);
        return outcome;
    }
    // A block cut short by the crash goes; so does a part record. A log that
    // has become shorter than it was (replaced, emptied) keeps what it has.
    // Cut and appended as the log's own writer does: never through a link.
    const qint64 keep = logSizeThen >= 0 && logSize > logSizeThen ? logSizeThen : wholeRecords(logSize);
    QByteArray block(RouteRecordSize, '\0');
    block += bytes.mid(HeaderSize, records * RouteRecordSize);
    block.append((RouteBlockRecords - 1 - records) * RouteRecordSize, '\0');
    if (keep != logSize && !platform::cutFile(logHostPath, keep, &outcome.error))
        return outcome;
    if (!platform::openAppend(log, &outcome.error))
        return outcome;
    if (!platform::writeAll(log, block) || !platform::syncToDisk(log)) {
        outcome.error = log.errorString();
        log.close();
        QString ignored;
        platform::cutFile(logHostPath, keep, &ignored);
        return outcome;
    }
    log.close();
    QFile::remove(journalPath);
    outcome.records = int(records);
    return outcome;
}

RouteJournal::~RouteJournal()
{
    // The journal of a program that ends without finishing its block stays
    // for the next start; what it holds is on the disk.
    if (file_.isOpen())
        platform::syncToDisk(file_);
}

bool RouteJournal::begin(const QString& logHostPath, QString* error)
{
    if (const auto old = takeJournalIntoLog(logHostPath); old && !old->error.isEmpty()) {
        *error = old->error;
        return false;
    }
    const QString path = journalPathOf(logHostPath);
    // A link in the journal's place is refused, as every writer refuses one;
    // an old journal was taken in above, so what is there goes.
    if (!platform::writableWithoutLink(path, error))
        return false;
    QFile::remove(path);
    file_.setFileName(path);
    path_ = path;
    const qint64 logSize = wholeRecords(QFileInfo(logHostPath).size());
    if (!platform::openAppend(file_, error))
        return false;
    if (!platform::writeAll(file_, header(logSize))) {
        *error = file_.errorString();
        file_.close();
        QFile::remove(path_);
        return false;
    }
    lastSync_ = {};
    return true;
}

bool RouteJournal::add(const RouteRecord& record, const QString& logHostPath, Clock::time_point now,
                       QString* error)
{
    if (!file_.isOpen() && !begin(logHostPath, error))
        return false;
    return add(record, now, error);
}

bool RouteJournal::add(const RouteRecord& record, Clock::time_point now, QString* error)
{
    // Written at once: a killed program's records are the system's to keep.
    if (!platform::writeAll(file_, encodeRouteRecord(record))) {
        *error = file_.errorString();
        return false;
    }
    if (now - lastSync_ >= SyncInterval) {
        platform::syncToDisk(file_);
        lastSync_ = now;
    }
    return true;
}

void RouteJournal::finish()
{
    if (!file_.isOpen())
        return;
    file_.close();
    QFile::remove(path_);
}

} // namespace route
