#pragma once
// The widgets a test names: every widget with an object name in every
// top-level window of the program. Windows are taken in a stable order:
// shown windows first, each group in the order the windows were first
// shown, then never shown ones by object name. Within a window the window
// itself comes first, then its children depth first in child order. When
// two widgets share a name, the first in this order is the one meant. Qt's
// own helper widgets (names beginning "qt_") and tool tips are left out.

#include <QString>
#include <vector>

class QWidget;

namespace platform {

// The top-level windows in the order above.
std::vector<QWidget*> topLevelWindows();
// Every named widget once per name, in the order above.
std::vector<QWidget*> namedWidgets();
// The first widget of that exact object name; nothing when there is none.
QWidget* findWidget(const QString& name);
// The program's main window: the first shown top-level window.
QWidget* mainWindow();

} // namespace platform
