/*
 * Runs searches over a small project on disk and checks the rows they give, then drives the result
 * list by keys, mouse and copy calls. The pane tests set mode, text and scope first and then call
 * OnSearch or let the queued job run; the list tests put in their hits directly. Options,
 * registered search pane, current tree entry, job list and folder refresh flag are shared by the
 * whole process, so fixtures and project put them back, and a test that marks a local folder must
 * unmark it before the folder goes.
 */
#include "options/COptions.h"
#include "panes/CSuchListctrl.h"
#include "panes/CSuchfenster.h"
#include "panes/CjbSuchen.h"
#include "tests/panes/PaneProjectFixture.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/TestPanesHost.h"
#include "tree/FolderRefreshEnabled.h"
#include "tree/FolderRequests.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeVisitors.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CProgressWnd.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Day(1) appears in the date column as "01.03.2024".
COleDateTime Day(int day)
{
    return COleDateTime(2024, 3, day, 0, 0, 0);
}

// The fixture project: documents for every search mode in the top folder, an umlaut folder, an
// excluded folder and a folder that is not current.
class SearchProject : public PaneProject
{
public:
    // The expected lists of the mode test and the count of 12 in the empty-text test rest on this
    // set, so a document added here changes them.
    SearchProject()
    {
        A = Dated(Document(m_Top, "Rechnung Telekom", "A.pdf"));
        A->SetKommentar("Rechnung vom 3.3.2023");
        A->SetKeywort("Telefon");
        // The recognised text of a ".TIF" lies in a file of other letter case.
        B = Dated(Document(m_Top, "Vertrag", "B.TIF"));
        Write(DirectoryOf(m_Top) + "/B.Txt", "Kündigung Müller");
        C = Dated(Document(m_Top, "Notiz", "notes.txt", "Einkauf Milch"));
        // D and its page P have neither a date nor a text file. Mode 5 therefore lists both, and
        // mode 7 lists D alone because it leaves out follow-on pages.
        D = Document(m_Top, "Über Brief", "D.TIF");
        P = new CDokumentendatei;
        P->SetBezeichnungText("Seite 2");
        P->SetDateiname("P.TIF");
        // A page hangs on its document, not on the folder, so Document() cannot make it; attaching
        // it to the tree document and writing its file are done by hand.
        D->AppendFollowOnPage(P);
        P->AttachDocument(&m_Document);
        Write(DirectoryOf(m_Top) + "/P.TIF", "x");
        Dated(Document(m_Top, "Foto", "E.png"));
        Write(DirectoryOf(m_Top) + "/E.txt", "Quittung Bäckerei");
        // The null content leaves the file unwritten, which is what mode 6 looks for and what
        // makes the copy of F fail later.
        F = Dated(Document(m_Top, "Verloren", "F.pdf", nullptr));
        G = Dated(Document(m_Top, "Prüfen", "G.jpg"));
        // Both review marks are set: mode 3 must list the document for the first although the
        // second says it has been reviewed.
        G->Setnoch_mal_uberprufen(1);
        G->Setuberpruft(1);
        Write(DirectoryOf(m_Top) + "/G.txt", "x");
        H = Dated(Document(m_Top, "Weg", "H.jpg"));
        H->SetLoschen(1);
        Write(DirectoryOf(m_Top) + "/H.txt", "x");
        Dated(Document(m_Top, "ABC-Liste", "M.pdf"));
        // The umlaut in the folder's name gives the extra row "Achtung: Umlaut im Pfadnamen" in
        // mode 2.
        Dated(Document(Folder(m_Top, "Bücher"), "Buch", "K.pdf"));
        COrdner* excluded = Folder(m_Top, "Privat");
        excluded->SetNicht_bei_der_Suche_einbeziehen(1);
        Dated(Document(excluded, "Rechnung privat", "X.pdf"));
        COrdner* old = Folder(m_Top, "Alt");
        // "Altakte" is found as long as the option for current folders is 0 and drops out once it
        // is 1.
        old->SetAktuell(0);
        Dated(Document(old, "Altakte", "L.pdf"));
    }
    // Hands back its argument so that it can wrap Document(). A document made without it counts as
    // undated.
    CDokumentendatei* Dated(CDokumentendatei* document)
    {
        document->SetDatumsangabe(1);
        document->SetDatum(Day(1));
        return document;
    }

    CDokumentendatei* A = nullptr;
    CDokumentendatei* B = nullptr;
    CDokumentendatei* C = nullptr;
    CDokumentendatei* D = nullptr;
    CDokumentendatei* P = nullptr;
    CDokumentendatei* F = nullptr;
    CDokumentendatei* G = nullptr;
    CDokumentendatei* H = nullptr;
};

// Only looks and neither runs nor removes a job. HasJob would tell that a search is queued, but
// not that there is exactly one.
std::vector<CvgJob*> Queued(const char* name)
{
    std::vector<CvgJob*> jobs;
    for (int index = 0; index < GetJobList().GetCount(); ++index) {
        if (GetJobList().GetAt(index)->GetJobName() == CString(name))
            jobs.push_back(GetJobList().GetAt(index));
    }
    return jobs;
}

QStringList Names(const CSuchListctrl* list)
{
    // Column 1 holds the name. The names are sorted, so this helper says nothing about row order;
    // a test of the order must read the rows itself.
    QStringList names;
    for (int row = 0; row < list->GetItemCount(); ++row)
        names << list->GetItemText(row, 1).q();
    names.sort();
    return names;
}

// Members are destroyed in reverse order: the pane goes first, then the project whose entries its
// rows point to, and the host last.
class SearchPane : public testing::Test
{
protected:
    TestPanesHost m_PanesHost;
    void SetUp() override
    {
        theOptions.ResetToDefaults();
        // A search job is built without a pane and finds it through this registration. TearDown
        // clears it because m_Pane is destroyed after that.
        SetSearchPane(&m_Pane);
    }
    void TearDown() override
    {
        SetSearchPane(nullptr);
        m_PanesHost.selectOnlyInProjectTree = nullptr;
        theOptions.ResetToDefaults();
    }
    CSuchListctrl* List() { return m_Pane.GetResultList(); }

    SearchProject m_Project;
    CSuchfenster m_Pane;
};

TEST_F(SearchPane, ModesOverTheProject)
{
    const QString umlautFolder = "Achtung: Umlaut im Pfadnamen";
    // Mode 0 needs each word somewhere in the document's texts. "rechnung 2023" finds A through
    // its comment "Rechnung vom 3.3.2023", where the words stand apart, so the quoted form finds
    // nothing. Mode 1 looks into keywords and text files; the modes from 2 on run here with an
    // empty text and pick documents by their state.
    struct Case
    {
        int mode;
        const char* text;
        bool onlyCurrentFolders;
        QStringList expected;
    } cases[] = {
        {0, "rechnung 2023", false, {"Rechnung Telekom"}},
        // Quoted, the two words must stand together with one blank.
        {0, "\"rechnung 2023\"", false, {}},
        // Two blanks give an empty word, which restricts nothing.
        {0, "rechnung  telekom", false, {"Rechnung Telekom"}},
        // Only a to z are folded.
        {0, "über", false, {}},
        {0, "uber", false, {}},
        {0, "Über", false, {"Über Brief"}},
        {0, "buch", false, {"Buch"}},
        {0, "akte", false, {"Altakte"}},
        {0, "akte", true, {}},
        {1, "müller", false, {"Vertrag"}},
        {1, "milch", false, {"Notiz"}},
        // The recognised text of a PNG page.
        {1, "quittung", false, {"Foto"}},
        // Keywords and text file both match: listed once.
        {1, "telefon", false, {"Rechnung Telekom"}},
        {2, "", false, {"Seite 2", "Vertrag", umlautFolder, "Über Brief"}},
        {3, "", false, {"Prüfen"}},
        {4, "", false, {"Weg"}},
        // The text file is found in any letter case; a PNG is never listed.
        {5, "", false, {"Seite 2", "Über Brief"}},
        {6, "", false, {"Verloren"}},
        // Without the follow-on pages.
        {7, "", false, {"Über Brief"}},
    };
    for (const Case& test : cases) {
        // Set for each case, since the option would otherwise carry over from the case before.
        theOptions.nur_aktuelle_Ordner_anzeigen = test.onlyCurrentFolders ? 1 : 0;
        m_Pane.SetMode(test.mode);
        m_Pane.SetSearchText(test.text);
        // The search has finished when OnSearch returns, so the rows can be read at once.
        m_Pane.OnSearch();
        QStringList expected = test.expected;
        // Sorted by the same rule as in Names, which puts "Über Brief" behind "Vertrag".
        expected.sort();
        EXPECT_EQ(Names(List()), expected) << test.mode << " " << test.text;
    }
}

TEST_F(SearchPane, EmptyTextListsEveryDocumentOfTheScope)
{
    m_Pane.OnSearch();
    // Nine documents lie directly in the top folder; the page P, "Buch" and "Altakte" make 12.
    // "Rechnung privat" is left out with its folder.
    EXPECT_EQ(List()->GetItemCount(), 12);
    EXPECT_FALSE(Names(List()).contains("Rechnung privat"));

    // Below the marked entry only.
    m_Pane.SetScope(1);
    // The marked entry may be a document: the search then covers it and its pages, here D and P.
    SetCurrentTreeEntry(m_Project.D);
    m_Pane.OnSearch();
    EXPECT_EQ(Names(List()), QStringList({"Seite 2", "Über Brief"}));
    // With nothing marked, this scope is empty: the old rows go and the search does not fall back
    // to the whole project.
    SetCurrentTreeEntry(nullptr);
    m_Pane.OnSearch();
    EXPECT_EQ(List()->GetItemCount(), 0);
}

TEST_F(SearchPane, TypingRunsOneSearchAfterTheLastKeyStroke)
{
    QWidget* edit = m_Pane.GetSearchEdit()->Editor();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "ab");
    QTest::keyClicks(edit, "c");
    // Three key strokes leave one job, so a later stroke must not queue a second search beside the
    // first.
    ASSERT_EQ(Queued("jbSuchen").size(), 1u);
    CvgJob* queued = Queued("jbSuchen").front();
    // The clock is read after the last key stroke, so the delay given to the job must exceed 1500
    // ms by the time that has passed since.
    EXPECT_GE(queued->GetDueTime(), GetTickCount64() + 1500);
    // Not due yet: other steps run, the search does not.
    for (int step = 0; step < 4; ++step)
        GetJobList().RunStep();
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(Queued("jbSuchen").size(), 1u);

    // Makes the waiting job due at once, so the test need not sit out the delay. "abc" finds
    // "ABC-Liste" because letter case is folded.
    RunDueJobs();
    EXPECT_EQ(Names(List()), QStringList({"ABC-Liste"}));
    EXPECT_FALSE(GetJobList().HasJob("jbSuchen"));
}

// Return types nothing and a pasted line break becomes a blank: what is searched stays on the one line
// the field shows.
TEST_F(SearchPane, SearchTextStaysOnTheLineInView)
{
    // The field needs a real size and a finished layout, or the caret and viewport rectangles
    // checked at the end would mean nothing.
    m_Pane.resize(700, 300);
    m_Pane.show();
    QApplication::processEvents();
    CNotifyChangeEdit* field = m_Pane.GetSearchEdit();
    QPlainTextEdit* memo = field->PlainTextEdit();
    ASSERT_NE(memo, nullptr) << "the search field is a multi-line edit";
    QTest::keyClicks(memo, "rechnung");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Enter, Qt::KeypadModifier);
    // The blank typed here is the only one expected: had Return or Enter left a break or a blank,
    // the text would differ from "rechnung telekom".
    QTest::keyClicks(memo, " telekom");
    EXPECT_EQ(m_Pane.GetSearchText(), "rechnung telekom");
    m_Pane.OnSearch();
    EXPECT_EQ(Names(List()), QStringList({"Rechnung Telekom"}));

    QApplication::clipboard()->setText(" vom\n3.3.2023");
    // The caret stands behind the typed text, so the paste is appended, and its "\n" turns into
    // one blank before "3.3.2023".
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_Pane.GetSearchText(), "rechnung telekom vom 3.3.2023");
    // Text set by code obeys the same rule, and "\r\n" counts as one break: one blank, not two.
    m_Pane.SetSearchText("rechnung\r\n2023");
    EXPECT_EQ(m_Pane.GetSearchText(), "rechnung 2023");

    // The one line is seen whole, and so is the caret at its end.
    QApplication::processEvents();
    EXPECT_EQ(memo->document()->blockCount(), 1);
    // A maximum of 0 means there is nothing to scroll to, so no part of the line can be hidden
    // above or below.
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    const QRect viewport = memo->viewport()->rect();
    // Both ends are tried, since moving the caret can scroll the view.
    for (const QTextCursor::MoveOperation at : {QTextCursor::Start, QTextCursor::End}) {
        memo->moveCursor(at);
        EXPECT_TRUE(viewport.contains(memo->cursorRect()))
            << "caret " << memo->cursorRect().top() << ".." << memo->cursorRect().bottom() << " in "
            << viewport.top() << ".." << viewport.bottom();
    }
}

TEST_F(SearchPane, RunAndWaitKeepsTheJobToReadItsFlags)
{
    m_Pane.SetSearchText("notiz");
    CjbSuchen job;
    // RunAndWait blocks, so the jobs must be driven from inside it: the timer fires once the
    // waiting call turns the event loop, when the job is already queued.
    QTimer::singleShot(0, [] { RunDueJobs(); });
    job.RunAndWait();
    // The job lives on the stack and is read after its run, so the job list must not delete it.
    EXPECT_EQ(job.GetDone(), 1);
    EXPECT_EQ(job.GetHasRun(), 1);
    EXPECT_EQ(Names(List()), QStringList({"Notiz"}));
    // The list must have let go of the job by now, or it would keep a pointer to a local object
    // that is about to end.
    EXPECT_TRUE(Queued("jbSuchen").empty());
}

TEST(SearchResultSize, SizeColumnText)
{
    QTemporaryDir dir(TestEnvironment::TemporaryRoot() + "/size-XXXXXX");
    PaneProject::Write(dir.path() + "/small.pdf", QByteArray(1234, 'x'));
    PaneProject::Write(dir.path() + "/empty.pdf", QByteArray());
    QFile big(dir.path() + "/big.pdf");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Sets the length without writing the data. 3 << 30 is 3221225472, too large for a signed
    // 32-bit number, hence the qint64 here and the check that the column shows it in full.
    ASSERT_TRUE(big.resize(qint64(3) << 30));
    big.close();
    ASSERT_TRUE(QDir(dir.path()).mkpath("Sub/Deeper"));
    PaneProject::Write(dir.path() + "/Sub/Deeper/Scan.tif", QByteArray(77, 'x'));
    PaneProject::Write(dir.path() + QString::fromUtf8("/Über.pdf"), QByteArray(12, 'x'));
    // U+212A is the Kelvin sign, whose lower case is the plain letter k. Both "k.pdf" and "K.PDF"
    // must therefore find this file.
    PaneProject::Write(dir.path() + QString::fromUtf8("/\u212A.pdf"), QByteArray(5, 'x'));
    // A link counts with the size of the file it leads to; one that leads nowhere or to a folder
    // gives an empty text.
    ASSERT_TRUE(QFile::link(dir.path() + "/small.pdf", dir.path() + "/link.pdf"));
    ASSERT_TRUE(QFile::link(dir.path() + "/gone.pdf", dir.path() + "/dangling.pdf"));
    ASSERT_TRUE(QFile::link(dir.path() + "/Sub", dir.path() + "/folderlink.pdf"));
    // The size is padded to twelve digits, so that text order equals number order. Zeros stand for
    // an empty file, while an empty text means that there is no file of that name. Folders count
    // as no file, and both letter case and the kind of slash are ignored along the whole path.
    struct Case
    {
        const char* name;
        const char* expected;
    } cases[] = {
        {"small.pdf", "000000001234"},
        {"SMALL.PDF", "000000001234"},
        {"empty.pdf", "000000000000"},
        {"big.pdf", "003221225472"},
        {"missing.pdf", ""},
        {"", ""},
        {"Sub", ""},
        {"Sub/Deeper/Scan.tif", "000000000077"},
        {"sub/deeper/SCAN.TIF", "000000000077"},
        {"Sub\\Deeper\\scan.tif", "000000000077"},
        {"sub/missing/Scan.tif", ""},
        {"Über.pdf", "000000000012"},
        {"über.pdf", "000000000012"},
        {"uber.pdf", ""},
        {"k.pdf", "000000000005"},
        {"K.PDF", "000000000005"},
        {"link.pdf", "000000001234"},
        {"LINK.pdf", "000000001234"},
        {"dangling.pdf", ""},
        {"folderlink.pdf", ""},
        {"Sub/.", ""},
        {"Sub/..", ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(FileSizeColumnText(dir.path() + "/" + QString::fromUtf8(test.name)).q(), test.expected)
            << test.name;
}

TEST_F(SearchPane, HitRowsCarryDateFolderFileAndSize)
{
    // Replaces the one-byte file of the project, so that the size column has a telling number.
    PaneProject::Write(m_Project.DirectoryOf(m_Project.m_Top) + "/A.pdf", QByteArray(1234, 'x'));
    m_Pane.SetSearchText("telekom");
    m_Pane.OnSearch();
    ASSERT_EQ(List()->GetItemCount(), 1);
    // Column 0 is the date, 1 the name, 3 the file name and 4 the size. The row also keeps the
    // document itself, which GetEntryAt gives back.
    EXPECT_EQ(List()->GetItemText(0, 0).q(), "01.03.2024");
    EXPECT_EQ(List()->GetItemText(0, 3).q(), "A.pdf");
    EXPECT_EQ(List()->GetItemText(0, 4).q(), "000000001234");
    EXPECT_EQ(List()->GetEntryAt(0), m_Project.A);
}

// The full-text search reads the text files on workers ahead of its walk: its rows are the ones, in the
// order, that reading each file where the walk stands gives; a cancel keeps the rows found before it.
TEST_F(SearchPane, FullTextRowsInTheOrderOfTheWalk)
{
    for (int f = 0; f < 3; ++f) {
        COrdner* folder = m_Project.Folder(m_Project.m_Top, CString(QString("Ordner %1").arg(f)));
        for (int d = 0; d < 150; ++d) {
            // The number runs on over the folders, from s0 to s449, so each name is unique and a
            // row in the wrong place shows up.
            const QString base = QString("s%1").arg(f * 150 + d);
            const bool pdf = d % 5 == 0;
            CDokumentendatei* document =
                m_Project.Document(folder, CString("Dok " + base), CString(base + (pdf ? ".pdf" : ".tif")));
            // Some documents match by keyword. Number 37 of each folder also has a matching text
            // file (37 % 17 = 3, 37 % 7 = 2) and must still give one row.
            if (d % 17 == 3)
                document->SetKeywort("Zahlungserinnerung;Mahnung");
            // These have no text file at all. Number 100 would get the matching text (100 % 7 = 2)
            // but is skipped here, since 100 % 23 = 8.
            if (d % 23 == 8)
                continue;
            PaneProject::Write(m_Project.DirectoryOf(folder) + "/" + base + ".txt",
                               d % 7 == 2 ? "Ihre zweite Zahlungserinnerung"
                                          : "Sehr geehrte Damen und Herren");
        }
    }
    const CString text = "zahlungserinnerung";
    QStringList expected;
    // The reference comes from the walk alone, without the pane: same words, same mode, and each
    // hit's name noted in the order in which it is reported.
    CspUpdateSearchInfo walk;
    walk.m_Words = SearchWords(text);
    walk.SetMode(1);
    walk.m_OnHit = [&expected](const CString&, const CString& name, const CString&, const CString&,
                               CTreeEntry*) { expected << name.q(); };
    GetActiveTreeDocument()->GetRootEntry()->Accept(&walk);
    // Two empty lists would be equal too, and a cancel needs enough rows to fall in between.
    ASSERT_GT(expected.size(), 60);

    m_Pane.SetMode(1);
    m_Pane.SetSearchText(text);
    m_Pane.OnSearch();
    // Names() sorts, which would hide a wrong order, so the rows are read as they stand.
    QStringList rows;
    for (int row = 0; row < List()->GetItemCount(); ++row)
        rows << List()->GetItemText(row, 1).q();
    EXPECT_EQ(rows, expected);

    QTimer cancel;
    // With interval 0 the timer fires whenever the search lets events through, and so presses
    // cancel as soon as the progress window is visible.
    cancel.setInterval(0);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* progress = dynamic_cast<CProgressWnd*>(widget); progress && progress->isVisible())
                progress->OnCancel();
        }
    });
    cancel.start();
    m_Pane.OnSearch();
    rows.clear();
    for (int row = 0; row < List()->GetItemCount(); ++row)
        rows << List()->GetItemText(row, 1).q();
    // Fewer rows prove that the cancel took effect; the next check proves that those left are the
    // first ones of the walk, without a gap. No row at all would pass as well.
    EXPECT_LT(rows.size(), expected.size());
    EXPECT_EQ(rows, expected.mid(0, rows.size()));
}

class ResultList : public testing::Test
{
protected:
    TestPanesHost m_PanesHost;
    void SetUp() override
    {
        theOptions.ResetToDefaults();
        // This name is what a review by key writes into the document.
        theOptions.Bearbeiter = "Prüfer";
        m_List.resize(800, 300);
        m_List.show();
    }
    void TearDown() override
    {
        theOptions.ResetToDefaults();
        m_PanesHost.selectOnlyInProjectTree = nullptr;
        // The flag is shared by the whole process and a jump switches it off for a while, so it is
        // put back even if a test stops early.
        SetFolderRefreshEnabled(true);
    }
    // Date and folder stay empty, as the tests of this fixture act on the document behind the row
    // and not on those texts.
    void Add(CDokumentendatei* document)
    {
        m_List.AddHit(CString(), document->GetBezeichnung(), CString(), document->GetDateiname(), document);
    }
    // Counts from the start of the test, so the expected values are running totals.
    int Modifies() const { return m_Project.m_Hints.Count(HINT_MODIFY); }

    SearchProject m_Project;
    CSuchListctrl m_List;
};

TEST_F(ResultList, ReviewKeysFollowTheChangeProtocol)
{
    CDokumentendatei* first = m_Project.A;
    CDokumentendatei* last = m_Project.C;
    Add(first);
    Add(last);
    m_List.SelectRow(0);

    // Enter marks the document as reviewed, notes the reviewer, sends one hint, ends the editing
    // and goes to the next row.
    QTest::keyClick(&m_List, Qt::Key_Return);
    EXPECT_EQ(first->Getuberpruft(), 1);
    EXPECT_EQ(first->GetUberpruft_von().q(), "Prüfer");
    EXPECT_EQ(Modifies(), 1);
    EXPECT_EQ(first->GetEditing(), 0);
    EXPECT_EQ(m_List.GetSelectedRow(), 1);

    // Enter on the last row: the selection stays there.
    QTest::keyClick(&m_List, Qt::Key_Return);
    EXPECT_EQ(last->Getuberpruft(), 1);
    EXPECT_EQ(Modifies(), 2);
    EXPECT_EQ(m_List.GetSelectedRow(), 1);

    // No change, no hint.
    QTest::keyClick(&m_List, Qt::Key_Return);
    // The document is already reviewed, so the total stays at 2, and the editing must be closed on
    // this path too.
    EXPECT_EQ(Modifies(), 2);
    EXPECT_EQ(last->GetEditing(), 0);

    // The delete mark and the reviewed mark exclude each other, but the reviewer's name stays. The
    // plus key in turn takes back the delete mark.
    QTest::keyClick(&m_List, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(last->GetLoschen(), 1);
    EXPECT_EQ(last->Getuberpruft(), 0);
    EXPECT_EQ(last->GetUberpruft_von().q(), "Prüfer");
    QTest::keyClick(&m_List, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(last->Getnoch_mal_uberprufen(), 1);
    EXPECT_EQ(last->GetLoschen(), 0);
    // Each of the two keys changes two marks but sends a single hint: 2 + 1 + 1 = 4.
    EXPECT_EQ(Modifies(), 4);
}

TEST_F(ResultList, DoubleClickOnAPageJumpsToItsDocument)
{
    Add(m_Project.A);
    Add(m_Project.P);
    COrdner* marked = m_Project.m_Top;
    SetCurrentTreeEntry(marked);
    // Starts as true, so a jump that sends no hint fails the check below instead of passing
    // unnoticed.
    bool refreshDuringJump = true;
    struct RefreshProbe : CView
    {
        bool* seen;
        // Each hint overwrites the value, so the state at the last hint of the jump is what
        // counts.
        void OnUpdate(CView*, LPARAM, CObject*) override { *seen = GetFolderRefreshEnabled(); }
    } probe;
    probe.seen = &refreshDuringJump;
    m_Project.m_Document.AddView(&probe);

    const QRect rect = m_List.visualItemRect(m_List.topLevelItem(1));
    QTest::mouseClick(m_List.viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(m_List.viewport(), Qt::LeftButton, {}, rect.center());
    // The probe is a local object and the document lives longer, so it must be taken out of the
    // views before the test ends.
    m_Project.m_Document.RemoveView(&probe);

    EXPECT_EQ(m_Project.m_Hints.Count(HINT_COLLAPSE), 1);
    QList<CTreeEntry*> marks;
    for (const auto& hint : m_Project.m_Document.m_View.m_Hints) {
        if (hint.first == "Mark")
            marks << hint.second;
    }
    // The marks come in this order: the root, the entry marked before, then D. P was clicked, but
    // the jump ends at the document that holds the page.
    EXPECT_EQ(marks, QList<CTreeEntry*>({m_Project.m_Document.m_Root, marked, m_Project.D}));
    EXPECT_FALSE(refreshDuringJump);
    EXPECT_TRUE(GetFolderRefreshEnabled());
}

// A folder that counts the move requests that reach it.
class MoveTarget : public MockOrdner
{
public:
    int AcceptToTop(CToTop* request) override
    {
        // The request is told by its class id and answered with 1 without passing it on, so
        // nothing is really moved and the test can count. Other requests, and null, go to the base
        // class.
        if (request && request->GetClassId() == CttMoveMarkedDocuments::StaticClassId()) {
            ++m_Moves;
            return 1;
        }
        return MockOrdner::AcceptToTop(request);
    }
    int m_Moves = 0;
};

TEST_F(ResultList, ShiftEnterMovesTheSelectedDocumentIntoTheMarkedFolder)
{
    Add(m_Project.A);
    Add(m_Project.D);
    Add(m_Project.P);
    CTreeEntry* selected = nullptr;
    // The lambda refers to a local variable, so the hook must be cleared before the test's locals
    // end; this is done below, and again in TearDown.
    m_PanesHost.selectOnlyInProjectTree = [&selected](CTreeEntry* entry) {
        selected = entry;
        return true;
    };
    MoveTarget target;
    SetCurrentTreeEntry(&target);
    m_List.SelectRow(1);

    QTest::keyClick(&m_List, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(selected, m_Project.D);
    EXPECT_EQ(target.m_Moves, 1);
    // D takes its page P along: of three rows only A is left.
    ASSERT_EQ(m_List.GetItemCount(), 1);
    EXPECT_EQ(m_List.GetEntryAt(0), m_Project.A);
    // The folder is a local object, so it must not stay the current entry once the test is over.
    SetCurrentTreeEntry(nullptr);

    // Without a project tree nothing happens.
    m_PanesHost.selectOnlyInProjectTree = nullptr;
    SetCurrentTreeEntry(&target);
    m_List.SelectRow(0);
    QTest::keyClick(&m_List, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(target.m_Moves, 1);
    EXPECT_EQ(m_List.GetItemCount(), 1);
    SetCurrentTreeEntry(nullptr);
}

// Watches the copy's progress window: cancels it when the predicate first holds, and once the final
// text is shown reads it and presses "Schließen".
struct ProgressWatcher
{
    // An empty predicate means that the copy is left to run to its end.
    explicit ProgressWatcher(std::function<bool()> cancelWhen) : m_CancelWhen(std::move(cancelWhen))
    {
        m_Timer.setInterval(0);
        // The timer calls back into this object, so the watcher has to outlive the copy it
        // watches. It works only while the copy lets events through.
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { Look(); });
        m_Timer.start();
    }
    void Look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = dynamic_cast<CProgressWnd*>(widget);
            if (!progress || !progress->isVisible())
                continue;
            const QString text = progress->GetTextLine().q();
            // The final text is looked for first, because OnCancel has two effects: during the
            // copy it cancels, and on the finished window it closes it.
            if (text.contains("kopiert.")) {
                m_FinalText = text;
                progress->OnCancel();
            } else if (!m_Cancelled && m_CancelWhen && m_CancelWhen()) {
                // Remembered so that the copy is cancelled once, although the predicate stays true
                // on later rounds.
                m_Cancelled = true;
                progress->OnCancel();
            }
        }
    }
    std::function<bool()> m_CancelWhen;
    QTimer m_Timer;
    bool m_Cancelled = false;
    QString m_FinalText;
};

TEST_F(ResultList, CopyCountsTheDocumentsActuallyCopied)
{
    Add(m_Project.A);
    // Its file is missing: the copy fails and is not counted.
    Add(m_Project.F);
    Add(m_Project.C);
    const QString target = m_Project.m_Dir.path() + "/Kopien";
    {
        // The inner block ends this watcher before the second copy; its timer would otherwise
        // close that window too, perhaps before the other watcher has read the text.
        ProgressWatcher watcher(nullptr);
        EXPECT_EQ(m_List.CopyToDirectory(target, 0), 2);
        EXPECT_EQ(watcher.m_FinalText, "2 Dokumente nach " + target + " kopiert.");
    }
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 2);

    const QString second = m_Project.m_Dir.path() + "/Abgebrochen";
    // The folder does not exist yet and so lists no files. Once A has arrived the predicate holds
    // and the copy is cancelled, before C is copied.
    ProgressWatcher watcher([second] { return QDir(second).entryList(QDir::Files).size() >= 1; });
    EXPECT_EQ(m_List.CopyToDirectory(second, 0), 1);
    EXPECT_TRUE(watcher.m_Cancelled);
    // A cancelled copy also ends with the final text, which names the one file that was finished.
    EXPECT_EQ(watcher.m_FinalText, "1 Dokumente nach " + second + " kopiert.");
}

TEST_F(ResultList, ClipboardHoldsNameAndPathPerRow)
{
    EXPECT_EQ(m_List.ClipboardText().q(), "");
    // A name with "%1" in it would be altered if the text were put together by chained arg()
    // calls; it has to arrive unchanged.
    m_Project.C->SetBezeichnungText("Rabatt 10% auf %1");
    Add(m_Project.A);
    Add(m_Project.C);
    m_List.CopyToClipboard();
    const QString folder = m_Project.DirectoryOf(m_Project.m_Top);
    // Each row is name, tab, path and "\r\n", the last one included.
    const QString expected = m_Project.A->GetBezeichnung().q() + "\t" + folder + "/A.pdf\r\n" +
                             m_Project.C->GetBezeichnung().q() + "\t" + folder + "/notes.txt\r\n";
    EXPECT_TRUE(m_Project.C->GetBezeichnung().q().startsWith("Rabatt 10% auf %1"));
    // DirectoryOf gives forward slashes, so the copied paths are brought to the same form before
    // they are compared.
    EXPECT_EQ(QDir::fromNativeSeparators(QApplication::clipboard()->text()).toStdString(),
              expected.toStdString());
}

} // namespace
