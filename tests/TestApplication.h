#pragma once
// One QApplication for a whole test program (widgets, timers, the event
// pump), made on first use. Tests run it offscreen (QT_QPA_PLATFORM).

#include <QApplication>

inline QApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "trakon_test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return existing;
        return new QApplication(argc, argv);
    }();
    return *instance;
}
