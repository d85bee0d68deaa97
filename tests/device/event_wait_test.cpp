// The one wait of the program, in a real event loop: it ends when its
// condition holds or its time runs out, and a program that is closing still
// lets a wait (a transfer's reply time-out) come to its proper end.
#include "device/event_wait.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(EventWait, EndsWhenTheConditionHolds)
{
    bool done = false;
    QTimer::singleShot(20, [&] { done = true; });
    EXPECT_TRUE(WaitInEventLoop([&] { return done; }, 5000));
    EXPECT_TRUE(done);
}

TEST(EventWait, ConditionThatAlreadyHoldsDoesNotWait)
{
    int asked = 0;
    EXPECT_TRUE(WaitInEventLoop([&] { return ++asked > 0; }));
    EXPECT_EQ(asked, 1);
}

TEST(EventWait, TimeLimitEndsAWaitWhoseConditionNeverHolds)
{
    EXPECT_FALSE(WaitInEventLoop([] { return false; }, 30));
}

TEST(EventWait, GoesOnWhileTheApplicationIsQuitting)
{
    bool done = false;
    bool held = false;
    QTimer::singleShot(0, [&] {
        // The window is closed in the middle of a transfer's wait.
        QTimer::singleShot(20, [] { QCoreApplication::quit(); });
        QTimer::singleShot(120, [&] { done = true; });
        held = WaitInEventLoop([&] { return done; });
    });
    QCoreApplication::exec();
    EXPECT_TRUE(held) << "the wait returned before its condition held";
    EXPECT_TRUE(done);
}

} // namespace
