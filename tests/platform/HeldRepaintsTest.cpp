/*
 * Counts the paint events of a child widget to show that a holder gathers the updates of a run
 * into one paint after it is gone, and that waiting for events ends the holding early. Both tests
 * start from a window already exposed and painted, with the count at zero.
 */
#include "platform/HeldRepaints.h"

#include "TestApplication.h"
#include "platform/EventPump.h"

#include <QDeadlineTimer>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class CountedWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A shown window with a child whose paints are counted, every start-up
// paint done.
struct ShownWindow {
    QApplication& application = testApplication();
    QWidget window;
    CountedWidget* child = new CountedWidget;

    ShownWindow()
    {
        child->setParent(&window);
        // The window owns the child from here on and deletes it, so there is no delete in this
        // struct.
        child->setGeometry(10, 10, 50, 20);
        window.resize(100, 60);
        window.show();
        const QDeadlineTimer deadline(5000);
        // A window gets its first paints once it is exposed; without this wait they could fall
        // into the part a test counts.
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) && !deadline.hasExpired())
            platform::waitForEvents(10);
        platform::pumpEvents();
        child->paints = 0;
    }
};

} // namespace

TEST(HeldRepaints, StepsThatPumpEventsPaintOnceAfterTheRun)
{
    ShownWindow shown;
    {
        const platform::HeldRepaints held(shown.window);
        for (int step = 0; step < 3; ++step) {
            shown.child->update();
            platform::pumpEvents();
        }
        EXPECT_EQ(shown.child->paints, 0) << "nothing painted while the steps run";
    }
    platform::pumpEvents();
    EXPECT_EQ(shown.child->paints, 1) << "one paint for the whole run";

    // Without holding, every pump paints.
    for (int step = 0; step < 3; ++step) {
        shown.child->update();
        platform::pumpEvents();
    }
    // One paint came from the held run and one from each of the three pumps: 1 + 3 = 4.
    EXPECT_EQ(shown.child->paints, 4);
}

TEST(HeldRepaints, ARunThatComesToWaitShowsWhatWaits)
{
    ShownWindow shown;
    // This holder lives until the test ends, so the paints counted below happen while it still
    // exists.
    const platform::HeldRepaints held(shown.window);
    shown.child->update();
    platform::pumpEvents();
    EXPECT_EQ(shown.child->paints, 0);
    platform::waitForEvents(20); // a prompt waited for, a box shown
    EXPECT_EQ(shown.child->paints, 1);
    shown.child->update();
    platform::pumpEvents();
    EXPECT_EQ(shown.child->paints, 2) << "after a wait the run paints as it goes";
}
