/*
 * Checks that a wait ends on an event or at its limit, that the program's end runs its hooks, and
 * that the journal hands out its events in order. The hook test forks, because endProgram() ends
 * the process, and the child reports through a pipe and its exit code. The journal test takes one
 * Journal through three stages, each later one starting from the empty journal that take() left.
 */
#include "platform/EventPump.h"
#include "platform/automation/Journal.h"

#include "TestApplication.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

TEST(EventPump, WaitReturnsWhenAnEventArrivesAndOtherwiseAtItsLimit)
{
    testApplication();
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    // An unrelated event may end a wait early, so the loop goes on until the timer has fired. A
    // wait that ran to its 10 s would leave the loop too, but fail the 5 s check below.
    while (!fired && clock.elapsed() < 5000)
        platform::waitForEvents(10000);
    EXPECT_TRUE(fired) << "the timer event ended the wait, not the 10 s limit";
    EXPECT_LT(clock.elapsed(), 5000);

    clock.restart();
    platform::waitForEvents(30);
    EXPECT_GE(clock.elapsed(), 25) << "with nothing pending the wait lasts its limit";
}

TEST(EventPump, PassLimitsBecomeTimeOuts)
{
    // 50 passes count as one millisecond: 250000 / 50 = 5000.
    EXPECT_EQ(platform::passLimitToMs(250000), 5000);
    EXPECT_EQ(platform::passLimitToMs(280000), 5600);
    EXPECT_EQ(platform::passLimitToMs(2500000), 50000);
}

TEST(EventPump, EndProgramRunsTheHooksNewestFirstAndExitsWithTheCode)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        platform::addShutdownHook([&] { (void)!write(pipeEnds[1], "a", 1); });
        // Of a, x and b only x is taken out again by its handle; the rest run as b, then a.
        const int dropped = platform::addShutdownHook([&] { (void)!write(pipeEnds[1], "x", 1); });
        platform::addShutdownHook([&] { (void)!write(pipeEnds[1], "b", 1); });
        platform::removeShutdownHook(dropped);
        platform::endProgram(7);
    }
    // read() reports the end only when no write end is open any more, so the parent gives up its
    // own copy first; otherwise the loop below would never finish.
    close(pipeEnds[1]);
    // Read to the end: closing the pipe after a short read would kill the
    // child with SIGPIPE before its last hook.
    std::string written;
    char buffer[8];
    for (ssize_t count; (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, size_t(count));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(written, "ba");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(Journal, EventsComeOutOldestFirstOnceAndStayBounded)
{
    platform::Journal journal;
    journal.record(QStringLiteral("status"), {{QStringLiteral("text"), QStringLiteral("A")}});
    journal.record(QStringLiteral("beep"));
    const QJsonArray first = journal.take();
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0][QStringLiteral("type")].toString(), QStringLiteral("status"));
    EXPECT_EQ(first[0][QStringLiteral("text")].toString(), QStringLiteral("A"));
    EXPECT_TRUE(first[0][QStringLiteral("t")].isDouble());
    EXPECT_EQ(first[1][QStringLiteral("type")].toString(), QStringLiteral("beep"));
    EXPECT_TRUE(journal.take().isEmpty());

    // An event whose fields are made when taken keeps its place and time.
    int made = 0;
    journal.record(QStringLiteral("before"));
    journal.recordLater(QStringLiteral("fix"), [&made] {
        ++made;
        return QJsonObject{{QStringLiteral("us"), 42}};
    });
    journal.record(QStringLiteral("after"));
    EXPECT_EQ(made, 0) << "nothing made before the take";
    const QJsonArray later = journal.take();
    EXPECT_EQ(made, 1);
    ASSERT_EQ(later.size(), 3);
    EXPECT_EQ(later[1][QStringLiteral("type")].toString(), QStringLiteral("fix"));
    EXPECT_EQ(later[1][QStringLiteral("us")].toInt(), 42);
    EXPECT_TRUE(later[1][QStringLiteral("t")].isDouble());
    // Both may fall on the same clock tick, hence not strictly less.
    EXPECT_LE(later[0][QStringLiteral("t")].toInteger(), later[1][QStringLiteral("t")].toInteger());
    EXPECT_EQ(later[2][QStringLiteral("type")].toString(), QStringLiteral("after"));

    // Numbers 0 to Capacity + 4 go in; the five oldest, 0 to 4, have to make room, so 5 comes
    // first.
    for (std::size_t i = 0; i < platform::Journal::Capacity + 5; ++i)
        journal.record(QStringLiteral("n"), {{QStringLiteral("i"), qint64(i)}});
    const QJsonArray kept = journal.take();
    ASSERT_EQ(std::size_t(kept.size()), platform::Journal::Capacity);
    EXPECT_EQ(kept[0][QStringLiteral("i")].toInteger(), 5) << "the oldest were dropped";
}
