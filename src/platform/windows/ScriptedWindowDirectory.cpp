/*
 * Answers lookups from memory: a caption exists when the test has set it or when a visible
 * announced window carries it. windowExists(), typeInto() and activeWindow() all decide through
 * exists() and so agree with each other, but only windowExists() raises the lookup count.
 */
#include "platform/windows/ScriptedWindowDirectory.h"

#include <algorithm>

namespace platform {

void ScriptedWindowDirectory::setWindow(const QString& caption, bool exists)
{
    if (exists)
        others_.insert(caption);
    else
        others_.remove(caption);
}

std::vector<ScriptedWindowDirectory::Announced>::iterator ScriptedWindowDirectory::find(QWidget* window)
{
    return std::find_if(announced_.begin(), announced_.end(),
                        [window](const Announced& a) { return a.window == window; });
}

void ScriptedWindowDirectory::announce(QWidget* window, const QString& caption)
{
    if (!window)
        return;
    const auto it = find(window);
    if (it == announced_.end())
        announced_.push_back({window, caption});
    else
        it->caption = caption;
}

void ScriptedWindowDirectory::withdraw(QWidget* window)
{
    const auto it = find(window);
    if (it != announced_.end())
        announced_.erase(it);
}

bool ScriptedWindowDirectory::exists(const QString& caption) const
{
    if (others_.contains(caption))
        return true;
    return std::any_of(announced_.begin(), announced_.end(), [&caption](const Announced& a) {
        // The QPointer turns null when the widget is destroyed, so a window that was never
        // withdrawn stays in the list but no longer counts.
        return a.window && a.window->isVisible() && a.caption == caption;
    });
}

bool ScriptedWindowDirectory::windowExists(const QString& caption)
{
    ++lookups_[caption];
    return exists(caption);
}

bool ScriptedWindowDirectory::typeInto(const QString& caption, const QString& text)
{
    // Recorded before the check, so text for a caption that does not exist shows up in typed()
    // too.
    typed_.push_back({caption, text});
    return exists(caption);
}

QString ScriptedWindowDirectory::activeWindow()
{
    return exists(active_) ? active_ : QString();
}

QString ScriptedWindowDirectory::announcedCaption(QWidget* window) const
{
    for (const auto& a : announced_)
        if (a.window == window)
            return a.caption;
    return {};
}

} // namespace platform
