#pragma once
// The track points of a GPX file: the reference a track file's display is
// checked against. Header-only, for the window and whole-program tests.

#include <QFile>
#include <QString>
#include <QXmlStreamReader>
#include <vector>

#include <gtest/gtest.h>

// A point of the GPX rendering: decimal degrees and the UTC time of day.
struct GpxPoint {
    double latitude;
    double longitude;
    QString time; // "hh:mm:ss"
};

inline std::vector<GpxPoint> gpxPoints(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<GpxPoint> points;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"trkpt")
            points.push_back({xml.attributes().value(QStringLiteral("lat")).toDouble(),
                              xml.attributes().value(QStringLiteral("lon")).toDouble(), QString()});
        if (xml.isStartElement() && xml.name() == u"time" && !points.empty())
            points.back().time = xml.readElementText().mid(11, 8);
    }
    return points;
}
