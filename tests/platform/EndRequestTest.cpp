/*
 * Raises SIGTERM in the test's own process and checks that the watcher turns it into a signal
 * delivered from the event loop, once for each request, and that the default action is back when
 * the watcher has left its scope.
 */
#include "platform/EndRequest.h"

#include "platform/EventPump.h"

#include "TestApplication.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <csignal>

TEST(EndRequest, TermSignalArrivesOnTheEventLoop)
{
    testApplication();
    int requests = 0;
    {
        platform::EndRequestWatcher watcher;
        QObject::connect(&watcher, &platform::EndRequestWatcher::endRequested, [&] { ++requests; });
        // The watcher has to exist before this line: under the default action SIGTERM would end
        // the test program.
        std::raise(SIGTERM);
        EXPECT_EQ(requests, 0) << "nothing runs inside the signal handler";
        QDeadlineTimer deadline(5000);
        while (requests == 0 && !deadline.hasExpired())
            platform::waitForEvents(100);
        EXPECT_EQ(requests, 1);

        std::raise(SIGTERM);
        deadline = QDeadlineTimer(5000);
        while (requests == 1 && !deadline.hasExpired())
            platform::waitForEvents(100);
        EXPECT_EQ(requests, 2) << "every request is reported";
    }
    // Without a watcher the signal has its old meaning again.
    struct sigaction current {};
    ::sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}
