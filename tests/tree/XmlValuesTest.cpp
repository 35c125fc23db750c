/*
 * Checks how single values are written to an XML element and read back. A writer leaves out a
 * value equal to its default and the reader puts the default back in, so both sides must be given
 * the same default. Truth values and numbers are looked for in an attribute first and then in a
 * child element of the same name, while text is taken from a child element only. Parse supplies
 * the documents for the read cases, and an element taken from one lives only as long as that
 * document.
 */
#include "tree/XmlValues.h"
#include "files/DateText.h"
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TiXmlDocument> Parse(const char* text)
{
    // The expectation notes a failure but does not stop the test, so a null document would still
    // be returned to the caller.
    std::unique_ptr<TiXmlDocument> document = ParseXml(text);
    EXPECT_TRUE(document) << text;
    return document;
}

TEST(XmlValues, FieldsEqualToTheirDefaultsAreNotWritten)
{
    TiXmlElement element("E");
    XmlWriteBool(&element, "Flag", true, true);
    XmlWriteInt(&element, "Zahl", 5, 5);
    XmlWriteText(&element, "Text", "Gleich", "Gleich");
    // The date writers take no default; an invalid date is the value they leave out.
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    XmlWriteDate(&element, "Datum", invalid);
    XmlWriteDateTime(&element, "Zeit", invalid);
    EXPECT_EQ(PrintXml(&element), "<E />\n");

    // The variables start with values other than the defaults, so a reader that leaves its
    // variable untouched is noticed.
    bool flag = false;
    int number = 0;
    CString text;
    COleDateTime date(2020, 1, 1, 0, 0, 0);
    const COleDateTime fallback(2021, 2, 3, 0, 0, 0);
    XmlReadBool(&element, "Flag", flag, true);
    XmlReadInt(&element, "Zahl", number, 5);
    XmlReadText(&element, "Text", text, "Gleich");
    XmlReadDate(&element, "Datum", date, fallback);
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(text, "Gleich");
    EXPECT_EQ(double(date), double(fallback));
}

TEST(XmlValues, WrittenValuesReadBack)
{
    TiXmlElement element("E");
    XmlWriteBool(&element, "Ja", true, false);
    XmlWriteBool(&element, "Nein", false, true);
    XmlWriteInt(&element, "Zahl", -42, 0);
    // Blanks at both ends and the line break pair are the parts an XML round trip loses most
    // easily; they must come back unchanged.
    XmlWriteText(&element, "Text", " Zeile 1\r\nZeile 2 ", "");
    const COleDateTime when(2026, 3, 14, 10, 20, 30);
    XmlWriteDate(&element, "Datum", when);
    XmlWriteDateTime(&element, "Zeit", when);

    EXPECT_EQ(GetXmlAttribute(&element, "Ja"), "Y");
    EXPECT_EQ(GetXmlAttribute(&element, "Nein"), "N");
    EXPECT_EQ(GetXmlAttribute(&element, "Zahl"), "-42");
    EXPECT_EQ(GetXmlAttribute(&element, "Datum"), FormatDate(when));
    EXPECT_EQ(GetXmlAttribute(&element, "Zeit"), FormatDateTime(when));

    // Through the printed text, as the clipboard carries it.
    std::unique_ptr<TiXmlDocument> parsed = ParseXml(PrintXml(&element));
    ASSERT_TRUE(parsed);
    TiXmlElement* read = XmlRootElement(parsed.get());
    bool yes = false;
    bool no = true;
    int number = 0;
    CString text;
    COleDateTime date;
    COleDateTime dateTime;
    XmlReadBool(read, "Ja", yes, false);
    XmlReadBool(read, "Nein", no, true);
    XmlReadInt(read, "Zahl", number, 0);
    XmlReadText(read, "Text", text, "");
    XmlReadDate(read, "Datum", date, COleDateTime());
    XmlReadDateTime(read, "Zeit", dateTime, COleDateTime());
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(number, -42);
    EXPECT_EQ(text, " Zeile 1\r\nZeile 2 ");
    EXPECT_EQ(date.GetDay(), 14);
    // The date field drops the time of day, so 10:20:30 reads back as hour 0, while the date and
    // time field keeps its 30 seconds.
    EXPECT_EQ(date.GetHour(), 0);
    EXPECT_EQ(dateTime.GetSecond(), 30);
}

TEST(XmlValues, TruthValueReadCases)
{
    struct Case
    {
        const char* xml;
        bool defaultValue;
        bool expected;
    };
    // J, Ja, y and 1 read as true, but a small j reads as false even against a default of true. An
    // empty attribute counts as absent: the child element decides, and without a child the default
    // does. An empty child element is a value and reads as false.
    const Case cases[] = {
        {"<E F=\"J\"/>", false, true},           {"<E F=\"j\"/>", true, false},
        {"<E F=\"N\"/>", true, false},           {"<E F=\"1\"/>", false, true},
        {"<E F=\"y\"/>", false, true},           {"<E F=\"Ja\"/>", false, true},
        {"<E F=\"\"><F>Y</F></E>", false, true}, {"<E F=\"\"/>", true, true},
        {"<E><F></F></E>", true, false},         {"<E/>", true, true},
    };
    for (const Case& testCase : cases) {
        std::unique_ptr<TiXmlDocument> document = Parse(testCase.xml);
        // Starting from the opposite of the expected result makes a reader that sets nothing fail.
        bool value = !testCase.expected;
        XmlReadBool(XmlRootElement(document.get()), "F", value, testCase.defaultValue);
        EXPECT_EQ(value, testCase.expected) << testCase.xml;
    }
}

TEST(XmlValues, IntReadCases)
{
    struct Case
    {
        const char* xml;
        int expected;
    };
    // Leading digits count, so 12abc gives 12, and text without digits gives 0 and not the default
    // of 99. The default is left for the element that has neither attribute nor child; an empty
    // attribute passes on to the child, here 33.
    const Case cases[] = {
        {"<E N=\"12abc\"/>", 12},        {"<E N=\"abc\"/>", 0},  {"<E N=\"-7\"/>", -7},
        {"<E N=\"\"><N>33</N></E>", 33}, {"<E><N>x</N></E>", 0}, {"<E/>", 99},
    };
    for (const Case& testCase : cases) {
        std::unique_ptr<TiXmlDocument> document = Parse(testCase.xml);
        int value = -1;
        XmlReadInt(XmlRootElement(document.get()), "N", value, 99);
        EXPECT_EQ(value, testCase.expected) << testCase.xml;
    }
}

TEST(XmlValues, TextIsReadFromTheChildElementOnly)
{
    std::unique_ptr<TiXmlDocument> attribute = Parse("<E T=\"Attribut\"/>");
    CString text;
    XmlReadText(XmlRootElement(attribute.get()), "T", text, "Vorgabe");
    EXPECT_EQ(text, "Vorgabe");

    std::unique_ptr<TiXmlDocument> empty = Parse("<E><T/></E>");
    // An empty child is a stored value and replaces the text left from the step before; the
    // default is for a missing child only.
    XmlReadText(XmlRootElement(empty.get()), "T", text, "Vorgabe");
    EXPECT_EQ(text, "");

    // The text is decoded twice. The XML parser turns &amp; into &, leaving
    // M&#252;ller#20;#20;&#38;sim; and the reader then makes ü of &#252; and a blank of each #20;
    // while &#38;sim; stands for &sim; and ends as ~.
    std::unique_ptr<TiXmlDocument> escaped = Parse("<E><T>M&amp;#252;ller#20;#20;&amp;#38;sim;</T></E>");
    XmlReadText(XmlRootElement(escaped.get()), "T", text, "");
    EXPECT_EQ(text.q(), QString::fromUtf8("Müller  ~"));
}

TEST(XmlValues, DatesThatCannotBeReadAreInvalidNotTheDefault)
{
    std::unique_ptr<TiXmlDocument> document = Parse("<E D=\"kein Datum\"/>");
    COleDateTime date;
    // A missing date gives the fallback, but one that is present and unreadable must stay
    // recognisable as invalid.
    XmlReadDate(XmlRootElement(document.get()), "D", date, COleDateTime(2021, 2, 3, 0, 0, 0));
    EXPECT_NE(date.GetStatus(), COleDateTime::valid);
}

TEST(XmlValues, NullElementGivesDefaultsAndWritesNothing)
{
    XmlWriteText(nullptr, "T", "a", "");
    int number = 0;
    XmlReadInt(nullptr, "N", number, 4);
    EXPECT_EQ(number, 4);
    CString text;
    XmlReadText(nullptr, "T", text, "d");
    EXPECT_EQ(text, "d");
}

} // namespace
