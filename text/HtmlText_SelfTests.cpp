// The built-in self tests of the HTML and identifier texts.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/HtmlText.h"

// Runs HTMLToPlainTxt over a table of inputs and expected texts; the first mismatch shows input,
// expected and obtained text and ends the test.
class CTest_HTMLToPlainTxt : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* input;
            const char* expected;
        };
        // Covers empty text, text without tags, one tag pair, nested tags, and a tag that has no
        // closing partner, which must not cost any text.
        const Case cases[] = {{"", ""},
                              {"Hello World", "Hello World"},
                              {"<b>Hello</b> World", "Hello World"},
                              {"<div><b>Hello</b> World</div>", "Hello World"},
                              {"<b>Hello World", "Hello World"}};
        for (const Case& testCase : cases) {
            const CString obtained = HTMLToPlainTxt(testCase.input);
            if (obtained != testCase.expected) {
                CString message;
                message.Format(
                    "Test fehlgeschlagen.\nEingabe: %s\nErwartete Ausgabe: %s\nErhaltene Ausgabe: %s",
                    testCase.input, testCase.expected, obtained);
                AfxMessageBox(message, MB_OK);
                return false;
            }
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_HTMLToPlainTxt)

class CTest_Test_BezeichnerStr : public CSelfTest
{
public:
    bool Run() override
    {
        // Checks the spelling of umlauts, where a capital gives one capital and a small letter
        // ("Ä" to "Ae"), and an accented letter that loses its accent. A mismatch shows no message
        // and just answers false.
        return BezeichnerStr(u"abcäüöÄÜÖ") == "abcaeueoeAeUeOe" && BezeichnerStr(u"â") == "a";
    }
};
// Registered under the full class name, so SelfTestRunnerName makes it "Test_Test_BezeichnerStr".
VELK_SELF_TEST(CTest_Test_BezeichnerStr)
