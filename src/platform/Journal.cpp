/*
 * Stamps each event with its time and type and queues it; taking the events empties the queue, so
 * each is handed out once.
 */
#include "platform/Journal.h"

namespace platform {

Journal::Journal()
{
    started_.start();
}

void Journal::record(const QString& type, QJsonObject fields)
{
    if (!recording_)
        return;
    fields.insert(QStringLiteral("t"), elapsedMs());
    fields.insert(QStringLiteral("type"), type);
    events_.push_back(std::move(fields));
    // One event came in, so dropping one restores the limit.
    if (events_.size() > Capacity)
        events_.pop_front();
}

QJsonArray Journal::take()
{
    QJsonArray out;
    for (auto& event : events_)
        out.append(event);
    events_.clear();
    return out;
}

qint64 Journal::elapsedMs() const
{
    return started_.elapsed();
}

} // namespace platform
