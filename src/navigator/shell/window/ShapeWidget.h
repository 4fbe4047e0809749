#pragma once
// A shape control: a filled circle with a thin black border, its diameter
// the smaller side of the control, centred in it. It takes no mouse input
// (a press goes to the picture beneath).

#include <QColor>
#include <QImage>
#include <QWidget>

#include <utility>
#include <vector>

namespace shell {

class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(const QColor& fill, QWidget* parent = nullptr);
    const QColor& fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws the circle again when the control has another size.
    void fitDrawn();

    QColor fill_;
    // The circle as drawn at the control's size: a repaint of a part of it
    // (under the idle radar's lines, many times a second) copies that part
    // instead of drawing the whole circle again.
    QImage drawn_;
    // The same pixels read as opaque, and per row the columns where the
    // circle covers every pixel: a part that lies within them is copied
    // rather than blended.
    QImage drawnOpaque_;
    std::vector<std::pair<int, int>> coveredColumns_;

    bool coversWhole(const QRect& part) const;
};

} // namespace shell
