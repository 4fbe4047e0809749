// The receiver's bytes as the navigation loop takes them: chunks of the
// port's Latin-1 text into the receive buffer, each line read as an RMC
// sentence, a valid one decoded into a fix and turned into read-outs.
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "navigator/gps/FixReadouts.h"
#include "navigator/gps/ReceiveBuffer.h"
#include "navigator/gps/RmcDecoder.h"
#include "navigator/gps/RmcSentence.h"

namespace fuzz {

int receiverStream(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const gps::ReadoutSettings settings{int(in.byte() % 27) - 13, settings::SpeedUnit(in.byte() % 4)};
    // The chunk sizes come from a small generator seeded by the input, so
    // that the stream itself stays whole and a recorded log is a good seed.
    std::uint32_t cut = std::uint32_t(in.word()) * 2654435761u + 1;
    const QByteArray stream = in.rest();
    gps::ReceiveBuffer buffer;
    gps::FixReadouts shown;
    QString sent, received;
    for (qsizetype at = 0; at < stream.size();) {
        // From one byte to a few kB, as a port hands them out.
        cut = cut * 1664525u + 1013904223u;
        const qsizetype length = 1 + qsizetype((cut >> 8) % ((cut >> 28) < 2 ? 5000 : 64));
        const QString chunk = QString::fromLatin1(stream.mid(at, length));
        at += length;
        sent += chunk;
        for (const gps::ReceivedLine& line : buffer.take(chunk)) {
            received += line.text;
            require(line.dropped || line.text.endsWith(u"\r\n"), "a line handed out without its CR LF");
            if (line.dropped)
                continue;
            const gps::RmcSentence sentence = gps::readRmc(line.text);
            if (sentence.check != gps::RmcCheck::Valid)
                continue;
            const gps::Fix fix = gps::decodeRmc(sentence);
            if (fix.valid) {
                for (const auto& c : {fix.latitude, fix.longitude})
                    require(!c ||
                                (c->degrees >= 0 && c->degrees <= 180 && c->minutes >= 0 && c->minutes < 60),
                            "a coordinate outside the globe in a valid fix");
                require(!fix.speedTenths || *fix.speedTenths >= 0, "a negative speed in a valid fix");
                require(!fix.courseTenths || (*fix.courseTenths >= 0 && *fix.courseTenths <= 3600),
                        "a course outside 0-360 in a valid fix");
            }
            require(!fix.date || fix.date->isValid(), "an invalid date in a fix");
            shown = gps::readoutsOf(fix, settings, shown);
            require(shown.Koers.isEmpty() || shown.Koers.size() == 3,
                    "a course read-out not of three digits");
        }
        require(buffer.pending().size() <= gps::MaxPendingCharacters + 1,
                "the receive buffer grew past its limit");
    }
    require(received + buffer.pending() == sent, "the receive buffer lost or added characters");
    return 0;
}

} // namespace fuzz
