// The report model: what each add operation puts into its entry, size prefixes, multi-line texts,
// the LaTeX text helpers of the entries, and emptying a report.

#include "reports/CBericht.h"
#include "reports/CBericht_Fetttext.h"
#include "reports/CBericht_Kleiner_Text.h"
#include "reports/CBericht_Text.h"
#include "reports/CBericht_Ueberschrift.h"
#include "reports/CBericht_Ueberschrift2.h"
#include "reports/CBericht_XTChart.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

// Yields null for an entry that is not a CBericht_Textdef. The report must already have an entry
// list, since GetEntries returns null for a report to which nothing was added.
CBericht_Textdef* EntryAt(const CBericht& report, int index)
{
    return dynamic_cast<CBericht_Textdef*>(report.GetEntries()->GetAt(index));
}

// One row per add operation: the call to run on an empty report and the values its entry must then
// hold. The rows are filled by position, so the order of the fields matters.
struct AddCase
{
    const char* name;
    std::function<void(CBericht&)> add;
    // A reference, because type_info cannot be copied; the object typeid refers to lives until the
    // program ends.
    const std::type_info& kind;
    int positioned, userValue, indent, spaceBefore, spaceAfter;
    double posX, posY;
    const char* cssClass;
};

} // namespace

TEST(CBericht, EachAddOperationFillsItsEntry)
{
    // Numbers such as 7, 33 and 11 differ within a row, so that two swapped arguments show up.
    // Headings bring their own spacing: indent 5, then 60 or 90 before and 20 after. The
    // positioned heading is the one row with an empty class; the positioned text takes the
    // report's.
    const AddCase cases[] = {
        {"AddHeading", [](CBericht& r) { r.AddHeading("H"); }, typeid(CBericht_Ueberschrift), 0, 0, 5, 60, 20,
         0, 0, "report"},
        {"AddHeading2", [](CBericht& r) { r.AddHeading2("H"); }, typeid(CBericht_Ueberschrift2), 0, 0, 5, 90,
         20, 0, 0, "report"},
        {"AddPositionedHeading", [](CBericht& r) { r.AddPositionedHeading("H", 2.5, 4.0); },
         typeid(CBericht_Ueberschrift), 1, 0, 5, 60, 20, 2.5, 4.0, ""},
        {"AddText", [](CBericht& r) { r.AddText("H", 7, 33, 11); }, typeid(CBericht_Text), 0, 7, 33, 0, 11, 0,
         0, "report"},
        {"AddBoldText", [](CBericht& r) { r.AddBoldText("H", 8, 34, 12); }, typeid(CBericht_Fetttext), 0, 8,
         34, 0, 12, 0, 0, "report"},
        {"AddSmallText", [](CBericht& r) { r.AddSmallText("H", 9, 35, 13); }, typeid(CBericht_Kleiner_Text),
         0, 9, 35, 0, 13, 0, 0, "report"},
        {"AddTextWithClass", [](CBericht& r) { r.AddTextWithClass("own", "H"); }, typeid(CBericht_Text), 0, 0,
         20, 0, 20, 0, 0, "own"},
        {"AddPositionedText", [](CBericht& r) { r.AddPositionedText("H", 1.5, 2.0, 3, 4, 5); },
         typeid(CBericht_Text), 1, 3, 4, 0, 5, 1.5, 2.0, "report"},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBericht report;
        // Set before the add operation, so that the rows expecting "report" show that the entry
        // took the class over, and the row with "own" that an explicit class wins.
        report.SetCssClass("report");
        c.add(report);
        ASSERT_NE(report.GetEntries(), nullptr);
        ASSERT_EQ(report.GetEntries()->GetSize(), 1);
        CBericht_Textdef* entry = EntryAt(report, 0);
        ASSERT_NE(entry, nullptr);
        // Compares the exact dynamic type. A cast would also accept a derived class, so a heading
        // that derives from the text entry could pass for a text.
        EXPECT_EQ(typeid(*entry), c.kind);
        EXPECT_EQ(entry->GetBericht(), &report);
        EXPECT_EQ(entry->GetText(), CString("H"));
        EXPECT_EQ(entry->GetPositioned(), c.positioned);
        EXPECT_EQ(entry->GetUserValue(), c.userValue);
        EXPECT_EQ(entry->GetIndent(), c.indent);
        EXPECT_EQ(entry->GetSpaceBefore(), c.spaceBefore);
        EXPECT_EQ(entry->GetSpaceAfter(), c.spaceAfter);
        EXPECT_DOUBLE_EQ(entry->GetPosX(), c.posX);
        EXPECT_DOUBLE_EQ(entry->GetPosY(), c.posY);
        EXPECT_EQ(entry->GetCssClass(), CString(c.cssClass));
    }
}

TEST(CBericht, KindsTakeTheirSizesWeightAndKeptLinesFromTheReport)
{
    // The sizes are fractions on purpose: entries cut them to whole numbers instead of rounding,
    // so 10.9 becomes 10, 7.5 becomes 7 and 12.7 becomes 12.
    CBericht report;
    report.SetTextSize(10.9);
    report.SetSmallTextSize(7.5);
    report.SetHeadingSize(14.2);
    report.SetHeading2Size(12.7);
    report.AddText("a", 0, 0, 0);
    report.AddBoldText("b", 0, 0, 0);
    report.AddSmallText("c", 0, 0, 0);
    report.AddHeading("d");
    report.AddHeading2("e");
    const struct
    {
        // Bold text differs from plain text in weight alone. Headings keep more lines together,
        // three for the first level and two for the second.
        int fontSize, bold, keepLines;
    } expected[] = {{10, 0, 1}, {10, 1, 1}, {7, 0, 1}, {14, 1, 3}, {12, 1, 2}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EntryAt(report, i)->GetFontSize(), expected[i].fontSize);
        EXPECT_EQ(EntryAt(report, i)->IsBold(), expected[i].bold);
        EXPECT_EQ(EntryAt(report, i)->GetKeepLines(), expected[i].keepLines);
    }
}

TEST(CBericht, SizePrefixesAreRecognisedOnlyExactly)
{
    // The prefix counts only at the start of the text and in exactly this case, so "(size+1)Titel"
    // and "Titel (Size+1)" stay whole. "(Size" has five characters, fewer than the eight that are
    // removed, and so leaves an empty text.
    const struct
    {
        const char* text;
        double factor;
        bool recognised;
        const char* withoutSize;
    } cases[] = {
        {"(Size+1)Titel", 1.2, true, "Titel"},
        {"(Size+2)Titel", 1.4, true, "Titel"},
        {"(Size+3)Titel", 1.8, true, "Titel"},
        {"(Size-1)Titel", 0.9, true, "Titel"},
        {"(Size-2)Titel", 0.8, true, "Titel"},
        {"(Size-3)Titel", 0.7, true, "Titel"},
        // Not one of the six: the factor stays 1, yet any "(Size" loses its first eight characters.
        {"(Size+4)Titel", 1.0, false, "Titel"},
        {"(size+1)Titel", 1.0, false, "(size+1)Titel"},
        {"(Size", 1.0, false, ""},
        {"Titel (Size+1)", 1.0, false, "Titel (Size+1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so the check fails if the function leaves
        // the flag unwritten, in the false cases too.
        bool recognised = !c.recognised;
        EXPECT_DOUBLE_EQ(SizePrefixFactor(c.text, &recognised), c.factor);
        EXPECT_EQ(recognised, c.recognised);
        CBericht_Text entry;
        entry.SetText(c.text);
        EXPECT_EQ(entry.GetTextWithoutSize(), CString(c.withoutSize));
    }
}

TEST(CBericht, MultilineTextGivesOneEntryPerLineWithPrefixAndLineFlags)
{
    CBericht report;
    report.SetCssClass("absatz");
    // The size prefix stands before the first line only, yet it has to be repeated on the second,
    // because each line becomes an entry that is sized by itself.
    report.AddMultilineText("(Size-1)erste\r\nzweite", 4, 25, 15);
    ASSERT_EQ(report.GetEntries()->GetSize(), 2);
    const struct
    {
        // The two flags mark the ends of the block: the first entry has 1 and 0, the second 0 and
        // 1.
        const char* text;
        int first, last;
    } expected[] = {{"(Size-1)erste", 1, 0}, {"(Size-1)zweite", 0, 1}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CBericht_Textdef* entry = EntryAt(report, i);
        EXPECT_EQ(typeid(*entry), typeid(CBericht_Text));
        EXPECT_EQ(entry->GetText(), CString(expected[i].text));
        EXPECT_EQ(entry->GetFirstLine(), expected[i].first);
        EXPECT_EQ(entry->GetLastLine(), expected[i].last);
        EXPECT_EQ(entry->GetUserValue(), 4);
        EXPECT_EQ(entry->GetIndent(), 25);
        EXPECT_EQ(entry->GetSpaceAfter(), 15);
        EXPECT_EQ(entry->GetCssClass(), CString("absatz"));
    }

    CBericht single;
    single.AddMultilineText("nur eine", 0, 0, 0);
    ASSERT_EQ(single.GetEntries()->GetSize(), 1);
    // A single line is both the beginning and the end of its block, so both flags are set.
    EXPECT_EQ(EntryAt(single, 0)->GetFirstLine(), 1);
    EXPECT_EQ(EntryAt(single, 0)->GetLastLine(), 1);

    CBericht empty;
    empty.AddMultilineText("", 0, 0, 0);
    // An empty text adds no entry. Whether the list was created on the way is left open, so null
    // and an empty list both pass.
    EXPECT_TRUE(!empty.GetEntries() || empty.GetEntries()->IsEmpty());
}

TEST(CBericht, AddEntryIfFilledAddsOnlyWhatHoldsEnough)
{
    {
        CBericht report;
        // Declared with the base type because the call takes the pointer by reference: it stays as
        // it is when the report accepts the entry and becomes null when the entry is turned down.
        CBerichteintrag* entry = new CBericht_Text;
        static_cast<CBericht_Text*>(entry)->SetText("Inhalt");
        report.AddEntryIfFilled(entry, false, "Kapitel", "leer");
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(report.GetEntries()->GetSize(), 2);
        // An accepted entry is preceded by a second-level heading with the given title, hence two
        // entries, with the passed one at index 1.
        EXPECT_EQ(typeid(*EntryAt(report, 0)), typeid(CBericht_Ueberschrift2));
        EXPECT_EQ(EntryAt(report, 0)->GetText(), CString("Kapitel"));
        EXPECT_EQ(report.GetEntries()->GetAt(1), entry);
        EXPECT_EQ(entry->GetBericht(), &report);
    }
    {
        // One thing is not enough when two are needed; an empty text holds nothing at all.
        for (const bool needsTwo : {true, false}) {
            CBericht report;
            auto* text = new CBericht_Text;
            // With needsTwo set, the single text "eins" falls short; without it, one thing would
            // do, but the empty text does not count as one.
            text->SetText(needsTwo ? "eins" : "");
            CBerichteintrag* entry = text;
            report.AddEntryIfFilled(entry, needsTwo, "Kapitel", "Keine Angaben");
            EXPECT_EQ(entry, nullptr);
            // In place of the rejected entry the report gets the substitute text alone, without
            // the chapter heading.
            ASSERT_EQ(report.GetEntries()->GetSize(), 1);
            EXPECT_EQ(EntryAt(report, 0)->GetText(), CString("Keine Angaben"));
            EXPECT_EQ(EntryAt(report, 0)->GetIndent(), 20);
            EXPECT_EQ(EntryAt(report, 0)->GetSpaceAfter(), 20);
        }
    }
    {
        // A chart without data is rejected as well. As the substitute text is empty, nothing is
        // added and the entry list is not even created.
        CBericht report;
        CBerichteintrag* chart = new CBericht_XTChart;
        report.AddEntryIfFilled(chart, false, "Kapitel", "");
        EXPECT_EQ(chart, nullptr);
        EXPECT_EQ(report.GetEntries(), nullptr);
    }
}

TEST(CBericht, ConvertListBlocksFramesRunsOfMarkedLines)
{
    // The marker is cut off and the rest of the line kept, so "* eins" gives two blanks after
    // \item and "*a" gives one. An unmarked line ends the list, which is why "*a", "x", "*b"
    // yields two lists. Line feeds come out as carriage return plus line feed, with none added
    // before a list at the start or after one at the end.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"davor\n* eins\n* zwei\ndanach",
         "davor\r\n\\begin{itemize}\r\n{\\item  eins}\r\n{\\item  zwei}\r\n\\end{itemize}\r\ndanach"},
        {"*a\n*b", "\\begin{itemize}\r\n{\\item a}\r\n{\\item b}\r\n\\end{itemize}"},
        {"*a\nx\n*b", "\\begin{itemize}\r\n{\\item a}\r\n\\end{itemize}\r\nx\r\n\\begin{itemize}\r\n{\\item "
                      "b}\r\n\\end{itemize}"},
        {"ohne Liste", "ohne Liste"},
        // A double quote that opens a line starts a run up to its partner, line feeds included: the
        // quotes are dropped and the lines inside are no list items.
        {"\"x\n*a\"\n*b", "x\n*a\r\n\\begin{itemize}\r\n{\\item b}\r\n\\end{itemize}"},
    };
    CBericht_Text entry;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The conversion changes its argument in place, so it works on a copy of the row's text.
        CString text = c.text;
        entry.ConvertListBlocks(text, "*", "itemize");
        EXPECT_EQ(text, CString(c.expected));
    }
}

TEST(CBericht, ReplacePairedMarkerPairsAndLeavesTheOddOne)
{
    // Markers pair from left to right. In the first row the first two quotes become \ag{ and },
    // and the third has no partner. In the second row the closing quote is directly followed by a
    // new opening one, and the two pairs stay separate.
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a \"b\" c \"d", "a \\ag{b} c \"d"},
        {"\"x\"\"y\"", "\\ag{x}\\ag{y}"},
        {"kein Zeichen", "kein Zeichen"},
        {"", ""},
    };
    CBericht_Text entry;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString text = c.text;
        // The last argument replaces a marker without a partner; passing the marker itself leaves
        // it as it was.
        entry.ReplacePairedMarker(text, "\"", "\\ag{", "}", "\"");
        EXPECT_EQ(text, CString(c.expected));
    }
    // Two bars form one pair, so the "!" is not used here. The next text has three bars, and the
    // last one turns into "!".
    CString fallback = "a|b|c";
    entry.ReplacePairedMarker(fallback, "|", "<", ">", "!");
    EXPECT_EQ(fallback, CString("a<b>c"));
    CString odd = "a|b|c|d";
    entry.ReplacePairedMarker(odd, "|", "<", ">", "!");
    EXPECT_EQ(odd, CString("a<b>c!d"));
}

TEST(CBericht, ClearDeletesEntriesAndResetsTheCursor)
{
    CBericht report;
    report.SetCursorX(12);
    report.SetCursorY(34);
    // Clearing a report that has no entries is allowed and still resets the cursor.
    report.Clear();
    EXPECT_EQ(report.GetEntries(), nullptr);
    EXPECT_EQ(report.GetCursorX(), 0);
    EXPECT_EQ(report.GetCursorY(), 0);

    report.AddText("a", 0, 0, 0);
    report.AddHeading("b");
    report.SetCursorY(500);
    // Clear drops the list itself, not just its content, so GetEntries is null again until the
    // next add operation creates a new list, as the last lines show.
    report.Clear();
    EXPECT_EQ(report.GetEntries(), nullptr);
    EXPECT_EQ(report.GetCursorY(), 0);
    report.AddText("neu", 0, 0, 0);
    EXPECT_EQ(report.GetEntries()->GetSize(), 1);
}
