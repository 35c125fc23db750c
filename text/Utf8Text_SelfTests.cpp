// The built-in self tests of the UTF-8 conversions and of reading ANSI texts.

#include "text/CSelfTest.h"
#include "text/Utf8Text.h"

#include <cstring>

// Sends ANSI texts to UTF-8, on to UTF-16 and back to ANSI, and expects the bytes it began with. A
// fault that two of the steps cancel out would not show here, which is why the next test compares
// the UTF-16 form itself.
class CTest_ConvertMultiByteToUTF8 : public CSelfTest
{
public:
    bool Run() override
    {
        for (const char* ansi : {"Hallo Welt!", "\xE4\xF6\xFC\xC4\xD6\xDC\xDF", " Hola Mundo!"}) {
            const CStringA utf8 = ConvertMultiByteToUTF8(ansi);
            const CStringA back(ConvertUTF8ToUnicode(utf8));
            if (back != CStringA(ansi))
                return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_ConvertMultiByteToUTF8)

class CTest_ConvertUTF8ToUnicode : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* ansi;
            const char16_t* word;
        };
        // The last literal is in two pieces because a hexadecimal escape takes in all hexadecimal
        // digits that follow: unsplit, the "dc" of "dchen" would belong to the escape.
        const Case cases[] = {{"Hello World", u"Hello World"},
                              {"\xC4pfel", u"Äpfel"},
                              {"M\xE4"
                               "dchen",
                               u"Mädchen"}};
        // A failed row does not end the loop; the remaining rows are still converted.
        bool passed = true;
        for (const Case& testCase : cases) {
            if (ConvertUTF8ToUnicode(ConvertMultiByteToUTF8(testCase.ansi)) != CString(testCase.word))
                passed = false;
        }
        return passed;
    }
};
VELK_SELF_TEST(CTest_ConvertUTF8ToUnicode)

class CTest_Unicode : public CSelfTest
{
public:
    bool Run() override
    {
        const CString text(u"abcdef äüö");
        if (ConvertUTF8ToUnicode(ConvertUnicodeToUTF8(text)) != text)
            return false;
        // One ANSI byte becomes one UTF-16 character, and that becomes two bytes in UTF-8.
        const CString umlaut(CStringA("\xE4"));
        return ConvertUnicodeToUTF8(umlaut) == CStringA("\xC3\xA4");
    }
};
VELK_SELF_TEST(CTest_Unicode)

class CTest_Utf8 : public CSelfTest
{
public:
    bool Run() override
    {
        const CString text(CStringA("123456789\xE4\xFC\xF6"));
        // Nine digits and three bytes above 0x7F must give one character each, 9 + 3 = 12; the
        // copy below relies on that count.
        if (text.GetLength() != 12)
            return false;
        QChar buffer[13];
        std::memcpy(buffer, text.GetString(), sizeof(QChar) * 12);
        // The copy brings over 12 characters without a terminator, so the thirteenth place is set
        // to null by hand.
        buffer[12] = QChar();
        return CString(buffer, 12) == text;
    }
};
VELK_SELF_TEST(CTest_Utf8)
