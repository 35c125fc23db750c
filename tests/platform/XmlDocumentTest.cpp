/*
 * Builds XML trees through the helper functions, prints and parses them, and compares names,
 * values and depths. The round trip appends nodes, prints the document, parses the text and reads
 * it back from the root element; other cases give text or raw bytes straight to the parser.
 * Parsing hands back an owned document or null, so tests assert on it before they take element
 * pointers, which live no longer than the document.
 */
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

// The whole output is compared, so a change of indent, line break or quoting fails here. Text
// stays on the line of its element, while child elements get lines of their own.
TEST(XmlDocument, PrintsDeclarationAndNestedElementsWithFourBlankIndent)
{
    TiXmlDocument document;
    AppendXmlDeclaration(&document);
    TiXmlElement* root = AppendXmlElement(&document, "Root");
    TiXmlElement* entry = AppendXmlElement(root, "Mappe");
    SetXmlAttribute(entry, "TypeOf", "Mappe");
    AppendXmlText(AppendXmlElement(entry, "Bezeichnung"), "Akte");

    EXPECT_EQ(PrintXml(&document).q(), QString("<?xml version=\"1.0\" ?>\n"
                                               "<Root>\n"
                                               "    <Mappe TypeOf=\"Mappe\">\n"
                                               "        <Bezeichnung>Akte</Bezeichnung>\n"
                                               "    </Mappe>\n"
                                               "</Root>\n"));
}

// Ω and 漢字 have no place in Windows-1252, so a detour through that code page would lose them; €
// and Ä alone would not show it.
TEST(XmlDocument, NamesAndValuesOutsideTheAnsiCodePageSurviveTheRoundTrip)
{
    const QString value = QString::fromUtf8("Zoë – Ω 漢字 €");
    TiXmlDocument document;
    AppendXmlDeclaration(&document);
    TiXmlElement* root = AppendXmlElement(&document, QString::fromUtf8("Wurzel_Ä"));
    SetXmlAttribute(root, QString::fromUtf8("Größe"), value);
    AppendXmlText(AppendXmlElement(root, "Text"), value);

    std::unique_ptr<TiXmlDocument> parsed = ParseXml(PrintXml(&document));
    ASSERT_TRUE(parsed);
    TiXmlElement* parsedRoot = XmlRootElement(parsed.get());
    EXPECT_EQ(XmlElementName(parsedRoot).q(), QString::fromUtf8("Wurzel_Ä"));
    EXPECT_EQ(GetXmlAttribute(parsedRoot, QString::fromUtf8("Größe")).q(), value);
    EXPECT_EQ(GetXmlElementText(XmlFirstChildElement(parsedRoot, "Text")).q(), value);
}

TEST(XmlDocument, BytesInTheOldAnsiCodePageAreReadAsWindows1252)
{
    // "Müller €" in Windows-1252, declared as such by an old file.
    const std::string bytes =
        "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><A Name=\"M\xFCller \x80\"/>";
    std::unique_ptr<TiXmlDocument> parsed = ParseXmlBytes(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(GetXmlAttribute(XmlRootElement(parsed.get()), "Name").q(), QString::fromUtf8("Müller €"));
}

TEST(XmlDocument, DeclarationWithoutEncodingMeansUtf8)
{
    // C3 BC is one ü in UTF-8 but would come out as Ã¼ if read in the ANSI code page.
    const std::string bytes = "<?xml version=\"1.0\" ?><A Name=\"M\xC3\xBCller\"/>";
    std::unique_ptr<TiXmlDocument> parsed = ParseXmlBytes(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(GetXmlAttribute(XmlRootElement(parsed.get()), "Name").q(), QString::fromUtf8("Müller"));
}

TEST(XmlDocument, ChildLookupByNameAndSiblings)
{
    // B stands between two A elements, so the sibling search by name has to step over it, while
    // the search without a name has to stop at it. The empty attribute of the third A still counts
    // as present.
    std::unique_ptr<TiXmlDocument> parsed = ParseXml("<Root><A n=\"1\"/><B/><A n=\"2\"/><A n=\"\"/></Root>");
    ASSERT_TRUE(parsed);
    TiXmlElement* root = XmlRootElement(parsed.get());
    TiXmlElement* first = XmlFirstChildElement(root, "A");
    TiXmlElement* second = XmlNextSiblingElement(first, "A");
    TiXmlElement* third = XmlNextSiblingElement(second, "A");
    EXPECT_EQ(GetXmlAttribute(first, "n"), "1");
    EXPECT_EQ(GetXmlAttribute(second, "n"), "2");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(HasXmlAttribute(third, "n"));
    EXPECT_FALSE(HasXmlAttribute(third, "m"));
    EXPECT_EQ(XmlNextSiblingElement(third, "A"), nullptr);
    EXPECT_EQ(XmlElementName(XmlNextSiblingElement(first)), "B");
    EXPECT_EQ(XmlFirstChildElement(root, "C"), nullptr);
    EXPECT_EQ(GetXmlElementText(first), "");
}

TEST(XmlDocument, BrokenTextAndNullNodesGiveNeutralAnswers)
{
    EXPECT_FALSE(ParseXml("<Root><A></Root>"));
    EXPECT_EQ(XmlFirstChildElement(nullptr, "A"), nullptr);
    EXPECT_EQ(GetXmlAttribute(nullptr, "A"), "");
    EXPECT_EQ(GetXmlElementText(nullptr), "");
    EXPECT_EQ(PrintXml(nullptr), "");
    // Nothing comes back to compare; the call passes when it returns without touching the null
    // node.
    SetXmlAttribute(nullptr, "A", "B");
    EXPECT_EQ(AppendXmlText(nullptr, "A"), nullptr);
}

// Repeats the opening text, then the closing text as often: depth 2 with "<a>" and "</a>" gives
// "<a><a></a></a>". The opening may hold more than a tag, as long as it leaves one element open.
std::string Nested(int depth, const std::string& open, const std::string& close)
{
    std::string text;
    for (int level = 0; level < depth; ++level)
        text += open;
    for (int level = 0; level < depth; ++level)
        text += close;
    return text;
}

TEST(XmlDocument, ElementsNestAThousandDeepAndDeeperTextIsRefusedBeforeTinyXmlParsesIt)
{
    std::unique_ptr<TiXmlDocument> atLimit =
        ParseXml(CString(QString::fromStdString(Nested(kMaxXmlNesting, "<a>", "</a>"))));
    ASSERT_TRUE(atLimit);
    int depth = 0;
    for (TiXmlElement* element = XmlRootElement(atLimit.get()); element;
         element = XmlFirstChildElement(element))
        ++depth;
    // The literal pins the limit itself, so changing kMaxXmlNesting fails here although the
    // generated texts follow it.
    EXPECT_EQ(depth, 1000);
    EXPECT_FALSE(ParseXml(CString(QString::fromStdString(Nested(kMaxXmlNesting + 1, "<a>", "</a>")))));
    EXPECT_TRUE(ParseXmlBytes(Nested(kMaxXmlNesting, "<a>", "</a>")));
    EXPECT_FALSE(ParseXmlBytes(Nested(kMaxXmlNesting + 1, "<a>", "</a>")));
    // 40,000 levels, a megabyte of text, once crashed TinyXML itself.
    EXPECT_FALSE(
        ParseXml(CString(QString::fromStdString(Nested(40000, "<Eintrag Name=\"x\">", "</Eintrag>")))));

    // Elements side by side and empty elements add no depth.
    std::string wide = "<?xml version=\"1.0\" ?>\n<Root>";
    // These are 10,000 elements on one level, so a check that counted opening tags without taking
    // closed ones off again would refuse the text.
    for (int i = 0; i < 5000; ++i)
        wide += "<a x=\"1\" /><b>t</b>";
    EXPECT_TRUE(ParseXmlBytes(wide + "</Root>"));
}

TEST(XmlDocument, MarkupThatHidesEndTagsFromTinyXmlHidesThemFromTheDepthCheckToo)
{
    // Each element holds something in which TinyXML passes over what looks like end tags.
    const char* const hiding[] = {
        "<a x=\"</a></a>\">",               // a quoted attribute value
        "<a x='</a>' y = \"/>\">",          // quotes of both kinds
        "<a><!-- </a></a> -->",             // a comment
        "<a><![CDATA[</a></a>]]>",          // character data
        "<a><?xml version=\"></a></a>\"?>", // a declaration, whose quoted values may hold ">"
        "<a>&#x</a></a>x;",                 // a character reference, which runs to its ";"
        "<a><!x </a>",                      // markup TinyXML does not know, which runs to the next ">"
    };
    // A check that took the hidden end tags as real would count the first entry as one level up
    // and two down, and would never see the limit passed. So one level too many must be refused
    // for each entry, and the text at the limit must still parse.
    for (const char* open : hiding) {
        EXPECT_TRUE(ParseXmlBytes(Nested(kMaxXmlNesting, open, "</a>"))) << open;
        EXPECT_FALSE(ParseXmlBytes(Nested(kMaxXmlNesting + 1, open, "</a>"))) << open;
        EXPECT_FALSE(ParseXmlBytes(Nested(40000, open, "</a>"))) << open;
    }
}

} // namespace
