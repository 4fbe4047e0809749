#pragma once
// The application object of a benchmark that shows widgets: the tests' one,
// offscreen unless QT_QPA_PLATFORM says otherwise.

#include "../tests/support/TestApplication.h"

inline QApplication& benchApplication()
{
    if (!QCoreApplication::instance() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return testApplication();
}
