#pragma once
// What the programs read of the desktop: the screen size and the mouse
// pointer (position in screen pixels and buttons held). Under automation the
// pointer is the one the test moves (`pointer`, `mouse`).

#include <QPoint>
#include <QSize>
#include <Qt>

namespace platform {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual QSize screenSize() const = 0;
    virtual QPoint pointerPosition() const = 0;
    virtual Qt::MouseButtons pointerButtons() const = 0;
};

} // namespace platform
