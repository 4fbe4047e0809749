#pragma once
// The application's style for the main window's boxes and map scroll bars,
// with the drawings that repeat unchanged kept as pixmaps, per size, state
// and palette: the framed panel of a line edit, and a scroll bar's groove
// and arrow buttons. A read-out box whose text changes with every fix
// repaints its panel each time, a scroll bar of the moving map its groove,
// and the antialiased outlines and gradients of those cost more than the
// text or the handle drawn over them.

#include <QProxyStyle>

namespace shell {

class CachedStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

} // namespace shell
