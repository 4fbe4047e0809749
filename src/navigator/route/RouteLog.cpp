#include "navigator/route/RouteLog.h"

#include "platform/files/DosFileSystem.h"

namespace route {

namespace {

// A log that ends inside a record (the program killed, or the power lost,
// while it appended) is cut back to its whole records before the next
// block, so that every record after it still lies at 56 x n.
void cutToWholeRecords(const platform::DosFileSystem& files, const QString& dosPath)
{
    const std::optional<qint64> size = files.fileSize(dosPath);
    if (!size || *size % RouteRecordSize == 0)
        return;
    files.cutBack(dosPath, *size - *size % RouteRecordSize);
}

} // namespace

std::optional<QByteArray> RouteBuffer::take(const RouteRecord& current)
{
    ++count_;
    records_.resize(count_ + 1);
    records_[count_] = current;
    if (count_ < RouteBlockRecords - 1)
        return std::nullopt;
    return closeBlock();
}

std::optional<QByteArray> RouteBuffer::closeBlock()
{
    if (count_ == 0)
        return std::nullopt;
    QByteArray block = blockBytes();
    count_ = 0;
    return block;
}

QByteArray RouteBuffer::blockBytes() const
{
    QByteArray block;
    block.reserve(RouteBlockRecords * RouteRecordSize);
    for (int n = 0; n <= count_; ++n)
        block += encodeRouteRecord(records_[n]);
    // The filler of an unfinished block reads as the zero record, which the
    // play-back skips.
    block.append((RouteBlockRecords - 1 - count_) * RouteRecordSize, '\0');
    return block;
}

RouteAppend RouteBuffer::append(std::optional<QByteArray> block, const platform::DosFileSystem& files,
                                const QString& dosPath)
{
    RouteAppend outcome;
    outcome.hadWaiting = !unsaved_.empty();
    if (block)
        unsaved_.push_back(std::move(*block));
    if (!unsaved_.empty())
        cutToWholeRecords(files, dosPath);
    // In the order taken, so that times rise through the log; the first that
    // fails keeps itself and every later one.
    while (!unsaved_.empty()) {
        if (!files.appendWhole(dosPath, unsaved_.front(), &outcome.error))
            break;
        unsaved_.pop_front();
        ++outcome.written;
    }
    while (int(unsaved_.size()) > UnsavedBlockLimit) {
        unsaved_.pop_front();
        ++outcome.dropped;
    }
    outcome.waiting = waiting();
    if (!outcome.error.isEmpty() && !failureTold_) {
        failureTold_ = true;
        outcome.firstFailure = true;
    }
    return outcome;
}

std::optional<RouteAppend> takeRouteRecord(RouteBuffer& buffer, const RouteRecord& current,
                                           const platform::DosFileSystem& files, QChar installDrive)
{
    const QString dosPath = installDrive + RouteLogPath;
    std::optional<QByteArray> block = buffer.take(current);
    if (!block) {
        // Without a journal the record still waits in memory, as it always did.
        // The log's host name is looked up when its journal begins, once a
        // block: naming a DOS path reads the folders on the way.
        QString error;
        RouteJournal& journal = buffer.journal();
        if (journal.started())
            journal.add(current, RouteJournal::Clock::now(), &error);
        else if (const auto host = files.toHost(dosPath))
            journal.add(current, *host, RouteJournal::Clock::now(), &error);
        return std::nullopt;
    }
    RouteAppend outcome = buffer.append(std::move(block), files, dosPath);
    buffer.journal().finish();
    return outcome;
}

std::optional<RouteAppend> endRouteBlock(RouteBuffer& buffer, const platform::DosFileSystem& files,
                                         QChar installDrive)
{
    std::optional<QByteArray> block = buffer.closeBlock();
    if (!block && buffer.waiting() == 0)
        return std::nullopt;
    RouteAppend outcome = buffer.append(std::move(block), files, installDrive + RouteLogPath);
    buffer.journal().finish();
    return outcome;
}

} // namespace route
