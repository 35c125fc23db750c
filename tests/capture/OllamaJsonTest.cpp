#include "capture/OllamaJson.h"

#include <gtest/gtest.h>

TEST(JsonEscape, EscapesQuotesBackslashesAndControlBytesOnly)
{
    struct Case
    {
        QByteArray input;
        QByteArray expected;
    };
    const Case cases[] = {
        {"", ""},
        {"a\"b\\c", "a\\\"b\\\\c"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r"},
        {QByteArray("\x00\x01\x0b\x1f", 4), "\\u0000\\u0001\\u000b\\u001f"},
        {"/ \x7f Größe €", "/ \x7f Größe €"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(JsonEscape(testCase.input), testCase.expected) << testCase.input.toStdString();
}

TEST(JsonGetString, FindsAndDecodesTheFirstStringMember)
{
    struct Case
    {
        QByteArray json;
        QByteArray expected;
    };
    const Case cases[] = {
        // Found by search: the first match of the quoted key, wherever it stands.
        {R"({"model":"m","response":"Hallo","response":"zweite"})", "Hallo"},
        {R"({"response" :  "mit Abstand"})", "mit Abstand"},
        {R"({"model":"m"})", ""},
        {R"({"response")", ""},
        {R"({"response":)", ""},
        {R"({"response":"offen bis zum Ende)", "offen bis zum Ende"},
        // A value that is no string is not taken, nor a string behind it.
        {R"({"response":42,"model":"m"})", ""},
        {R"({"response": null, "model":"m"})", ""},
        {R"({"response":{"text":"innen"}})", ""},
        {R"({"response":"\"\/\\\b\f\n\r\t\q"})", "\"/\\\b\f\n\r\t"
                                                 "q"},
        {R"({"response":"\u003c\u003E\u0026 \u00fc \u20ac"})", "<>& ü €"},
        // A surrogate pair is one character; a lone surrogate becomes the replacement character.
        {R"({"response":"\ud83d\ude00!"})", "\xF0\x9F\x98\x80!"},
        {R"({"response":"\ud83d x"})", "\xEF\xBF\xBD x"},
        // The four characters are read as "%x" reads them.
        {R"({"response":"\u 41ZY"})", "AY"},
        {R"({"response":"\u+41;;"})", "A;"},
        {R"({"response":"\u0x41-"})", "A-"},
        {R"({"response":"\u4gggX"})", "\x04X"},
        {R"({"response":"\uzzzzX"})", "X"},
        // Fewer than four characters after "u": the escape is dropped, copying goes on behind the "u".
        {"{\"response\":\"ab\\u12", "ab12"},
        {"{\"response\":\"ab\\", "ab\\"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(JsonGetString(testCase.json, "response"), testCase.expected) << testCase.json.toStdString();
}

TEST(JsonGetMemberKind, TellsATextFromAnotherValueAndFromNone)
{
    struct Case
    {
        QByteArray json;
        JsonMemberKind expected;
    };
    const Case cases[] = {
        {R"({"response":"Hallo"})", JsonMemberKind::text},
        {"{\"response\":\r\n\t \"\"}", JsonMemberKind::text},
        {R"({"response":42})", JsonMemberKind::other},
        {R"({"response":[ "a" ]})", JsonMemberKind::other},
        {R"({"response":false})", JsonMemberKind::other},
        {R"({"model":"m"})", JsonMemberKind::missing},
        {R"({"response":  )", JsonMemberKind::missing},
        {R"({"response")", JsonMemberKind::missing},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(JsonGetMemberKind(testCase.json, "response"), testCase.expected)
            << testCase.json.toStdString();
}
