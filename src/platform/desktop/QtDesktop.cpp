#include "platform/desktop/QtDesktop.h"

#include "platform/desktop/AutomatedDesktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

// The smallest screen the windows are laid out for, taken when Qt knows of
// no screen at all.
constexpr QSize FallbackScreen(640, 480);

} // namespace

QSize QtDesktop::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : FallbackScreen;
}

QPoint QtDesktop::pointerPosition() const
{
    return QCursor::pos();
}

Qt::MouseButtons QtDesktop::pointerButtons() const
{
    return QGuiApplication::mouseButtons();
}

std::unique_ptr<Desktop> createDesktop(const AutomationState& automation)
{
    if (!qEnvironmentVariableIsEmpty("TRAKON_AUTOMATION"))
        return std::make_unique<AutomatedDesktop>(automation);
    return std::make_unique<QtDesktop>();
}

} // namespace platform
