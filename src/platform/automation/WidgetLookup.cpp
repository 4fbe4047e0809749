/*
 * Puts the program's windows into one repeatable order and finds widgets by object name along it.
 * The listing, the search by name and the choice of main window all start from topLevelWindows, so
 * they agree on which widget a shared name means.
 */
#include "platform/automation/WidgetLookup.h"

#include <QApplication>
#include <QSet>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

bool isOwnName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

} // namespace

std::vector<QWidget*> topLevelWindows()
{
    // Qt lists native windows newest first; a widget gets its native window
    // when it is first shown, so this rank is the order of first showing.
    const auto natives = QGuiApplication::allWindows();
    // With three native windows, the oldest is at index 2 and ranks 0, the newest is at index 0
    // and ranks 2. A widget without a native window ranks 3, behind them all.
    auto showRank = [&](const QWidget* w) -> qsizetype {
        const QWindow* handle = w->windowHandle();
        const qsizetype i = handle ? natives.indexOf(const_cast<QWindow*>(handle)) : -1;
        return i < 0 ? natives.size() : natives.size() - 1 - i;
    };
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowType() != Qt::ToolTip && w->windowType() != Qt::Desktop)
            windows.push_back(w);
    }
    std::stable_sort(windows.begin(), windows.end(), [&](const QWidget* a, const QWidget* b) {
        if (a->isVisible() != b->isVisible())
            return a->isVisible();
        const auto ra = showRank(a);
        const auto rb = showRank(b);
        if (ra != rb)
            return ra < rb;
        // Equal ranks arise between widgets that have no native window yet, so the name decides.
        return a->objectName() < b->objectName();
    });
    return windows;
}

std::vector<QWidget*> namedWidgets()
{
    std::vector<QWidget*> found;
    QSet<QString> names;
    // A dialog with a parent is met twice, among its parent's children and as a window of its own.
    // The set of names keeps the first meeting only.
    auto take = [&](QWidget* w) {
        const QString name = w->objectName();
        if (isOwnName(name) && !names.contains(name)) {
            names.insert(name);
            found.push_back(w);
        }
    };
    for (QWidget* window : topLevelWindows()) {
        take(window);
        for (QWidget* child : window->findChildren<QWidget*>())
            take(child);
    }
    return found;
}

QWidget* findWidget(const QString& name)
{
    // Without this check an empty name would match the first unnamed window.
    if (!isOwnName(name))
        return nullptr;
    for (QWidget* window : topLevelWindows()) {
        if (window->objectName() == name)
            return window;
        // findChildren goes depth first as namedWidgets does; findChild would not.
        const auto matches = window->findChildren<QWidget*>(name);
        if (!matches.isEmpty())
            return matches.front();
    }
    return nullptr;
}

QWidget* mainWindow()
{
    // Visible windows sort first, so a hidden one in front means that none is visible.
    const auto windows = topLevelWindows();
    return !windows.empty() && windows.front()->isVisible() ? windows.front() : nullptr;
}

} // namespace platform
