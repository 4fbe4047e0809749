/*
 * Checks when a position counts as old by giving a FixStaleness moments counted from one fixed
 * start and then asking about a later one, so that no test waits or reads a clock. Valid and void
 * fixes both teach it the receiver's interval, but only a valid fix renews the position; until the
 * first one, time is counted from start(). Each run begins with start(), which also forgets the
 * interval learnt before.
 */
#include "navigator/gps/FixStaleness.h"

#include <gtest/gtest.h>

using namespace gps;
using namespace std::chrono_literals;

namespace {

const FixStaleness::Clock::time_point Start{};

} // namespace

TEST(FixStaleness, APositionIsOldAfterThreeSecondsOrThreeOfASlowReceiversIntervals)
{
    struct Row {
        std::vector<std::chrono::milliseconds> sentences; // after the start; negative: a void fix
        std::chrono::milliseconds now;
        bool old;
        const char* reason;
    };
    // The limit itself is still fresh and one millisecond more is old, hence the pairs of rows.
    // Fixes at 5 and 10 s give an interval of 5 s and a limit of 3 x 5 = 15 s, so 10 + 15 = 25 s
    // is the last fresh moment.
    const Row rows[] = {
        {{}, 2500ms, false, "no fix yet, but the limit has not passed"},
        {{}, 2501ms, true, "two and a half seconds after the start without any fix"},
        {{1000ms, 2000ms, 3000ms}, 5500ms, false, "one fix a second: two and a half seconds after the last"},
        {{1000ms, 2000ms, 3000ms}, 5501ms, true, "and a moment later it is old, well within three"},
        {{100ms, 200ms, 300ms}, 2800ms, false, "ten a second get the same limit, not 0,3 s"},
        {{900ms, 1800ms}, 4300ms, false, "0,9 s between fixes is no slow receiver"},
        {{900ms, 1800ms}, 4301ms, true, "and so has the same limit"},
        {{5000ms, 10000ms}, 25000ms, false, "a fix every 5 s is old after 15 s, not 2,5"},
        {{5000ms, 10000ms}, 25001ms, true, "and old past them"},
        {{-5000ms, 10000ms}, 25000ms, false, "a void fix teaches the interval as well as a valid one"},
        {{-1000ms, -2000ms, -3000ms}, 3000ms, true, "void fixes alone never make the position new"},
        {{1000ms, 2000ms, 62000ms}, 64000ms, false, "a pause of a minute is not learnt as the interval"},
        {{1000ms, 2000ms, 62000ms}, 64501ms, true, "the receiver is still a 1 s one"},
    };
    for (const Row& row : rows) {
        FixStaleness s;
        s.start(Start);
        for (const auto at : row.sentences) {
            // The sign only picks the call: -5000 ms is a void fix at Start + 5000 ms.
            if (at < 0ms)
                s.sentence(Start - at);
            else
                s.validFix(Start + at);
        }
        EXPECT_EQ(s.isOld(Start + row.now), row.old) << row.reason;
    }
}

TEST(FixStaleness, TheStartForgetsTheLastReceiver)
{
    FixStaleness s;
    s.start(Start);
    s.validFix(Start + 5s);
    s.validFix(Start + 10s);
    EXPECT_TRUE(s.hadFix());
    s.start(Start + 100s);
    EXPECT_FALSE(s.hadFix());
    // The fixes 5 s apart would otherwise still allow 15 s here.
    EXPECT_EQ(s.limit(), FixStaleness::QuietLimit) << "a new run does not know the receiver yet";
    // Without a fix in this run the time is counted from the new start at 100 s, not from the old
    // fix at 10 s.
    EXPECT_EQ(s.sinceLastFix(Start + 101s), 1s);
}
