#pragma once
// What a gpsd sends a client that watches raw NMEA, turned into what the
// receiver itself would have sent on a serial line: its sentences, each
// ending in CR LF, in order. gpsd's own reports (JSON objects, one a line:
// VERSION, DEVICES, WATCH, ERROR, ...) are dropped. Pure: bytes in, text out.

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

// The request that makes gpsd pass the receiver's sentences on as they come.
inline constexpr char GpsdWatchRawNmea[] = "?WATCH={\"enable\":true,\"nmea\":true};\n";

class GpsdStream {
public:
    // The receiver's text in the bytes that arrived: every line completed by
    // them that is not one of gpsd's reports, with CR LF at its end. A line
    // not yet ended waits for the next bytes.
    QByteArray take(QByteArrayView bytes);

private:
    QByteArray partial_;
    bool overlong_ = false; // the rest of a line too long to hold is dropped
};

} // namespace platform
