/*
 * Works out when bytes are due from times passed in, without reading a clock. PacedLine pulls the
 * fixes that have come due from its source into pending_, and carry() hands out as many bytes as
 * the baud rate allows since lineFree_. UnpacedFeed holds one fix at a time and moves on once
 * taken() has been told of its last byte. Both count time from the start given to the constructor,
 * so later calls need the same clock.
 */
#include "Pacing.h"

#include <algorithm>

namespace gpssim {

double routeStep(double fixesPerSecond, double speedup)
{
    return speedup / fixesPerSecond;
}

PacedLine::PacedLine(FixSource& source, double fixesPerSecond, double baud, DriveLimits limits, double start)
    : source_(source), bytesPerSecond_(baud / BitsPerCharacter), period_(1.0 / fixesPerSecond),
      limits_(limits), start_(start), lineFree_(start)
{
}

void PacedLine::queueDue(double now)
{
    while (more_ && now >= start_ + double(next_) * period_) {
        if (limits_.fixes && next_ >= *limits_.fixes) {
            more_ = false;
            break;
        }
        const auto bytes = source_.fix(next_);
        if (!bytes) {
            more_ = false;
            break;
        }
        // Counted before the queue is checked, so a fix left out still uses up its number: later
        // fixes stay on schedule, and it counts towards the fix limit.
        ++next_;
        if (pending_.size() > bytesPerSecond_) {
            ++leftOut_;
            continue;
        }
        // An idle line starts carrying the fix when it comes due.
        if (pending_.isEmpty())
            lineFree_ = std::max(lineFree_, now);
        pending_ += *bytes;
    }
}

std::optional<QByteArray> PacedLine::carry(double now)
{
    if (limits_.seconds && now - start_ >= *limits_.seconds)
        return std::nullopt;
    queueDue(now);
    if (!more_ && pending_.isEmpty())
        return std::nullopt;
    const qsizetype due =
        std::min<qsizetype>(pending_.size(), qsizetype((now - lineFree_) * bytesPerSecond_));
    if (due <= 0)
        return QByteArray();
    const QByteArray out = pending_.left(due);
    pending_.remove(0, due);
    // Moves on by the bytes handed out, not to now, so that part of a byte's time is kept: at 480
    // bytes a second, 10 ms allow 4.8 bytes, so 4 go out and about 1.67 ms remain for the next
    // call.
    lineFree_ += double(due) / bytesPerSecond_;
    return out;
}

double PacedLine::nextAt(double now) const
{
    double wake = more_ ? start_ + double(next_) * period_ : now + 0.1;
    if (!pending_.isEmpty())
        wake = std::min(wake, lineFree_ + 1.0 / bytesPerSecond_);
    if (limits_.seconds)
        wake = std::min(wake, start_ + *limits_.seconds);
    return wake;
}

UnpacedFeed::UnpacedFeed(FixSource& source, DriveLimits limits, double start)
    : source_(source), limits_(limits), start_(start)
{
    load();
}

void UnpacedFeed::load()
{
    offset_ = 0;
    // A fix without bytes has nothing to wait for.
    for (;;) {
        // The limit is tested first, so the source is not asked for a fix beyond it.
        current_ = limits_.fixes && k_ >= *limits_.fixes ? std::nullopt : source_.fix(k_);
        if (!current_ || !current_->isEmpty())
            return;
        ++k_;
    }
}

QByteArrayView UnpacedFeed::pending() const
{
    return current_ ? QByteArrayView(*current_).sliced(offset_) : QByteArrayView();
}

void UnpacedFeed::taken(qsizetype n)
{
    if (!current_)
        return;
    offset_ = std::min(offset_ + n, current_->size());
    if (offset_ < current_->size())
        return;
    ++k_;
    load();
}

bool UnpacedFeed::timeUp(double now) const
{
    return limits_.seconds && now - start_ >= *limits_.seconds;
}

} // namespace gpssim
