#pragma once
// The journal of what a person would notice (prompts, boxes, the status line,
// the serial port ...), read by the automation port's `events` command.
// Every event carries `t`, milliseconds since the program started
// (monotonic), and `type`.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <deque>
#include <functional>

namespace platform {

class Journal {
public:
    // Oldest events are dropped beyond this many untaken ones, so a program
    // that nobody reads from keeps bounded memory.
    static constexpr std::size_t Capacity = 100000;

    Journal();

    void record(const QString& type, QJsonObject fields = {});
    // The same, with the fields made only when the event is taken: for an
    // event of every fix, whose JSON would cost the fix more than the rest
    // of its bookkeeping. fields must hold copies of what it reads.
    void recordLater(const QString& type, std::function<QJsonObject()> fields);
    // From now on, record keeps nothing: for a program without a reader.
    void stopRecording() { recording_ = false; }
    // The events since the last take, oldest first.
    QJsonArray take();
    qint64 elapsedMs() const;

private:
    struct Event {
        qint64 t;
        QString type;
        QJsonObject fields;
        std::function<QJsonObject()> later; // when set, makes fields
    };
    void keep(Event event);

    QElapsedTimer started_;
    std::deque<Event> events_;
    bool recording_ = true;
};

} // namespace platform
