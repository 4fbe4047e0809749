#pragma once
// The window directory for tests: the test decides which captions exist
// (setWindow), windows announced in this process count while they are
// visible, and every lookup and typeInto is recorded.

#include "platform/windows/WindowDirectory.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace platform {

class ScriptedWindowDirectory : public WindowDirectory {
public:
    struct Typed {
        QString caption;
        QString text;
        bool operator==(const Typed&) const = default;
    };

    // A window of another program with this caption exists (or not).
    void setWindow(const QString& caption, bool exists = true);

    void announce(QWidget* window, const QString& caption) override;
    void withdraw(QWidget* window) override;
    bool windowExists(const QString& caption) override;
    // Recorded; true when the caption exists. Nothing is typed anywhere.
    bool typeInto(const QString& caption, const QString& text) override;
    // The caption setActiveWindow gave, while that window exists.
    QString activeWindow() override;
    void setActiveWindow(const QString& caption) { active_ = caption; }

    // The caption a window of ours is announced under, "" when none.
    QString announcedCaption(QWidget* window) const;
    // How often windowExists asked for the caption.
    int lookups(const QString& caption) const { return lookups_.value(caption); }
    const std::vector<Typed>& typed() const { return typed_; }

private:
    struct Announced {
        QPointer<QWidget> window; // empty once the window is destroyed
        QString caption;
    };
    bool exists(const QString& caption) const;
    std::vector<Announced>::iterator find(QWidget* window);

    QSet<QString> others_;
    std::vector<Announced> announced_;
    QHash<QString, int> lookups_;
    std::vector<Typed> typed_;
    QString active_;
};

} // namespace platform
