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

std::variant<std::vector<GpxPoint>, GpxFault> readGpx(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes); // shares the bytes, no copy
    std::vector<GpxPoint> points;
    const auto fault = [&](const QString& reason) { return GpxFault{xml.lineNumber(), reason}; };
    bool inPoint = false;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (!rootSeen) {
                rootSeen = true;
                if (name != u"gpx")
                    return fault(QStringLiteral("the file is not GPX: its first element is <%1>, not <gpx>")
                                     .arg(xml.qualifiedName()));
            } else if (isPointElement(name)) {
                const auto latitude = degreesOf(xml.attributes(), QLatin1String("lat"), 90);
                const auto longitude = degreesOf(xml.attributes(), QLatin1String("lon"), 180);
                if (!latitude || !longitude)
                    return fault(
                        QStringLiteral("<%1> needs lat from -90 to 90 and lon from -180 to 180").arg(name));
                points.push_back({*latitude, *longitude, std::nullopt});
                inPoint = true;
            } else if (inPoint && name == u"time") {
                const QString text = xml.readElementText().trimmed();
                if (xml.hasError())
                    break;
                QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
                if (!time.isValid())
                    return fault(QStringLiteral("\"%1\" is not a time (2024-05-01T12:34:56Z)").arg(text));
                // GPX times are UTC; one written without its zone is too.
                if (time.timeSpec() == Qt::LocalTime)
                    time.setTimeSpec(Qt::UTC);
                points.back().time = time.toUTC();
            }
        } else if (xml.isEndElement() && isPointElement(xml.name())) {
            inPoint = false;
        }
    }
    if (!rootSeen)
        return GpxFault{xml.lineNumber(), QStringLiteral("the file holds no XML")};
    if (xml.hasError())
        return fault(xml.errorString());
    return points;
}

TrackPoint gpxTrackPoint(const GpxPoint& point, int gmtOffset)
{
    TrackPoint p;
    if (point.time) {
        const QDateTime local = point.time->addSecs(qint64(gmtOffset) * SecondsAnHour);
        const QTime t = local.time();
        const QDate d = local.date();
        p.Tijds = twoDigits(t.hour()) + u':' + twoDigits(t.minute()) + u':' + twoDigits(t.second());
        p.Datum = twoDigits(d.day()) + u'-' + twoDigits(d.month()) + u'-' + QString::number(d.year());
    }
    p.Latid = text::formatNumber(std::abs(point.latitude));
    p.Longi = text::formatNumber(std::abs(point.longitude));
    p.NSText = point.latitude < 0 ? QStringLiteral("S") : QStringLiteral("N");
    p.EWText = point.longitude < 0 ? QStringLiteral("W") : QStringLiteral("E");
    p.latitude = std::abs(point.latitude);
    p.longitude = std::abs(point.longitude);
    p.timeOfDay = timeOfDay(p.Tijds);
    return p;
}

} // namespace route
