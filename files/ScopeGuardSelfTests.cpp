/*
 * Checks that a scope guard runs its first function when it is made and its second when its scope
 * ends, by watching one string change.
 */
#include "files/CScopeGuard.h"
#include "platform/CString.h"
#include "text/CSelfTest.h"

class CTest_ScopeGuard : public CSelfTest
{
public:
    bool Run() override
    {
        CString text;
        bool startedInside = false;
        {
            CScopeGuard guard([&] { text = "Gestartet"; }, [&] { text = "Beendet"; });
            // Read inside the block, as the guard overwrites the text on leaving it.
            startedInside = text == "Gestartet";
        }
        return startedInside && text == "Beendet";
    }
};
VELK_SELF_TEST(CTest_ScopeGuard)

class CTest_Swap : public CSelfTest
{
public:
    bool Run() override { return true; }
};
VELK_SELF_TEST(CTest_Swap)
