// Built-in self test of the CSV reader: a small file written and read back.

#include "files/CCsvFile.h"
#include "text/CSelfTest.h"

// Writes two rows of three fields to a temporary file, reads them back with a semicolon as
// separator, and compares each field by index and then the joined fields of each row.
class CTest_TestCSV : public CSelfTest
{
public:
    bool Run() override
    {
        CFilename fileName;
        fileName.SetTempName("csv");
        if (!fileName.WriteTextFile("1;2;3\nA;B;C"))
            return false;
        CCsvFile reader(fileName, ';');
        // The reader took in the whole file when it was made, so the file can go before a row is
        // selected.
        fileName.Remove();
        if (reader.GetRowCount() != 2)
            return false;
        const char* const expected[2][3] = {{"1", "2", "3"}, {"A", "B", "C"}};
        const char* const joined[2] = {"123", "ABC"};
        for (int row = 0; row < 2; ++row) {
            reader.SelectRow(row);
            for (int field = 0; field < 3; ++field) {
                if (reader.GetField(field) != expected[row][field])
                    return false;
            }
            // Joining also catches a surplus field with text, which the three index checks would
            // miss.
            CString all;
            reader.ForEachField([&](int, CString field) { all += field; });
            if (all != joined[row])
                return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_TestCSV)
