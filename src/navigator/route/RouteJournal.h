#pragma once
// The unfinished block of the route log, kept safe beside it. The log
// itself only ever grows by whole blocks of 502 records (what the play-back
// and other readers rely on); the records of the block still being
// collected are appended one by one to the journal, ROUTE1.KVJ beside
// ROUTE1.KVL, each written at once and the file synced to the disk every
// SyncInterval. A program that is killed, crashes or loses its power leaves
// the journal behind, and the next start, the next block and trakon-route
// take it into the log as the block a clean stop would have written.
//
// The journal on disk: "KVJ1", four zero bytes, the log's size in bytes
// when the block began (int64, little-endian), then the block's records of
// 56 bytes each. A record cut short by a crash is no record.

#include "navigator/route/RouteRecord.h"

#include <QFile>
#include <QString>
#include <chrono>
#include <optional>

namespace route {

// ROUTE1.KVL's journal: the same name with the extension KVJ.
QString journalPathOf(const QString& logHostPath);

// What taking a journal in came to.
struct JournalTakeIn {
    int records = 0; // records of the unfinished block now in the log
    QString error;   // why the log could not take them; the journal then stays
};

// Takes the journal of the log at logHostPath into it, if there is one: its
// records as a whole block at the log's end, unless that block is in the
// log already (the program ended between the two writes); a block cut
// short there is cut off first. The journal is removed once its records are
// safe. Nothing when there was no journal.
std::optional<JournalTakeIn> takeJournalIntoLog(const QString& logHostPath);

class RouteJournal {
public:
    using Clock = std::chrono::steady_clock;
    // How often the journal is synced to the disk: at most this much of a
    // drive is lost to a power cut.
    static constexpr std::chrono::milliseconds SyncInterval{2000};

    RouteJournal() = default;
    RouteJournal(const RouteJournal&) = delete;
    RouteJournal& operator=(const RouteJournal&) = delete;
    ~RouteJournal();

    // A record of the unfinished block of the log at logHostPath, at `now`.
    // The block's first record starts the journal (an old one left by a
    // crash is taken in first). False, with the reason, when the journal
    // cannot be written; the record is still in the block in memory.
    bool add(const RouteRecord& record, const QString& logHostPath, Clock::time_point now, QString* error);
    // The next record of a block whose journal has begun (started()): the
    // log's host name, which a caller may have to look up folder by
    // folder, is not needed again until the next block.
    bool add(const RouteRecord& record, Clock::time_point now, QString* error);
    bool started() const { return file_.isOpen(); }
    // The block went to the log (or to memory, when the log could not take
    // it): the journal is removed.
    void finish();

private:
    bool begin(const QString& logHostPath, QString* error);

    QFile file_; // opened by its descriptor; removed by path_
    QString path_;
    Clock::time_point lastSync_{};
};

} // namespace route
