#pragma once
// The map's scroll bars: they follow the vehicle, so their value changes
// with nearly every fix, while their handle moves by a pixel only now and
// then (a bar spans thousands of bitmap pixels). They repaint when what they
// show changes, not with every value.

#include <QRect>
#include <QScrollBar>

namespace map {

class MapScrollBar : public QScrollBar {
public:
    explicit MapScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a value gives on the screen: where the handle lies, and whether
    // the bar stands at an end (a style may grey the arrow there).
    struct Look {
        QRect handle;
        bool atMinimum = false; // a style may grey the arrow at an end
        bool atMaximum = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    Look painted_;
};

} // namespace map
