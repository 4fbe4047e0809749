/*
 * Rebuilds a gps::FixReadouts from the event's nested JSON object; a missing or non-string value
 * becomes an empty string, without an error.
 */
#pragma once
// The read-outs the navigator's journal reports with each `fix` event.

#include "navigator/gps/FixReadouts.h"

#include <QJsonObject>
#include <QJsonValue>

inline gps::FixReadouts fixEventReadouts(const QJsonValue& fixEvent)
{
    const QJsonObject r = fixEvent.toObject().value(QStringLiteral("readouts")).toObject();
    const auto text = [&](const char* name) { return r.value(QLatin1String(name)).toString(); };
    // Filled by position, so this order must follow that of gps::FixReadouts.
    return {text("Tijds"),  text("Datum"), text("Latid"), text("Longi"), text("NSText"),
            text("EWText"), text("Speed"), text("Smode"), text("Koers"), text("Windr")};
}
