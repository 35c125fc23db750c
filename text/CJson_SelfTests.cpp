// The built-in self tests of the JSON model: each parses one text and checks the value.

#include "text/CJson.h"
#include "text/CScanner.h"
#include "text/CSelfTest.h"

namespace {

// The scanner ends with this function and its recorded error with it, so the tests see only a
// value or null, and the value has to stand without the scanner.
std::unique_ptr<CJson> ParseText(const CString& text)
{
    CScanner scanner(text);
    return CJson::Parse(scanner);
}

int TypeOf(const std::unique_ptr<CJson>& json)
{
    if (!json || !json->GetValue())
        return -1;
    return json->GetValue()->GetType();
}

} // namespace

// Parses three numbers and checks the type, the count and each element in order.
class CTest_Array : public CSelfTest
{
public:
    bool Run() override
    {
        const std::unique_ptr<CJson> json = ParseText("[1,2,3]");
        // This also catches a failed parse, so json is not null further down.
        if (TypeOf(json) != 3)
            return false;
        const CJsonArray* array = json->AsArray();
        // The size is compared before the elements because GetAt throws for an index outside the
        // array.
        return array && array->GetSize() == 3 && array->GetAt(0)->GetNumber() == 1 &&
               array->GetAt(1)->GetNumber() == 2 && array->GetAt(2)->GetNumber() == 3;
    }
};
VELK_SELF_TEST(CTest_Array)

class CTest_ArrayGemischt : public CSelfTest
{
public:
    bool Run() override
    {
        // Elements of different types may stand in one array; each is asked in the form that suits
        // it.
        const std::unique_ptr<CJson> json = ParseText("[1,2,\"Hallo\"]");
        if (TypeOf(json) != 3)
            return false;
        const CJsonArray* array = json->AsArray();
        return array && array->GetSize() == 3 && array->GetAt(0)->GetNumber() == 1 &&
               array->GetAt(1)->GetNumber() == 2 && array->GetAt(2)->GetText() == CString("Hallo");
    }
};
VELK_SELF_TEST(CTest_ArrayGemischt)

class CTest_Null : public CSelfTest
{
public:
    // Every other answer of a null value equals the default, so only the type code tells it from a
    // failed parse.
    bool Run() override { return TypeOf(ParseText("null")) == 0; }
};
VELK_SELF_TEST(CTest_Null)

class CTest_NurText : public CSelfTest
{
public:
    bool Run() override
    {
        const std::unique_ptr<CJson> json = ParseText("\"Hello World\"");
        // The text is expected without its quotation marks.
        return TypeOf(json) == 1 && json->GetText() == CString("Hello World");
    }
};
VELK_SELF_TEST(CTest_NurText)

class CTest_NurZahl : public CSelfTest
{
public:
    bool Run() override
    {
        const std::unique_ptr<CJson> json = ParseText("1.234");
        // The comparison is exact: the parser has to arrive at the same double as the compiler
        // does for this literal.
        return TypeOf(json) == 5 && json->GetNumber() == 1.234;
    }
};
VELK_SELF_TEST(CTest_NurZahl)

class CTest_Objekt : public CSelfTest
{
public:
    bool Run() override
    {
        // Line breaks, indentation and the blank before the colon check that the parser passes
        // blanks between all tokens.
        const std::unique_ptr<CJson> json = ParseText("{\r\n  \"Message\" :\"Hello World\" \r\n}");
        if (!json)
            return false;
        // AsObject gives null for any other type, so no separate look at the type code is needed.
        const CJsonObject* object = json->AsObject();
        return object && object->GetMemberText("Message") == CString("Hello World");
    }
};
VELK_SELF_TEST(CTest_Objekt)

class CTest_false : public CSelfTest
{
public:
    bool Run() override
    {
        const std::unique_ptr<CJson> json = ParseText("false");
        // GetBool answers 0 for a number or a text as well; type code 4 is what proves that the
        // word was recognised.
        return TypeOf(json) == 4 && json->GetBool() == 0;
    }
};
VELK_SELF_TEST(CTest_false)

class CTest_true : public CSelfTest
{
public:
    bool Run() override
    {
        const std::unique_ptr<CJson> json = ParseText("true");
        // True and false share type code 4, so GetBool has to tell them apart.
        return TypeOf(json) == 4 && json->GetBool() == 1;
    }
};
VELK_SELF_TEST(CTest_true)
