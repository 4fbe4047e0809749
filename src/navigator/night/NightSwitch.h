#pragma once
// Day or night colours: they follow the sun at the vehicle's position, and
// a key switches them by hand, which holds until the sun next rises or sets
// there.

#include <QDateTime>
#include <optional>

namespace night {

class NightSwitch {
public:
    bool night() const { return night_; }
    // The sun at the place now (a moment of local time or UTC alike; decimal degrees,
    // north and east positive). True when the colours change.
    bool follow(const QDateTime& moment, double latitude, double longitude);
    // By hand: the other colours.
    void toggle() { night_ = !night_; }

private:
    bool night_ = false;
    std::optional<bool> sunDown_; // what the sun said last
};

} // namespace night
