#pragma once
// The application's style for the read-out boxes, with the framed panel of
// a line edit drawn once per size, state and palette and kept as a pixmap:
// a box whose text changes with every fix repaints its panel each time,
// and the frame's antialiased rounded outline costs more than its text.

#include <QProxyStyle>

namespace shell {

class CachedPanelStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace shell
