// The built-in self test of the URL encoding.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/RtfUrlText.h"

class CTest_StrToHTTP : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            const char* expected;
        };
        // The last case includes "%" itself, which must come out as "%25"; the empty text must
        // stay empty without entering the loop.
        const Case cases[] = {
            {"Hello123", "Hello123"},
            {"Hello World", "Hello+World"},
            {"Hello!", "Hello%21"},
            {"file.txt", "file.txt"},
            {"File Name!", "File+Name%21"},
            {"", ""},
            {"@#$%^&*()", "%40%23%24%25%5E%26%2A%28%29"},
        };
        // Counts from zero, so a failure of "Hello!" is reported as case 2.
        int number = 0;
        for (const Case& testCase : cases) {
            const CString obtained = StrToHTTP(testCase.text);
            // The first mismatch ends the test after its message, so later cases are not run and
            // at most one box appears per run.
            if (obtained != testCase.expected) {
                CString message;
                message.Format("Testfall %d fehlgeschlagen: Erwartet %s, Erhalten %s", number,
                               testCase.expected, obtained);
                AfxMessageBox(message, MB_OK);
                return false;
            }
            ++number;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_StrToHTTP)
