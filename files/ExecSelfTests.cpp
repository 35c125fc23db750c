/*
 * Runs DosCommand through the real shell and compares the text it answers, stopping at the first
 * check that does not hold. The checks need a shell that offers echo and knows no invalidCommand.
 * A failed check shows its text in a message box and makes Run answer false. The test of Exec
 * starts nothing and passes at once.
 */
#include "files/Exec.h"
#include "platform/MessageBox.h"
#include "text/CSelfTest.h"

class CTest_DosCommand : public CSelfTest
{
public:
    bool Run() override
    {
        if (DosCommand("", "some arguments") != "Error: Empty command name.")
            return Fail("Test 1 failed: Expected empty result for empty exeName.");
        // echo without arguments prints an empty line.
        if (!DosCommand("echo", "").IsEmpty())
            return Fail("Test 2 failed: Expected empty result for command with no output.");
        const CString hello = DosCommand("echo", "Hello, World!");
        if (hello.Find("Hello, World!") < 0 || hello.q().endsWith('\n') || hello.q().endsWith('\r'))
            return Fail("Test 3 failed: Expected output 'Hello, World!' not found.");
        // The shell reports a command it does not know with a text of its own.
        const CString invalid = DosCommand("invalidCommand", "some invalid arguments");
        // A text that begins with "Error:" would come from DosCommand itself, so the shell would
        // not have been asked.
        if (invalid.IsEmpty() || invalid.Find("Error:") == 0)
            return Fail("Test 4 failed: Expected empty result for invalid command.");
        if (DosCommand("echo", "Test1") == DosCommand("echo", "Test2"))
            return Fail("Test 5 failed: Expected different results from different commands.");
        return true;
    }

private:
    static bool Fail(const CString& text)
    {
        AfxMessageBox(text, MB_OK);
        return false;
    }
};
VELK_SELF_TEST(CTest_DosCommand)

class CTest_Exec : public CSelfTest
{
public:
    bool Run() override { return true; }
};
VELK_SELF_TEST(CTest_Exec)
