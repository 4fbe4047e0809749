#include "platform/HeldRepaints.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

HeldRepaints::HeldRepaints(QWidget& window) : window_(&window)
{
    window.installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &HeldRepaints::release);
}

HeldRepaints::~HeldRepaints()
{
    release();
}

bool HeldRepaints::eventFilter(QObject*, QEvent* event)
{
    if (!holding_ || event->type() != QEvent::UpdateRequest)
        return false;
    // Qt asks for no second repaint while this one is unanswered: the one
    // request posted at the release paints everything changed meanwhile.
    held_ = true;
    return true;
}

void HeldRepaints::release()
{
    if (!holding_)
        return;
    holding_ = false;
    if (!window_)
        return;
    window_->removeEventFilter(this);
    if (held_)
        QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

} // namespace platform
