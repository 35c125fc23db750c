/*
 * Checks when CScopeGuard runs its entry and exit actions: at a plain block end, on a throw, and
 * when the entry action itself fails. The lambdas write to a local variable that is inspected once
 * the scope is gone. The last test reads back what CCmdUISimulation recorded.
 */
#include "files/CCmdUISimulation.h"
#include "files/CScopeGuard.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

TEST(ScopeGuardTest, ExitActionRunsOnReturnAndOnException)
{
    std::string trace;
    {
        CScopeGuard guard([&] { trace += "in "; }, [&] { trace += "out"; });
        EXPECT_EQ(trace, "in ");
    }
    EXPECT_EQ(trace, "in out");

    trace.clear();
    EXPECT_THROW(
        {
            CScopeGuard guard([&] { trace += "out"; });
            throw std::runtime_error("leave");
        },
        std::runtime_error);
    EXPECT_EQ(trace, "out");

    {
        // Calling an empty std::function throws std::bad_function_call, so this block ends quietly
        // only if the guard skips an empty exit action.
        CScopeGuard empty{std::function<void()>()};
    }
}

TEST(ScopeGuardTest, AThrowingEntryActionKeepsNothing)
{
    bool exitRan = false;
    // The entry action throws inside the constructor, so the guard never exists and no destructor
    // can run the exit action.
    EXPECT_THROW(CScopeGuard([] { throw std::runtime_error("no"); }, [&] { exitRan = true; }),
                 std::runtime_error);
    EXPECT_FALSE(exitRan);
}

TEST(ScopeGuardTest, CommandStateProbeTellsWhatTheHandlerDecided)
{
    CCmdUISimulation untouched;
    EXPECT_EQ(untouched.GetEnabled(), 1);
    EXPECT_EQ(untouched.GetEnableCalled(), 0);
    EXPECT_EQ(untouched.GetCheckState(), -1);

    CCmdUISimulation probe;
    CCmdUI& asCommand = probe;
    asCommand.Enable(FALSE);
    asCommand.SetRadio(TRUE);
    EXPECT_EQ(probe.GetEnabled(), 0);
    EXPECT_EQ(probe.GetEnableCalled(), 1);
    EXPECT_EQ(probe.GetCheckCalled(), 1);
    EXPECT_EQ(probe.GetCheckState(), 1);
    EXPECT_EQ(probe.GetFifth(), -1);
}
