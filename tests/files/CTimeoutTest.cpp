/*
 * Checks when a timeout counts as expired, using a fixed clock that is moved by hand instead of
 * real waiting. Start takes the time from that clock, and IsExpired compares the rounded span
 * since then with the limit in seconds. Some tests replace the start time to reach fractions of a
 * second or a start in the future. A last test covers the program's tick values.
 */
#include "files/CTimeout.h"
#include "files/CProgrammZeit.h"
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

namespace {

const QDateTime Start(QDate(2026, 12, 15), QTime(10, 0, 0));

} // namespace

TEST(CTimeoutTest, ANeverStartedTimeoutNeverExpires)
{
    FixedLocalClock clock(Start);
    // Once started, a limit of -5 would be exceeded at a span of 0, so the false result comes from
    // the missing Start alone.
    CTimeout timeout(-5);
    clock.AddSecs(100000);
    EXPECT_FALSE(timeout.IsExpired());
    EXPECT_EQ(CTimeout().GetSeconds(), 1000);
}

TEST(CTimeoutTest, ExpiresFromTheFirstWholeSecondBeyondTheLimit)
{
    struct Row
    {
        int limit;
        int elapsedSeconds;
        bool expired;
    };
    // The span must be greater than the limit: with limit 2, two seconds are not enough but three
    // are. With limit -1, a span of 0 already expires.
    const Row rows[] = {
        {2, 0, false}, {2, 2, false}, {2, 3, true},        {0, 0, false},
        {0, 1, true},  {-1, 0, true}, {1000, 1000, false}, {1000, 1001, true},
    };
    for (const Row& row : rows) {
        FixedLocalClock clock(Start);
        CTimeout timeout(row.limit);
        timeout.Start();
        EXPECT_EQ(timeout.GetStart(), COleDateTime(Start));
        clock.AddSecs(row.elapsedSeconds);
        EXPECT_EQ(timeout.IsExpired(), row.expired)
            << "limit " << row.limit << " after " << row.elapsedSeconds;
    }
}

TEST(CTimeoutTest, TheSpanRoundsToWholeSecondsHalfAwayFromZero)
{
    FixedLocalClock clock(Start);
    // COleDateTime counts in days, so one second is 1/86400 of its unit.
    const double second = 1.0 / 86400.0;
    const COleDateTime now(Start);
    CTimeout timeout(2);
    timeout.Start();
    timeout.SetStart(COleDateTime(now.m_dt - 2.4 * second));
    EXPECT_FALSE(timeout.IsExpired());
    // A span of 2.5 rounds to 3 and exceeds the limit 2, whereas 2.4 rounded to 2 and did not.
    timeout.SetStart(COleDateTime(now.m_dt - 2.5 * second));
    EXPECT_TRUE(timeout.IsExpired());
    timeout.SetSeconds(-2);
    // A start ahead of the clock gives a negative span: -2.4 rounds to -2, which is not above the
    // limit -2, while -1.4 below rounds to -1 and is.
    timeout.SetStart(COleDateTime(now.m_dt + 2.4 * second));
    EXPECT_FALSE(timeout.IsExpired());
    timeout.SetStart(COleDateTime(now.m_dt + 1.4 * second));
    EXPECT_TRUE(timeout.IsExpired());
}

TEST(CTimeoutTest, AStartInTheFutureNeverExceedsALimitOfZeroOrMore)
{
    FixedLocalClock clock(Start);
    CTimeout timeout(0);
    timeout.Start();
    timeout.SetStart(COleDateTime(Start.addSecs(3600)));
    EXPECT_FALSE(timeout.IsExpired());
}

TEST(CTimeoutTest, StartCanRestart)
{
    FixedLocalClock clock(Start);
    CTimeout timeout(5);
    timeout.Start();
    clock.AddSecs(10);
    EXPECT_TRUE(timeout.IsExpired());
    timeout.Start();
    EXPECT_FALSE(timeout.IsExpired());
}

TEST(CTimeoutTest, ProgramTimeKeepsTheStartTick)
{
    EXPECT_LE(theProgrammZeit.GetStartTick(), GetTickCount64());
    CProgrammZeit time;
    time.SetTick(42);
    EXPECT_EQ(time.GetTick(), 42u);
}
