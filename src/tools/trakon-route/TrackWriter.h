#pragma once
// What the points of a route log become: GPX, CSV or a summary. A writer
// gets the points in log order and writes as it goes through a buffer of
// bounded size, so memory does not grow with the log.

#include "TrackPoint.h"

#include <QIODevice>
#include <string>

namespace routetool {

class TrackWriter {
public:
    explicit TrackWriter(QIODevice& out) : out_(out) {}
    virtual ~TrackWriter() = default;

    virtual void begin() {}
    virtual void point(const TrackPoint& p) = 0;
    virtual void end() {}
    // Writes what is buffered; false (with the device's error) when the device failed.
    bool flush();

protected:
    // Text to the buffer; written out whenever it passes FlushBytes.
    void add(std::string_view text);
    void addNumber(double value, int decimals = -1); // -1: the shortest that reads back the same
    void addInteger(qint64 value);
    void addUtc(qint64 utc); // 2026-12-16T17:28:58Z

    std::string buffer_;

private:
    QIODevice& out_;
    bool failed_ = false;
};

// GPX 1.1: one track, one segment a run of points (TrackPoint.h). Each
// point has its time (UTC) and, as the TrackPointExtension v2 elements that
// GPX readers know, speed (metres a second, from the whole knots recorded)
// and course (whole degrees true).
class GpxWriter : public TrackWriter {
public:
    GpxWriter(QIODevice& out, QString name) : TrackWriter(out), name_(std::move(name)) {}
    void begin() override;
    void point(const TrackPoint& p) override;
    void end() override;

private:
    QString name_;
    int segment_ = -1; // of the open trkseg
};

// CSV, one line a point after a header line:
// block,time,latitude,longitude,speed_knots,course
class CsvWriter : public TrackWriter {
public:
    using TrackWriter::TrackWriter;
    void begin() override;
    void point(const TrackPoint& p) override;
};

// XML text with &, <, > and the quotes as entities.
QString xmlEscaped(const QString& text);

} // namespace routetool
