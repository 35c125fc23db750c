/*
 * Checks how text is turned into its stored form and read back. A table runs each text through
 * EscapeStoredText and then feeds the result to UnescapeStoredText, so both directions are tested
 * on the same string. Separate tests cover inputs whose reading depends on the order of the
 * replacement steps.
 */
#include "tree/StoredTextEscaping.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase
{
    QString plain;
    QString stored;
    QString readBack; // the plain text when it differs from plain
};

TEST(StoredTextEscaping, TableOfStoredFormsBothWays)
{
    // Every kind of line break is stored as \n and read back as CR LF. In a run of spaces only the
    // last one before other text stays plain, so three become "#20;#20; b"; spaces at either end
    // are coded too.
    const EscapeCase cases[] = {
        {"", "", {}},
        {"~", "&#38;sim;", {}},
        {"a\r\nb", "a\\nb", {}},
        {"a\nb", "a\\nb", "a\r\nb"},
        {"a\rb", "a\\nb", "a\r\nb"},
        {"a\tb", "a b", "a b"},
        {"a\t b", "a#20;#20;b", "a  b"},
        {" a ", "#20;a#20;", {}},
        {"a   b", "a#20;#20; b", {}},
        {"&#228;", "&#38;#35;228;", {}},
        {"a\\nb", "a\\\\nb", {}},
        {" a\r\n", "#20;a\\n", {}},
        {"#", "#35;", {}},
        {"\"x\"", "&#34;x&#34;", {}},
        {"<a & b>", "&#60;a &#38; b&#62;", {}},
        {QString::fromUtf8("Äpfel über Straße"), "&#196;pfel &#252;ber Stra&#223;e", {}},
        {QString::fromUtf8("5 µm 3 € ç Ç"), "5 &micro;m 3 &euro; &#231; &#199;", {}},
        {QString::fromUtf8("°²³´éèêëàâôîïùûáÁíÍóÓúÚñÑ¡¿æÆøØýÝ£"),
         "&#176;&#178;&#179;&#180;&#233;&#232;&#234;&#235;&#224;&#226;&#244;&#238;&#239;&#249;&#251;&#225;"
         "&#193;&#237;&#205;&#243;&#211;&#250;&#218;&#241;&#209;&#161;&#191;&#230;&#198;&#248;&#216;&#253;"
         "&#221;&#163;",
         {}},
    };
    for (const EscapeCase& testCase : cases) {
        const QString stored = EscapeStoredText(testCase.plain).q();
        EXPECT_EQ(stored, testCase.stored) << testCase.plain.toStdString();
        // The test is for null, not for empty: {} in a row gives a null string and means that the
        // plain text itself is expected back.
        const QString expected = testCase.readBack.isNull() ? testCase.plain : testCase.readBack;
        EXPECT_EQ(UnescapeStoredText(stored).q(), expected) << testCase.plain.toStdString();
    }
}

TEST(StoredTextEscaping, LiteralSimEntityReadsBackAsTilde)
{
    // The stored form of "&" followed by "sim;" comes back as "&sim;", which the last step turns into "~".
    EXPECT_EQ(UnescapeStoredText(EscapeStoredText("&sim;")), "~");
}

TEST(StoredTextEscaping, UnescapeKeepsUnknownBackslashes)
{
    // Only known sequences are replaced, so \t and a lone backslash at the end stay.
    EXPECT_EQ(UnescapeStoredText("a\\tb\\"), "a\\tb\\");
    // A doubled backslash before n gives one backslash and the letter n, not a line break.
    EXPECT_EQ(UnescapeStoredText("\\\\n"), "\\n");
}

} // namespace
