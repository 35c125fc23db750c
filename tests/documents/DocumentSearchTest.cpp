// The search run at the documents: the word test, the eight modes, the result rows, the progress text
// and a cancelled run.

#include "documents/ContainsAllWords.h"
#include "files/DateText.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tree/TreeVisitors.h"
#include "ui/CProgressWnd.h"

#include <QDir>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One hit as the search reports it, turned into QString for comparison. The tree entry that comes
// with a hit is not recorded.
struct Row
{
    QString date, name, folder, file;
};

// A search run over the folder that records its rows.
class SearchRun
{
public:
    // The words reach the visitor as they are given. Tests therefore write them in upper case, as
    // the word test expects.
    SearchRun(int mode, const QStringList& words)
    {
        m_Visitor.SetMode(mode);
        for (const QString& word : words)
            m_Visitor.m_Words.Add(CString(word));
        // The callback holds the address of this object. A SearchRun must not be copied or moved,
        // or hits would be added to the rows of the object it was made from.
        m_Visitor.m_OnHit = [this](const CString& date, const CString& name, const CString& folder,
                                   const CString& file, CTreeEntry*) {
            m_Rows.append({date.q(), name.q(), folder.q(), file.q()});
        };
    }
    QStringList Names() const
    {
        QStringList names;
        for (const Row& row : m_Rows)
            names << row.name;
        return names;
    }
    CspUpdateSearchInfo m_Visitor;
    QList<Row> m_Rows;
};

// Passes the words on unchanged, including empty and lower-case ones, because the tests need to
// see how these are treated.
CStringArray Words(const QStringList& words)
{
    CStringArray list;
    for (const QString& word : words)
        list.Add(CString(word));
    return list;
}

} // namespace

// All words must occur, in any order and also inside a longer word: "2023;Rechnungen" satisfies
// RECHNUNG and 2023. An empty list and empty words are satisfied by any text.
TEST(ContainsAllWordsTest, EveryWordAsSubstringOfTheUpperCasedText)
{
    struct Case
    {
        const char* text;
        QStringList words;
        bool expected;
    } cases[] = {
        {"Rechnung Mai 2023", {"RECHNUNG", "2023"}, true},
        {"2023;Rechnungen", {"RECHNUNG", "2023"}, true},
        {"Rechnung 2022", {"RECHNUNG", "2023"}, false},
        {"irgendwas", {}, true},
        {"irgendwas", {"", ""}, true},
        {"", {"A"}, false},
        // The words are not converted: a lower-case word never matches.
        {"abc", {"abc"}, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(ContainsAllWords(test.text, Words(test.words)), test.expected) << test.text;
}

// The test without the upper-cased copy answers as the copy and a substring search in it do, for texts
// and words of every kind of character and for every place a word can stand.
TEST(ContainsAllWordsTest, AnswersAsTheUpperCasedCopy)
{
    // The reference answer, worked out the plain way. Each combination below is checked against
    // it, so no expected values have to be written down for the whole grid.
    const auto byCopy = [](const QString& text, const QStringList& words) {
        const QString upper = UpperCaseAToZ(CString(text)).q();
        for (const QString& word : words) {
            if (!upper.contains(word))
                return false;
        }
        return true;
    };
    // The signs [ ` { @ stand directly beside the letter ranges A to Z and a to z, where a
    // comparison one place off would show. The emoji takes two UTF-16 units, so positions and
    // characters no longer run in step.
    const QStringList texts{"",
                            "a",
                            "Rechnung",
                            "rechnung RECHNUNG",
                            "Größe straße Ärger ärger",
                            "zahlungserinnerungzahlung",
                            "aaaab",
                            "[a`z{@AZ]",
                            QString::fromUtf16(u"\U0001F600 emoji \xE9t\xE9 \u0430\u0431")};
    // AAAB in "aaaab" fails at index 0 on its fourth letter and matches from index 1, so a search
    // that does not start again after a partial match would miss it. ZAHLUNGX agrees with the text
    // up to its last letter.
    const QStringList words{"",       "A",        "B",      "RECHNUNG", "RECHNUNG RECHNUNG",
                            "GRÖSSE", "GRößE",    "STRAßE", "ÄRGER",    "ärger",
                            "AAAB",   "ZAHLUNGX", "[A`Z{@", "`",        "{",
                            "@AZ]",   "EMOJI",    "éTé",    "\u0430",   "rechnung"};
    for (const QString& text : texts) {
        for (const QString& word : words)
            EXPECT_EQ(ContainsAllWords(CString(text), Words({word})), byCopy(text, {word}))
                << text.toStdString() << " / " << word.toStdString();
        // One word found must not hide one that is missing: "a" holds A but not RECHNUNG, and
        // "Rechnung" the reverse.
        EXPECT_EQ(ContainsAllWords(CString(text), Words({"A", "RECHNUNG"})), byCopy(text, {"A", "RECHNUNG"}));
    }
}

class DocumentSearchTest : public testing::Test
{
protected:
    DocumentTree tree;
};

// Mode 0 tries title, keywords and comment. The first document would match by title and by comment
// but gives one row. "Rechnung 2022" is examined without a hit, hence 4 examined and 3 found.
TEST_F(DocumentSearchTest, TitleModeTestsTitleKeywordsCommentInOrderAndListsOnce)
{
    CDokumentendatei* may = tree.Add("Rechnung Mai 2023", "a.pdf");
    may->SetKommentar("Rechnung 2023");
    may->SetDatumsangabe(1);
    may->SetDatum(COleDateTime(2023, 5, 3, 0, 0, 0));
    tree.Add("Strom", "b.pdf")->SetKeywort("2023;Rechnungen");
    tree.Add("Rechnung 2022", "c.pdf");
    // The comment is in lower case and still matches, because the texts are compared in upper
    // case.
    tree.Add("Notiz", "d.pdf")->SetKommentar("rechnung vom 2023");

    SearchRun run(0, {"RECHNUNG", "2023"});
    tree.m_Folder->Accept(&run.m_Visitor);
    EXPECT_EQ(run.Names(), QStringList({"Rechnung Mai 2023", "Strom", "Notiz"}));
    ASSERT_EQ(run.m_Rows.size(), 3);
    // The expected date is made with FormatDate, so the test holds whatever format that function
    // uses. The second document has no date set, and its column stays empty.
    EXPECT_EQ(run.m_Rows[0].date, FormatDate(COleDateTime(2023, 5, 3, 0, 0, 0)).q());
    EXPECT_EQ(run.m_Rows[0].folder, "Ordner");
    EXPECT_EQ(run.m_Rows[0].file, "a.pdf");
    EXPECT_EQ(run.m_Rows[1].date, "");
    EXPECT_EQ(run.m_Visitor.GetFound(), 3);
    EXPECT_EQ(run.m_Visitor.GetExamined(), 4);
}

// Mode 1 also looks into the text. Brief is found by its text file alone, Scan already by its
// keywords and still only once, and Ohne has no text, which is simply no hit.
TEST_F(DocumentSearchTest, FullTextReadsTheTextBesideTheDocumentOnlyWhenNeeded)
{
    tree.Add("Brief", "brief.pdf");
    WriteText(tree.Path("brief.txt"), "Sehr geehrte Damen, die Rechnung über 2023");
    CDokumentendatei* both = tree.Add("Scan", "scan.TIF");
    both->SetKeywort("Rechnung 2023");
    WriteText(tree.Path("scan.TXT"), "Rechnung 2023");
    tree.Add("Ohne", "ohne.jpg");
    // Another type reads its own file as text.
    tree.Add("Notiz", "notiz.md", false);
    WriteText(tree.Path("notiz.md"), "rechnung 2023");

    SearchRun run(1, {"RECHNUNG", "2023"});
    tree.m_Folder->Accept(&run.m_Visitor);
    EXPECT_EQ(run.Names(), QStringList({"Brief", "Scan", "Notiz"}));
}

// The path has .pdf in the folder name as well as at its end. In such a folder the text beside
// beleg.pdf gives no hit although it contains the word, while the title of the second document
// does.
TEST_F(DocumentSearchTest, FullTextInAFolderNamedLikeAPdfOnlyCountsTitleAndKeywords)
{
    ASSERT_TRUE(QDir(tree.m_Directory.path()).mkdir("Belege.pdf.alt"));
    tree.Add("Beleg", "Belege.pdf.alt/beleg.pdf");
    WriteText(tree.Path("Belege.pdf.alt/beleg.txt"), "RECHNUNG");
    tree.Add("Rechnung", "Belege.pdf.alt/x.pdf");

    SearchRun run(1, {"RECHNUNG"});
    tree.m_Folder->Accept(&run.m_Visitor);
    EXPECT_EQ(run.Names(), QStringList({"Rechnung"}));
}

TEST_F(DocumentSearchTest, FlagAndFileModes)
{
    tree.Add("scan", "scan.TIF");
    tree.Add("tiff", "x.tiff");
    // A name that is nothing but an extension. Mode 2 passes over it, whereas mode 5 lists it.
    tree.Add("bare", ".tif");
    tree.Add("checked", "checked.jpg")->Setuberpruft(1);
    // This entry has its Loschen flag set and its file is missing, which is why it is the hit of
    // mode 4 and of mode 6.
    CDokumentendatei* gone = tree.Add("gone", "gone.gif", false);
    gone->SetLoschen(1);
    CDokumentendatei* png = tree.Add("png", "a.png");
    png->Setnoch_mal_uberprufen(1);
    tree.Add("pdf", "a.pdf");
    tree.Add("jpg", "a.jpg");
    WriteText(tree.Path("scan.txt"), "text");

    struct Case
    {
        int mode;
        QStringList names;
    } cases[] = {
        {2, {"scan", "tiff", "jpg"}},
        {3, {"png"}},
        {4, {"gone"}},
        // scan.TIF has scan.txt beside it; x.tiff, a.png and a.pdf are not tested.
        {5, {"bare", "checked", "jpg"}},
        {6, {"gone"}},
    };
    for (const Case& test : cases) {
        // A new run for each mode, since rows and counters add up within one visitor. These modes
        // need no words.
        SearchRun run(test.mode, {});
        tree.m_Folder->Accept(&run.m_Visitor);
        EXPECT_EQ(run.Names(), test.names) << "mode " << test.mode;
    }
}

// The page of the undated document has no date either, so it would be listed if mode 7 went down
// to the pages. The examined counter stays at 0 even though a document was found.
TEST_F(DocumentSearchTest, WithoutDateModeNeitherCountsNorVisitsFollowOnPages)
{
    CDokumentendatei* dated = tree.Add("dated", "a.pdf");
    dated->SetDatumsangabe(1);
    CDokumentendatei* undated = tree.Add("undated", "b.pdf");
    tree.AddPage(undated, "page", "b_2.pdf");
    tree.AddPage(dated, "page of dated", "a_2.pdf");

    SearchRun run(7, {});
    tree.m_Folder->Accept(&run.m_Visitor);
    EXPECT_EQ(run.Names(), QStringList({"undated"}));
    ASSERT_EQ(run.m_Rows.size(), 1);
    EXPECT_EQ(run.m_Rows[0].date, "");
    EXPECT_EQ(run.m_Visitor.GetExamined(), 0);
}

// An empty search word matches each document through its title, so nothing may be listed again for
// keywords, comment or text. A page follows directly after its document and before the next one.
TEST_F(DocumentSearchTest, EmptyWordsListEveryDocumentOnceWithFollowOnPages)
{
    CDokumentendatei* first = tree.Add("eins", "a.pdf");
    tree.AddPage(first, "zwei", "a_2.pdf");
    tree.Add("drei", "c.pdf");
    for (int mode : {0, 1}) {
        SearchRun run(mode, {""});
        tree.m_Folder->Accept(&run.m_Visitor);
        EXPECT_EQ(run.Names(), QStringList({"eins", "zwei", "drei"})) << mode;
    }
}

TEST_F(DocumentSearchTest, ProgressTextAndCancelKeepingTheRows)
{
    QList<CDokumentendatei*> documents = {tree.Add("Treffer", "a.pdf"), tree.Add("b", "b.pdf"),
                                          tree.Add("c", "c.pdf")};
    CProgressWnd progress(nullptr, "Suchen");
    progress.SetRange(0, 3);
    SearchRun run(0, {"TREFFER"});
    run.m_Visitor.m_ProgressWnd = &progress;
    // The text line is repainted at most every 333 ms.
    for (CDokumentendatei* document : documents) {
        // Waiting longer than the 333 ms lets each document repaint the line. Without the wait the
        // text could stop at an earlier count than the one checked below.
        QTest::qWait(350);
        // The documents are visited one by one with the same visitor, which keeps its counters
        // from call to call.
        document->Accept(&run.m_Visitor);
    }
    EXPECT_EQ(progress.GetPos(), 3);
    EXPECT_EQ(progress.GetTextLine().q(), "3 untersuchte Dokumente, 1 Dokumente gefunden.");

    // The new document would match, and so would the first one again. An unchanged row list and 3
    // examined documents show that a cancelled search looks at nothing more but keeps its earlier
    // hits.
    progress.m_bCancelled = 1;
    tree.Add("Treffer 2", "d.pdf");
    tree.m_Folder->Accept(&run.m_Visitor);
    EXPECT_EQ(run.Names(), QStringList({"Treffer"}));
    EXPECT_EQ(run.m_Visitor.GetExamined(), 3);
}
