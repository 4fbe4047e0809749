#include "navigator/route/RouteLog.h"

#include "platform/DosFileSystem.h"

namespace route {

std::optional<QByteArray> RouteBuffer::take(const RouteRecord& current)
{
    ++count_;
    records_.resize(count_ + 1);
    records_[count_] = current;
    if (count_ < RouteBlockRecords - 1)
        return std::nullopt;
    count_ = 0;
    QByteArray block;
    block.reserve(RouteBlockRecords * RouteRecordSize);
    for (const RouteRecord& record : records_)
        block += encodeRouteRecord(record);
    return block;
}

std::optional<QString> takeRouteRecord(RouteBuffer& buffer, const RouteRecord& current,
                                       const platform::DosFileSystem& files, QChar installDrive)
{
    const std::optional<QByteArray> block = buffer.take(current);
    QString error;
    if (!block || files.appendWhole(installDrive + RouteLogPath, *block, &error))
        return std::nullopt;
    return error;
}

} // namespace route
