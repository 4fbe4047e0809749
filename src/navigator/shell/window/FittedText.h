#pragma once
// Texts that fit their box: a read-out or the status line whose text would
// run past its edge at the designed font size gets a smaller one, never a
// larger one.

#include <QString>

class QWidget;

namespace shell {

// The largest point size, at most designPoints (and at least a third of
// it), at which text fits the width inside the widget's frame and margins.
double fittingPointSize(const QWidget& widget, const QString& text, double designPoints);

// The longest read-out of a position: three degree digits and the twelve
// decimals that fifteen significant digits leave them.
inline const QString LongestPositionText = QStringLiteral("000,000000000000");

} // namespace shell
