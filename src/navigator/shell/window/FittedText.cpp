/*
 * Finds a font size for a text by measuring it at smaller and smaller sizes until its width fits
 * the room the widget's type leaves.
 */
#include "navigator/shell/window/FittedText.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

namespace shell {

namespace {

constexpr double PointStep = 0.5;
// What a line edit keeps of its width for its frame and its text margins.
constexpr int LineEditFrame = 2 * 2 + 2 * 2;

int roomFor(const QWidget& widget)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget)) {
        // With no text margins set, a framed box 100 wide leaves 92.
        const QMargins m = box->textMargins();
        return box->width() - (box->hasFrame() ? LineEditFrame : 4) - m.left() - m.right();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->contentsRect().width() - 2 * label->margin() - 2 * label->indent();
    return widget.width();
}

} // namespace

double fittingPointSize(const QWidget& widget, const QString& text, double designPoints)
{
    const int room = roomFor(widget);
    QFont font = widget.font();
    double points = designPoints;
    // Designed at 13.5, it tries 13.5, 13 and so on down to 5; when none fits, 4.5 is returned
    // unmeasured.
    for (; points > designPoints / 3; points -= PointStep) {
        font.setPointSizeF(points);
        if (QFontMetricsF(font).horizontalAdvance(text) <= room)
            break;
    }
    return points;
}

} // namespace shell
