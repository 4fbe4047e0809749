#pragma once
// What a person sees of a widget, as the automation port's `state` reports
// it (AUTOMATION.md): class, visible, enabled, text, tooltip, value, min,
// max, fg, bg and geometry.
//
//  - text: a window's caption; a button's, label's or group box's caption;
//    a text box's, combo box's or spin box's text; a progress bar's shown
//    text; a tab strip's current tab; "" for others.
//  - value, min, max: only for sliders and scroll bars, progress bars and
//    checkable buttons (0 unchecked, 1 checked, 2 a tri-state box's third
//    state).
//  - fg, bg: "#rrggbb" of the widget's foreground and background roles in
//    the palette group it is drawn with (disabled, active or inactive).
//  - geometry: [x, y, w, h] in pixels of its window; a window is at 0, 0.

#include <QJsonObject>

class QWidget;

namespace platform {

QJsonObject snapshotWidget(const QWidget* widget);
// Every named widget (WidgetLookup), keyed by object name.
QJsonObject snapshotWidgets();

} // namespace platform
