/*
 * Reads GPX bytes as a stream of XML tokens, collects the track and route points, and converts a
 * point for the read-outs. readGpx calls readSome until it returns false and then takes result; a
 * caller working in steps makes the same calls. Between steps the reader keeps the points so far,
 * whether it is inside a point, and the first fault, which ends the reading and takes the place of
 * the points in the result.
 */
#include "navigator/route/GpxTrack.h"

#include "text/TextRules.h"

#include <QXmlStreamReader>

#include <cmath>

namespace route {

namespace {

constexpr int SecondsAnHour = 3600;

bool isPointElement(QStringView name)
{
    return name == u"trkpt" || name == u"rtept";
}

std::optional<double> degreesOf(const QXmlStreamAttributes& attributes, QLatin1String name, double limit)
{
    bool ok = false;
    const double value = attributes.value(name).toDouble(&ok);
    // A missing attribute fails the conversion. NaN needs the finite test, as it would pass the
    // comparison with limit; limit itself is allowed.
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

bool isGpxFileName(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".gpx"), Qt::CaseInsensitive);
}

GpxReader::GpxReader(const QByteArray& bytes) : xml_(bytes), size_(bytes.size()) {}

GpxReader::~GpxReader() = default;

double GpxReader::fraction() const
{
    // Empty input counts as fully read, which also avoids dividing by zero.
    return size_ > 0 ? double(xml_.characterOffset()) / double(size_) : 1.0;
}

bool GpxReader::readSome(int tokens)
{
    if (fault_)
        return false;
    const auto fault = [&](const QString& reason) {
        fault_ = GpxFault{xml_.lineNumber(), reason};
        return false;
    };
    for (int n = 0; n < tokens && !xml_.atEnd(); ++n) {
        xml_.readNext();
        if (xml_.isStartElement()) {
            const QStringView name = xml_.name();
            if (!rootSeen_) {
                rootSeen_ = true;
                if (name != u"gpx")
                    return fault(QStringLiteral("the file is not GPX: its first element is <%1>, not <gpx>")
                                     .arg(xml_.qualifiedName()));
            } else if (isPointElement(name)) {
                const auto latitude = degreesOf(xml_.attributes(), QLatin1String("lat"), 90);
                const auto longitude = degreesOf(xml_.attributes(), QLatin1String("lon"), 180);
                if (!latitude || !longitude)
                    return fault(
                        QStringLiteral("<%1> needs lat from -90 to 90 and lon from -180 to 180").arg(name));
                points_.push_back({*latitude, *longitude, std::nullopt});
                // Until the point's end tag a time belongs to the last point; one elsewhere, as in
                // the metadata, is passed over.
                inPoint_ = true;
            } else if (inPoint_ && name == u"time") {
                // Reads on to the closing tag within one turn of the loop, so a step can take more
                // than tokens. A child element in the time is an XML error.
                const QString text = xml_.readElementText().trimmed();
                if (xml_.hasError())
                    break;
                QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
                if (!time.isValid())
                    return fault(QStringLiteral("\"%1\" is not a time (2024-05-01T12:34:56Z)").arg(text));
                // GPX times are UTC; one written without its zone is too.
                if (time.timeSpec() == Qt::LocalTime)
                    time.setTimeSpec(Qt::UTC);
                points_.back().time = time.toUTC();
            }
        } else if (xml_.isEndElement() && isPointElement(xml_.name())) {
            inPoint_ = false;
        }
        if (xml_.hasError())
            break;
    }
    // Only the allowance of tokens ran out: the next call goes on from here.
    if (!xml_.atEnd() && !xml_.hasError())
        return true;
    // Tested before the XML error, so that empty input gets this reason and not the parser's.
    if (!rootSeen_)
        fault_ = GpxFault{xml_.lineNumber(), QStringLiteral("the file holds no XML")};
    else if (xml_.hasError())
        fault(xml_.errorString());
    return false;
}

std::variant<std::vector<GpxPoint>, GpxFault> GpxReader::result()
{
    if (fault_)
        return *fault_;
    // Moves the points out of the reader, so they can be fetched only once.
    return std::move(points_);
}

std::variant<std::vector<GpxPoint>, GpxFault> readGpx(const QByteArray& bytes)
{
    GpxReader reader(bytes);
    while (reader.readSome(GpxReader::TokensAStep)) {
    }
    return reader.result();
}

TrackPoint gpxTrackPoint(const GpxPoint& point, int gmtOffset)
{
    TrackPoint p;
    if (point.time) {
        // The date moves with the hour: 23:30 UTC with an offset of 2 becomes 01:30 on the next
        // day.
        const QDateTime local = point.time->addSecs(qint64(gmtOffset) * SecondsAnHour);
        const QTime t = local.time();
        const QDate d = local.date();
        p.Tijds = twoDigits(t.hour()) + u':' + twoDigits(t.minute()) + u':' + twoDigits(t.second());
        p.Datum = twoDigits(d.day()) + u'-' + twoDigits(d.month()) + u'-' + QString::number(d.year());
    }
    p.Latid = text::formatNumber(std::abs(point.latitude));
    p.Longi = text::formatNumber(std::abs(point.longitude));
    // Zero degrees counts as north, and below as east.
    p.NSText = point.latitude < 0 ? QStringLiteral("S") : QStringLiteral("N");
    p.EWText = point.longitude < 0 ? QStringLiteral("W") : QStringLiteral("E");
    p.latitude = std::abs(point.latitude);
    p.longitude = std::abs(point.longitude);
    p.timeOfDay = timeOfDay(p.Tijds);
    return p;
}

} // namespace route
