/*
 * Tests the keyword index pane, which collects the keywords of the documents below a tree entry,
 * lists each one with its count and shows the documents of the selected keyword. A rebuild walks
 * the tree and fills the keyword list; selecting a row there fills the document list, and another
 * command appends the selected keyword to the edit field in use. The second fixture spreads the
 * rebuild over turns of the event loop and compares the outcome with that of a single walk. The
 * pane, the form callback and the active edit are registered globally, so TearDown takes them
 * back.
 */
#include "documents/ActiveKeywordEdit.h"
#include "folders/FolderHost.h"
#include "panes/CIndex.h"
#include "panes/CIndexListctrl.h"
#include "panes/CSuchListctrl.h"
#include "tests/panes/PaneProjectFixture.h"
#include "tree/CTreeFormView.h"
#include "ui/CNotifyChangeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMap>

namespace {

class KeywordIndex : public testing::Test
{
protected:
    void SetUp() override { SetKeywordIndexPane(&m_Pane); }
    void TearDown() override
    {
        SetKeywordIndexPane(nullptr);
        // The assign test stores a callback and a field that refer to its own locals. Both
        // registrations have to go before the next test.
        m_Project.m_TreeHost.projectTreeForm = nullptr;
        SetActiveKeywordEdit(nullptr);
    }
    CDokumentendatei* Add(const CString& title, const CString& keywords)
    {
        CDokumentendatei* document = m_Project.Document(m_Project.m_Top, title, title + ".pdf");
        document->SetKeywort(keywords);
        return document;
    }
    // Column 1 to column 0 of every row, and the keywords in row order.
    QMap<QString, QString> Counts() const
    {
        QMap<QString, QString> counts;
        for (int row = 0; row < Keywords()->GetItemCount(); ++row)
            counts[Keywords()->GetItemText(row, 1).q()] = Keywords()->GetItemText(row, 0).q();
        return counts;
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < Keywords()->GetItemCount(); ++row)
            texts << Keywords()->GetItemText(row, column).q();
        return texts;
    }
    // If no row has the keyword, the selection stays as it was, so a test notices a missing
    // keyword only by what it checks next.
    void SelectKeyword(const QString& keyword)
    {
        for (int row = 0; row < Keywords()->GetItemCount(); ++row) {
            if (Keywords()->GetItemText(row, 1).q() == keyword) {
                Keywords()->setCurrentItem(Keywords()->topLevelItem(row));
                Keywords()->SetRowSelected(row, true);
            }
        }
    }
    QStringList Documents() const
    {
        QStringList names;
        for (int row = 0; row < m_Pane.GetDocumentList()->GetItemCount(); ++row)
            names << m_Pane.GetDocumentList()->GetItemText(row, 1).q();
        return names;
    }
    CIndexListctrl* Keywords() const { return m_Pane.GetKeywordList(); }

    PaneProject m_Project;
    CIndex m_Pane;
};

TEST_F(KeywordIndex, CountsEveryOccurrenceOfTheExactText)
{
    Add("Eins", "Steuer;;Steuer");
    Add("Zwei", "steuer; Steuer;Steuer");
    Add("Drei", "\"Bank;Konto\";Bank;");
    m_Pane.Rebuild(m_Project.m_Document.m_Root);
    // Occurrences are counted, not documents: "Steuer" appears twice in the first and once in the
    // second. Case and a leading blank make a different keyword, quotes keep a semicolon inside
    // one, and the empty parts from ";;" or a trailing semicolon are dropped.
    const QMap<QString, QString> expected{
        {"Steuer", "3"}, {"steuer", "1"}, {" Steuer", "1"}, {"Bank;Konto", "1"}, {"Bank", "1"}};
    EXPECT_EQ(Counts(), expected);
}

TEST_F(KeywordIndex, RebuildSortsByCountThePaneCommandsByKeyword)
{
    Add("Eins", "Zins;Auto;Auto");
    Add("Zwei", "Auto;Miete;Miete");
    Add("Drei", "Miete");
    m_Pane.Rebuild(m_Project.m_Document.m_Root);
    // "Auto" and "Miete" both reach 3, so only the place of "Zins" with its 1 is fixed; the order
    // of the tie is left open.
    EXPECT_EQ(Column(0), QStringList({"1", "3", "3"}));
    EXPECT_EQ(Column(1).first(), "Zins");

    // The command lists the same keywords by text, which leaves no tie.
    m_Pane.OnRebuildWholeProject();
    EXPECT_EQ(Column(1), QStringList({"Auto", "Miete", "Zins"}));

    // Below the current entry only.
    SetCurrentTreeEntry(static_cast<CTreeEntry*>(m_Project.m_Top->GetDocuments()->GetAt(2)));
    // Index 2 is "Drei", whose only keyword is "Miete".
    m_Pane.OnRebuildBelowCurrent();
    EXPECT_EQ(Column(1), QStringList({"Miete"}));
    SetCurrentTreeEntry(nullptr);
    // Without a current entry the command empties the list and does not keep the old rows.
    m_Pane.OnRebuildBelowCurrent();
    EXPECT_EQ(Keywords()->GetItemCount(), 0);
}

TEST_F(KeywordIndex, SelectedKeywordListsItsRemainingDocuments)
{
    CDokumentendatei* first = Add("Eins", "Steuer");
    Add("Zwei", "Steuer;Bank");
    m_Pane.OnRebuildWholeProject();
    SelectKeyword("Steuer");
    EXPECT_EQ(Documents(), QStringList({first->GetBezeichnung().q(), "Zwei"}));
    // Column 2 holds the document's directory with a closing slash.
    EXPECT_EQ(m_Pane.GetDocumentList()->GetItemText(0, 2).q(), m_Project.DirectoryOf(m_Project.m_Top) + "/");

    ASSERT_TRUE(first->RemoveAndDelete());
    // The row of the deleted document goes with it.
    EXPECT_EQ(Documents(), QStringList({"Zwei"}));
    // Selecting another keyword and coming back fills the document list anew. This shows that the
    // deleted document has left the index itself and not just the visible row.
    SelectKeyword("Bank");
    SelectKeyword("Steuer");
    EXPECT_EQ(Documents(), QStringList({"Zwei"}));
    // The count of the list stays as it was built.
    EXPECT_EQ(Counts().value("Steuer"), "2");

    m_Pane.OnCopyToClipboard();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Zwei\t"));
}

TEST_F(KeywordIndex, SelectedDirectoryReachesThePaneThroughTheFolderHooks)
{
    Add("Eins", "Steuer");
    m_Pane.Rebuild(m_Project.m_Document.m_Root);
    // The hook returns whether a pane is registered to take the call, hence false further down
    // once the pane is deregistered.
    EXPECT_TRUE(ClearKeywordIndex());
    EXPECT_EQ(Keywords()->GetItemCount(), 0);
    RebuildKeywordIndex(m_Project.m_Top);
    EXPECT_EQ(Column(1), QStringList({"Steuer"}));
    SetKeywordIndexPane(nullptr);
    EXPECT_FALSE(ClearKeywordIndex());
    SetKeywordIndexPane(&m_Pane);
}

TEST(AppendKeyword, AloneIntoAnEmptyFieldOtherwiseAfterASemicolon)
{
    EXPECT_EQ(AppendKeyword("", "Steuer").q(), "Steuer");
    EXPECT_EQ(AppendKeyword("Bank", "Steuer").q(), "Bank;Steuer");
    // A keyword already there is added again.
    EXPECT_EQ(AppendKeyword("Steuer", "Steuer").q(), "Steuer;Steuer");
}

TEST_F(KeywordIndex, AssignNeedsASelectedKeywordAndTheShownDocumentForm)
{
    CDokumentendatei* shown = Add("Eins", "Steuer");
    m_Pane.OnRebuildWholeProject();
    CNotifyChangeEdit field;
    CTreeFormView form(100);
    form.SetEntry(shown);
    SetCurrentTreeEntry(shown);
    // The conditions are met step by step. The form and the current entry agree already, but no
    // keyword is selected; after selecting one, the form callback and the active edit are still to
    // come.
    EXPECT_FALSE(m_Pane.CanAssignKeyword());

    SelectKeyword("Steuer");
    EXPECT_FALSE(m_Pane.CanAssignKeyword());
    m_Project.m_TreeHost.projectTreeForm = [&form] { return &form; };
    SetActiveKeywordEdit(&field);
    ASSERT_TRUE(m_Pane.CanAssignKeyword());
    m_Pane.OnAssignKeyword();
    EXPECT_EQ(field.GetWindowText().q(), "Steuer");
    m_Pane.OnAssignKeyword();
    EXPECT_EQ(field.GetWindowText().q(), "Steuer;Steuer");

    // Another entry in the form: disabled.
    form.SetEntry(m_Project.m_Top);
    // The current entry is still "Eins" while the form now shows the folder, so the field no
    // longer belongs to the current document.
    EXPECT_FALSE(m_Pane.CanAssignKeyword());
    // Clears the global current entry before the project that owns it is destroyed.
    SetCurrentTreeEntry(nullptr);
}

} // namespace

// The sliced rebuild over a tree of nested folders and documents with follow-on pages, the walk made to
// yield every 64 entries: what it leaves (every keyword's documents in order, the rows in order) is what
// Rebuild and SortList leave on the same tree, also when entries not yet reached are deleted between
// the slices; and a Rebuild in between cancels the rest of the slices.
class SlicedKeywordIndex : public KeywordIndex
{
protected:
    void SetUp() override
    {
        KeywordIndex::SetUp();
        for (const char* name : {"A", "B", "C"}) {
            COrdner* folder = m_Project.Folder(m_Project.m_Top, name);
            m_Folders.push_back(folder);
            // Three folders of 40 documents with 8 follow-on pages each make 144 entries besides
            // the folders, enough to pass the 64-entry mark more than once.
            for (int index = 0; index < 40; ++index) {
                const CString title = CString(QString("%1%2").arg(name).arg(index));
                CDokumentendatei* document = m_Project.Document(folder, title, title + ".pdf");
                // Index 10 in folder A gets Alle;A;K3;"Q;1", as 10 % 7 is 3 and 10 % 3 is 1. The
                // quoted part is one keyword, Q;1. Since 10 is divisible by 5, the document also
                // gets a page with Seite;A.
                document->SetKeywort(
                    CString(QString("Alle;%1;K%2;\"Q;%3\"").arg(name).arg(index % 7).arg(index % 3)));
                if (index % 5 == 0)
                    AddPage(document, CString(QString("Seite;%1").arg(name)));
                m_Last.push_back(document);
            }
        }
        // With no time allowed, a slice ends at the first point where the walk may yield, so the
        // number of slices does not depend on the machine's speed.
        m_Pane.SetSliceMilliseconds(0);
    }
    static void AddPage(CDokumentendatei* document, const CString& keywords)
    {
        auto* page = new CDokumentendatei;
        page->SetBezeichnungText(document->GetBezeichnung() + "-2");
        page->SetKeywort(keywords);
        CObArray* pages = document->GetFollowOnPages();
        // Ownership of the page goes to the document through the unique_ptr; it must not be
        // deleted here.
        document->AdoptChild(std::unique_ptr<CTreeEntry>(page), pages, {.link = ChildLink::Keep});
    }
    void FinishSlices()
    {
        // The turns are limited, so that a rebuild which does not end fails the assertion and does
        // not hang the test.
        for (int turn = 0; turn < 1000 && m_Pane.IsRebuildingInSlices(); ++turn)
            QCoreApplication::processEvents();
        ASSERT_FALSE(m_Pane.IsRebuildingInSlices());
    }
    // Copies the index into standard containers that compare by value. The entries are compared as
    // pointers, so both panes have to hold the same objects in the same order.
    static std::map<QString, std::vector<CObject*>> EntriesOf(const CIndex& pane)
    {
        std::map<QString, std::vector<CObject*>> entries;
        for (auto it = pane.GetKeywordMap().cbegin(); it != pane.GetKeywordMap().cend(); ++it)
            entries[it.key().q()] =
                std::vector<CObject*>(it.value()->m_Entries.begin(), it.value()->m_Entries.end());
        return entries;
    }
    static QStringList Rows(const CIndex& pane)
    {
        QStringList rows;
        for (int row = 0; row < pane.GetKeywordList()->GetItemCount(); ++row)
            rows << pane.GetKeywordList()->GetItemText(row, 0).q() + " " +
                        pane.GetKeywordList()->GetItemText(row, 1).q();
        return rows;
    }

    std::vector<COrdner*> m_Folders;
    std::vector<CDokumentendatei*> m_Last;
};

TEST_F(SlicedKeywordIndex, LeavesWhatOneWalkLeavesAlsoWhenEntriesNotYetReachedAreDeleted)
{
    // The cases share one tree and build on each other. The folder has to come last: m_Last keeps
    // pointers to the documents deleted with it, so its back() could not be used afterwards.
    const std::vector<std::string> cases{"nothing", "a document", "a folder"};
    for (const std::string& deleted : cases) {
        SCOPED_TRACE(deleted);
        m_Pane.RebuildInSlices(m_Project.m_Document.m_Root);
        ASSERT_TRUE(m_Pane.IsRebuildingInSlices()) << "the first slice ends before the walk";
        EXPECT_EQ(Keywords()->GetItemCount(), 0);
        if (deleted == "a document") {
            // The last document of the last folder is far from the start of the walk and has not
            // been reached yet, since no events have been processed.
            ASSERT_TRUE(m_Last.back()->RemoveAndDelete());
            m_Last.pop_back();
        } else if (deleted == "a folder") {
            ASSERT_TRUE(m_Folders.back()->RemoveAndDelete());
            m_Folders.pop_back();
        }
        FinishSlices();
        CIndex reference;
        reference.Rebuild(m_Project.m_Document.m_Root);
        // The sliced rebuild has to end with a sorted list, while a plain Rebuild needs SortList
        // for the same order.
        reference.SortList();
        EXPECT_EQ(EntriesOf(m_Pane), EntriesOf(reference));
        EXPECT_EQ(Rows(m_Pane), Rows(reference));
        // Two empty lists would be equal as well.
        EXPECT_FALSE(Rows(m_Pane).isEmpty());
    }
}

TEST_F(SlicedKeywordIndex, ARebuildOrAnEmptiedListBetweenTheSlicesEndsThem)
{
    m_Pane.RebuildInSlices(m_Project.m_Document.m_Root);
    ASSERT_TRUE(m_Pane.IsRebuildingInSlices());
    m_Pane.ClearList();
    EXPECT_FALSE(m_Pane.IsRebuildingInSlices());
    // Gives a leftover slice the chance to run; it would fill the emptied list again.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(Keywords()->GetItemCount(), 0);

    m_Pane.RebuildInSlices(m_Project.m_Document.m_Root);
    ASSERT_TRUE(m_Pane.IsRebuildingInSlices());
    m_Pane.Rebuild(m_Folders.front());
    EXPECT_FALSE(m_Pane.IsRebuildingInSlices());
    const QStringList rows = Rows(m_Pane);
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(Rows(m_Pane), rows);
    // Only the 40 documents of folder A carry "Alle"; its pages carry "Seite". Leftover slices of
    // the cancelled walk over the whole tree would raise the count or bring in "B".
    EXPECT_EQ(Counts().value("Alle"), "40");
    EXPECT_FALSE(Counts().contains("B"));
}
