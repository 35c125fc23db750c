// Built-in self test of date texts in both directions.

#include "files/DateReading.h"
#include "files/DateText.h"
#include "text/CSelfTest.h"

// Formats one day and reads the same day back from several notations. The day is 22 because no
// month has that number, so day and month cannot be mistaken for each other.
class CTest_Datumsfunktionen : public CSelfTest
{
public:
    bool Run() override
    {
        const COleDateTime day(1999, 1, 22, 0, 0, 0);
        const CString text = FormatDate(day);
        // FormatDate follows the user's locale, so any of several spellings passes.
        if (!(text == "22.01.1999" || text == "22/01/1999" || text == "1/22/1999" || text == "01/1999/22"))
            return false;
        const CString shortYear = FormatDateShortYear(day);
        if (!(shortYear == "22.01.99" || shortYear == "22/01/99" || shortYear == "1/22/99" ||
              shortYear == "01/99/22"))
            return false;
        for (const char* input : {"22.01.1999", "22/01/1999", "01/22/1999", "1999-01-22"}) {
            const COleDateTime read = ParseDate(input);
            if (read.GetStatus() != COleDateTime::valid || !(read == day))
                return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_Datumsfunktionen)
