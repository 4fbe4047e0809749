/*
 * Keeps timed events in a queue until take hands them all over as one JSON array and empties it.
 * An event carries either finished fields or a function that take calls to make them.
 */
#include "platform/automation/Journal.h"

namespace platform {

Journal::Journal()
{
    started_.start();
}

void Journal::record(const QString& type, QJsonObject fields)
{
    if (recording_)
        keep({elapsedMs(), type, std::move(fields), {}});
}

void Journal::recordLater(const QString& type, std::function<QJsonObject()> fields)
{
    if (recording_)
        keep({elapsedMs(), type, {}, std::move(fields)});
}

void Journal::keep(Event event)
{
    events_.push_back(std::move(event));
    if (events_.size() > Capacity)
        events_.pop_front();
}

QJsonArray Journal::take()
{
    QJsonArray out;
    for (Event& event : events_) {
        QJsonObject fields = event.later ? event.later() : std::move(event.fields);
        // Inserted after the caller's fields, so t and type replace entries of the same name.
        fields.insert(QStringLiteral("t"), event.t);
        fields.insert(QStringLiteral("type"), event.type);
        out.append(fields);
    }
    events_.clear();
    return out;
}

qint64 Journal::elapsedMs() const
{
    return started_.elapsed();
}

} // namespace platform
