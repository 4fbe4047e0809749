#pragma once
// The one application object of a test program. A QApplication, so that
// tests of widgets, screens and the pointer can share a program with tests
// that only need an event loop; run with QT_QPA_PLATFORM=offscreen.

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
