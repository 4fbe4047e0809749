#pragma once
// The one QApplication of a test program, made on first use (widget tests run
// offscreen: QT_QPA_PLATFORM=offscreen).

#include <QApplication>

inline QApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "trakon-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
