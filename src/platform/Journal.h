#pragma once
// The journal of what a person would notice (prompts, boxes, the status line,
// the serial port ...), read by the automation port's `events` command.
// Every event carries `t`, milliseconds since the program started
// (monotonic), and `type`.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <deque>

namespace platform {

class Journal {
public:
    // Oldest events are dropped beyond this many untaken ones, so a program
    // that nobody reads from keeps bounded memory.
    static constexpr std::size_t Capacity = 100000;

    Journal();

    void record(const QString& type, QJsonObject fields = {});
    // From now on, record keeps nothing: for a program without a reader.
    void stopRecording() { recording_ = false; }
    // The events since the last take, oldest first.
    QJsonArray take();
    qint64 elapsedMs() const;

private:
    QElapsedTimer started_;
    std::deque<QJsonObject> events_;
    bool recording_ = true;
};

} // namespace platform
