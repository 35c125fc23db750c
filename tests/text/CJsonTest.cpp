/*
 * Pins how JSON text becomes a tree of elements and how a failed parse leaves the scanner. A
 * CScanner holds the text, the read position and the furthest error; CJson::Parse reads from that
 * position and returns an owned element, or null after putting the position back. The tests then
 * query the element through its typed accessors or inspect the scanner. Since alternatives are
 * tried in turn, an error can remain in the scanner after a success, so the returned pointer
 * decides.
 */
#include "text/CJson.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SelfTestCheck.h"
#include "text/CScanner.h"
#include "text/CSelfTest.h"

#include <gtest/gtest.h>

namespace {

// Gives -1 for a failed parse as well as for an element without a value, so a wrong result shows
// up as a failed comparison and not as a null access.
int TypeOf(const std::unique_ptr<CJson>& json)
{
    return json && json->GetValue() ? json->GetValue()->GetType() : -1;
}

} // namespace

TEST(CJsonTest, ReadsNestedObjectsAndArrays)
{
    CScanner scanner("{ \"name\": \"Akte\", \"count\": -12.5, \"ok\": TRUE, \"none\": null,\n"
                     "  \"inner\": {\"x\": [true, False, \"s\", {}]}, \"empty\": [] }");
    const std::unique_ptr<CJson> json = CJson::Parse(scanner);
    ASSERT_TRUE(json);
    EXPECT_TRUE(scanner.IsEof());
    CJsonObject* object = json->AsObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(TypeOf(json), 2);
    EXPECT_EQ(object->GetSize(), 6);
    EXPECT_EQ(object->GetMemberText("name"), "Akte");
    EXPECT_EQ(object->GetMemberNumber("count"), -12.5);
    EXPECT_EQ(object->GetMemberBool("ok"), 1);
    // A null member and a missing one both read as empty text, so the text alone does not tell
    // them apart.
    EXPECT_EQ(object->GetMemberText("none"), "");
    EXPECT_EQ(object->GetMemberArray("empty")->GetSize(), 0);

    CJsonArray* inner = object->GetMemberObject("inner")->GetMemberArray("x");
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->GetSize(), 4);
    EXPECT_EQ(inner->GetAt(0)->GetBool(), 1);
    EXPECT_EQ(inner->GetAt(0)->GetNumber(), 1); // true counts as 1
    EXPECT_EQ(inner->GetAt(1)->GetValue()->GetType(), 4);
    EXPECT_EQ(inner->GetAt(1)->GetBool(), 0);
    EXPECT_EQ(inner->GetAt(1)->GetText(), "false");
    EXPECT_EQ(inner->GetAt(2)->GetText(), "s");
    EXPECT_TRUE(inner->GetAt(3)->AsObject());
    EXPECT_EQ(inner->GetAt(3)->GetText(), ""); // an object has no text form

    // Missing members never fail, and names are compared with case.
    EXPECT_EQ(object->GetMemberText("Name"), "");
    EXPECT_EQ(object->GetMemberNumber("missing"), 0);
    // The member "name" exists but is a string; asking for it as an object or array gives null,
    // just like a missing member.
    EXPECT_EQ(object->GetMemberObject("name"), nullptr);
    EXPECT_EQ(object->GetMemberArray("name"), nullptr);
    EXPECT_EQ(object->GetMemberBool("missing"), 0);
}

TEST(CJsonTest, TrailingCommaIsAcceptedAndAMissingCommaFailsInPlace)
{
    CScanner trailing("[1, 2,]");
    const std::unique_ptr<CJson> array = CJson::Parse(trailing);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->AsArray()->GetSize(), 2);
    CScanner trailingMember("{\"a\": 1,}");
    ASSERT_TRUE(CJson::Parse(trailingMember));

    // The parse starts at 1, on a blank, so that going back to the start differs from going back
    // to 0. The bracket is at 2, "1" at 3 and the blank at 4; the missing comma is noticed at 5,
    // where "2" stands.
    CScanner missing("  [1 2]");
    missing.SetPos(1);
    EXPECT_FALSE(CJson::Parse(missing));
    EXPECT_EQ(missing.GetPos(), 1);
    EXPECT_EQ(missing.GetErrorNumber(), 15);
    EXPECT_EQ(missing.GetErrorPos(), 5); // where the comma was due
    EXPECT_EQ(missing.ErrorCol(), 5);

    CScanner missingMember("{\"a\": 1 \"b\": 2}");
    EXPECT_FALSE(CJson::Parse(missingMember));
    EXPECT_EQ(missingMember.GetPos(), 0);
}

TEST(CJsonTest, WordsMatchByPrefixWithoutCase)
{
    for (const char* text : {"TRUE", "True", "true"}) {
        CScanner scanner(text);
        EXPECT_EQ(CJson::Parse(scanner)->GetBool(), 1) << text;
    }
    // Matching by prefix takes the four letters of "null" and leaves the "x" unread.
    CScanner nullx("nullx");
    const std::unique_ptr<CJson> json = CJson::Parse(nullx);
    ASSERT_TRUE(json);
    EXPECT_EQ(TypeOf(json), 0);
    EXPECT_EQ(nullx.GetPos(), 4);          // the parse does not ask for the end of the input
    EXPECT_EQ(nullx.GetErrorNumber(), 19); // the failed number trial read furthest
    EXPECT_EQ(nullx.GetErrorPos(), 5);
}

TEST(CJsonTest, NumbersTakeSignsBlanksAndCommentsBetweenTheirParts)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // The sign, the digits, the point and the fraction are read as separate words, which is why "3
    // . 25" gives 3.25 and a comment may stand before the point.
    const Case cases[] = {
        {"-5", -5}, {"- 5", -5}, {"+7", 7}, {"3 . 25", 3.25}, {"1/* c */.5", 1.5}, {"0.125", 0.125},
    };
    for (const Case& c : cases) {
        CScanner scanner(c.text);
        const std::unique_ptr<CJson> json = CJson::Parse(scanner);
        ASSERT_TRUE(json) << c.text;
        EXPECT_EQ(TypeOf(json), 5) << c.text;
        EXPECT_DOUBLE_EQ(json->GetNumber(), c.value) << c.text;
    }

    // The digits and the point are read before the fraction turns out to be missing, yet the
    // position returns to 0. Error 20 reports a missing fraction, while 19 below reports that no
    // number began.
    CScanner noFraction("1.");
    EXPECT_FALSE(Cnum_double::Parse(noFraction));
    EXPECT_EQ(noFraction.GetErrorNumber(), 20);
    EXPECT_EQ(noFraction.GetPos(), 0);
    CScanner letters("abc");
    EXPECT_FALSE(Cnum_double::Parse(letters));
    EXPECT_EQ(letters.GetErrorNumber(), 19);
    CScanner word("abc");
    EXPECT_FALSE(CJson::Parse(word)); // tried as true, false and null after the number
    EXPECT_EQ(word.GetPos(), 0);
}

TEST(CJsonTest, NumberTextUsesTheUserSeparatorAndCutsZeros)
{
    struct Case
    {
        const char* text;
        const char* shown;
    };
    // The tests run with the German locale, whose decimal separator is ",".
    const Case cases[] = {{"1.234", "1,234"}, {"2", "2"}, {"0", "0"}, {"100", "100"}, {"-0.5", "-0,5"}};
    for (const Case& c : cases) {
        CScanner scanner(c.text);
        EXPECT_EQ(CJson::Parse(scanner)->GetText(), CString(c.shown)) << c.text;
    }
}

TEST(CJsonTest, StringsHaveNoEscapes)
{
    // The scanner sees a quote, a, blank, backslash, quote: the string ends at the quote at index
    // 4, so the position is 5 and the rest stays unread.
    CScanner plain("\"a \\\" b\"");
    const std::unique_ptr<CJson> json = CJson::Parse(plain);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->GetText(), "a \\"); // the backslash belongs to the text
    EXPECT_EQ(plain.GetPos(), 5);

    // The string ends early here too, and the "b" then stands where a comma or the closing bracket
    // is due, so the whole array fails.
    CScanner inArray("[\"a \\\" b\"]");
    EXPECT_FALSE(CJson::Parse(inArray));

    // A missing closing quote is no error: the end of the input ends the string.
    CScanner open("\"rest of it");
    const std::unique_ptr<CJson> unterminated = CJson::Parse(open);
    ASSERT_TRUE(unterminated);
    EXPECT_EQ(unterminated->GetText(), "rest of it");
}

TEST(CJsonTest, CommentsBetweenEntriesAndDuplicateMembers)
{
    CScanner scanner("// head\n{\"a\": 1, /* second */ \"a\": 2 // end\n}");
    const std::unique_ptr<CJson> json = CJson::Parse(scanner);
    ASSERT_TRUE(json);
    // Both members are accepted, and the lookup finds the first one.
    EXPECT_EQ(json->AsObject()->GetMemberNumber("a"), 1);
}

TEST(CJsonTest, EmptyContainersAndTheErrorsOfFailedTrials)
{
    CScanner scanner("[]");
    const std::unique_ptr<CJson> json = CJson::Parse(scanner);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->AsArray()->GetSize(), 0);
    EXPECT_EQ(json->GetText(), "");
    EXPECT_EQ(json->GetNumber(), 0);
    // Success is told by the element: the number trial read the bracket as a word and left its error.
    EXPECT_EQ(scanner.GetErrorPos(), 2);
    EXPECT_EQ(scanner.GetErrorNumber(), 19);

    CScanner object("{}");
    ASSERT_TRUE(CJson::Parse(object));

    // Blank input fails with the position back at 0, while the error stays at 3, the end that the
    // search for a word reached.
    CScanner empty("   ");
    EXPECT_FALSE(CJson::Parse(empty));
    EXPECT_EQ(empty.GetPos(), 0);
    EXPECT_EQ(empty.GetErrorPos(), 3);
}

TEST(CJsonTest, ElementsRememberWhereTheyBegan)
{
    CScanner scanner("[ 1,  \"x\"]");
    const std::unique_ptr<CJson> json = CJson::Parse(scanner);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->GetPosition(), 0);
    // The comma is at 3, so the second element begins at 4, although its quote comes at 6.
    EXPECT_EQ(json->AsArray()->GetAt(0)->GetPosition(), 1); // before the leading blank
    EXPECT_EQ(json->AsArray()->GetAt(1)->GetPosition(), 4);
}

TEST(CJsonTest, ContainersNestAThousandDeepAndOneMoreFailsAtItsBracket)
{
    // Builds balanced brackets, for example "[[[]]]" for a depth of 3.
    auto arrays = [](int depth) { return QString(depth, '[') + QString(depth, ']'); };
    CScanner atLimit(arrays(CJson::kMaxNesting));
    const std::unique_ptr<CJson> json = CJson::Parse(atLimit);
    ASSERT_TRUE(json);
    int depth = 0;
    // Steps into the first entry until an array is empty; that innermost array is counted too.
    for (CJsonArray* array = json->AsArray(); array;
         array = array->GetSize() ? array->GetAt(0)->AsArray() : nullptr)
        ++depth;
    EXPECT_EQ(depth, 1000);

    // Objects count as arrays do; the input of 40,000 brackets once crashed the parser.
    QString objects;
    // Even levels open an object with six characters and odd ones an array with one. The 1000
    // levels make 500 pairs of seven characters, so the bracket appended after them is at 3500.
    for (int level = 0; level < CJson::kMaxNesting; ++level)
        objects += level % 2 ? "[" : "{\"a\": ";
    struct Case
    {
        QString text;
        int bracket; // where the container one level too deep opens
    };
    const Case cases[] = {
        {arrays(CJson::kMaxNesting + 1), 1000}, {objects + "[1]", 3500}, {QString(40000, '['), 1000}};
    for (const Case& row : cases) {
        // Two leading blanks and a start at 2 move the expected error by 2 and show that a failure
        // returns to the start of the parse.
        CScanner scanner("  " + row.text);
        scanner.SetPos(2);
        EXPECT_FALSE(CJson::Parse(scanner)) << row.bracket;
        EXPECT_EQ(scanner.GetPos(), 2);
        EXPECT_EQ(scanner.GetErrorNumber(), 15);
        EXPECT_EQ(scanner.GetErrorPos(), 2 + row.bracket);
    }
}

TEST(CJsonTest, BuiltInSelfTestsPass)
{
    const QStringList names = {"CTest_Array",   "CTest_ArrayGemischt", "CTest_Null",  "CTest_NurText",
                               "CTest_NurZahl", "CTest_Objekt",        "CTest_false", "CTest_true"};
    ExpectSelfTestsPass(names);
}
