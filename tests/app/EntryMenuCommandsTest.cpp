// The menu commands on the entry marked in the project tree, run through the main frame on a small tree:
// a folder stand-in with a directory holding the folder "Akten" with its documents.

#include "app/CMainFrame.h"
#include "app/CNameDesOrdners_Dialog.h"
#include "app/ProjectFileCommands.h"
#include "documents/ActiveKeywordEdit.h"
#include "documents/CDokumentendatei.h"
#include "documents/LastShownDocument.h"
#include "files/PathFunctions.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "panes/CIndex.h"
#include "panes/CIndexListctrl.h"
#include "panes/CSuchListctrl.h"
#include "panes/CSuchfenster.h"
#include "resources/StringTable.h"
#include "tests/app/ProjectWindows.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/FolderRefreshEnabled.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeMark.h"
#include "tree/CView.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The entries the project tree was asked to select, and the other hints by number.
class SelectionRecorder : public CView
{
public:
    // The hint is noted first, so the list keeps the order of arrival with the selections among
    // the others. The cast is unchecked: it relies on a selection hint carrying a mark object.
    // Just the entry is kept from it, not the mark, which need not outlive the call.
    void OnUpdate(CView* /*sender*/, LPARAM hint, CObject* hintObject) override
    {
        hints << hint;
        if (hint == HINT_MARK)
            marked << static_cast<CTreeMark*>(hintObject)->GetEntry();
    }
    QList<LPARAM> hints;
    // Borrowed pointers, compared with the expected entries and not followed, so an entry deleted
    // later does no harm here.
    QList<CTreeEntry*> marked;
};

// The list must not be null. Objects that are no tree entries are passed over, so there can be
// fewer captions than objects. Documents are tested for first because they are tree entries as
// well and would otherwise give their longer caption.
QStringList Captions(CObArray* list)
{
    QStringList captions;
    for (CObject* object : *list) {
        // A document's own title, without the count of its pages.
        if (auto* document = dynamic_cast<CDokumentendatei*>(object))
            captions << document->GetBezeichnungText().q();
        else if (auto* entry = dynamic_cast<CTreeEntry*>(object))
            captions << entry->GetBezeichnung().q();
    }
    return captions;
}

// The root owns the folder and what is put below it, while the tests hold plain pointers that end
// with their entry. A test builds entries with Add, sends a command with Run, and then reads the
// child lists and what the recording view received.
class EntryMenuCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The job list is shared by the whole process, so jobs left by an earlier test would
        // otherwise run in this one.
        GetJobList().RemoveAll();
        m_Frame = MakeShownMainFrame();
        ASSERT_NE(m_Frame, nullptr);

        m_Document.AddView(&m_View);
        m_Root = std::make_unique<MockOrdner>("Projekt", CString(m_Directory.path()));
        m_Root->AttachDocument(&m_Document);
        m_Akten = new COrdner;
        m_Akten->SetPfad("Akten");
        m_Akten->SetBezeichner("Akten");
        m_Root->AddChild(m_Akten);
        // The folder came into the root after the root was attached, so it is given the document
        // by itself.
        m_Akten->AttachDocument(&m_Document);
    }
    // The order matters: the current entry is cleared before the tree it points into is deleted,
    // and the root goes while its document and the view still exist. Jobs and options are shared
    // with later tests and are put back last. A root already released by the test is no problem.
    void TearDown() override
    {
        SetCurrentTreeEntry(nullptr);
        m_Root.reset();
        m_Document.RemoveView(&m_View);
        m_Frame.reset();
        GetJobList().RemoveAll();
        theOptions.ResetToDefaults();
    }

    // A document of the folder; its file is written where the document looks for it.
    CDokumentendatei* Add(COrdner* folder, const CString& title, bool withFile = true)
    {
        auto* document = new CDokumentendatei;
        document->SetBezeichnungText(title);
        // The title gives the file name: "Brief" becomes "Brief.tif".
        document->SetDateiname(title + ".tif");
        // The document goes into its folder before the full path is asked for below, because the
        // folder is part of that path.
        folder->AppendDocument(document);
        document->AttachDocument(&m_Document);
        if (withFile)
            Write(document->GetFullPath());
        return document;
    }
    // The folders exist at first just as entries, so their directory is made here before the file.
    // An existing file is overwritten.
    static void Write(const CString& path)
    {
        QDir().mkpath(QFileInfo(path.q()).absolutePath());
        QFile file(path.q());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.q().toStdString();
        file.write("Seite");
    }
    // The recordings are cleared just before the command, so afterwards they hold what this
    // command sent. Passing null means that no entry is current. The entry stays current after the
    // run, until the next Run or TearDown.
    void Run(UINT command, CTreeEntry* current)
    {
        SetCurrentTreeEntry(current);
        m_View.hints.clear();
        m_View.marked.clear();
        ASSERT_TRUE(m_Frame->RunCommand(command));
    }
    // Can be null if the folder has no such list, and Captions does not check for that; the first
    // test asserts it once its documents are in.
    CObArray* Documents() { return m_Akten->GetChildList("Dokumentendatei"); }

    std::unique_ptr<CMainFrame> m_Frame;
    QTemporaryDir m_Directory{TestEnvironment::TemporaryRoot() + "/menu-XXXXXX"};
    CTreeDocument m_Document;
    SelectionRecorder m_View;
    std::unique_ptr<MockOrdner> m_Root;
    COrdner* m_Akten = nullptr;
};

} // namespace

// Three positions are tried in turn: first in the folder, behind a folder, and behind a document.
// The first two must leave both the lists and the selection alone, and just the third moves
// anything.
TEST_F(EntryMenuCommandsTest, FollowOnPageOfThePreviousDocument)
{
    CDokumentendatei* first = Add(m_Akten, "Brief");
    CDokumentendatei* second = Add(m_Akten, "Anlage");
    ASSERT_NE(Documents(), nullptr);
    ASSERT_EQ(Captions(Documents()), QStringList({"Brief", "Anlage"}));

    // The first document has nothing before it.
    Run(6064, first);
    EXPECT_EQ(Captions(Documents()), QStringList({"Brief", "Anlage"}));
    EXPECT_TRUE(m_View.marked.isEmpty());

    // A folder before the document is no document to attach to.
    CDokumentendatei* loose = new CDokumentendatei;
    loose->SetBezeichnungText("Lose");
    // The root now holds "Akten" and then "Lose", so the entry before the loose document is a
    // folder.
    m_Root->AddChild(loose);
    loose->AttachDocument(&m_Document);
    Run(6064, loose);
    EXPECT_EQ(Captions(&m_Root->m_Dokumente), QStringList({"Akten", "Lose"}));
    EXPECT_TRUE(m_View.marked.isEmpty());

    // The last document becomes a page of the one before, which is selected afterwards.
    Run(6064, second);
    EXPECT_EQ(Captions(Documents()), QStringList({"Brief"}));
    EXPECT_EQ(Captions(first->GetFollowOnPages()), QStringList({"Anlage"}));
    EXPECT_EQ(second->Getmarkiert(), 0);
    ASSERT_FALSE(m_View.marked.isEmpty());
    EXPECT_EQ(m_View.marked.last(), first);
}

// The order is Eins, Akte, Zwei, Drei, Danach, with Eins and Drei marked and Zwei current. The
// target is the document right before the current one, Akte, although a marked document lies
// further up. Zwei goes along without a mark, and Danach, neither marked nor current, stays in the
// folder.
TEST_F(EntryMenuCommandsTest, FollowOnPageTakesEveryMarkedDocumentAlong)
{
    Add(m_Akten, "Eins")->Setmarkiert(1);
    CDokumentendatei* previous = Add(m_Akten, "Akte");
    CDokumentendatei* current = Add(m_Akten, "Zwei");
    Add(m_Akten, "Drei")->Setmarkiert(1);
    Add(m_Akten, "Danach");

    Run(6064, current);
    EXPECT_EQ(Captions(Documents()), QStringList({"Akte", "Danach"}));
    QStringList pages = Captions(previous->GetFollowOnPages());
    // Sorted, so the test does not depend on the order in which the pages were attached.
    pages.sort();
    EXPECT_EQ(pages, QStringList({"Drei", "Eins", "Zwei"}));
    for (CObject* page : *previous->GetFollowOnPages())
        EXPECT_EQ(dynamic_cast<CDokumentendatei*>(page)->Getmarkiert(), 0);
    ASSERT_FALSE(m_View.marked.isEmpty());
    EXPECT_EQ(m_View.marked.first(), previous);
    EXPECT_EQ(m_Akten->GetModifiedFlag(), 1) << "the folder learns of its changed content";
}

// One message and no question is expected, and the unmarked document must still be there.
TEST_F(EntryMenuCommandsTest, RemovingWithNothingMarkedOnlySaysSo)
{
    Add(m_Akten, "Bleibt");
    // Must exist before the command runs, since it takes the place of the message boxes that would
    // otherwise wait for a user.
    ScriptedMessageBoxes boxes;
    Run(6035, m_Akten);
    EXPECT_EQ(boxes.Texts(), QStringList({"Keine Dokumente zum Löschen markiert."}));
    EXPECT_EQ(Captions(Documents()), QStringList({"Bleibt"}));
}

TEST_F(EntryMenuCommandsTest, RemovingMarkedDocumentsAsksNothingAndCountsTheDeleted)
{
    Add(m_Akten, "Bleibt");
    QStringList files;
    for (const char* title : {"Alt1", "Alt2", "Alt3"}) {
        CDokumentendatei* document = Add(m_Akten, title);
        document->SetLoschen(1);
        // The path is taken now because the command deletes the document, after which the pointer
        // may not be used.
        files << document->GetFullPath().q();
    }
    ScriptedMessageBoxes boxes;
    Run(6035, m_Akten);
    EXPECT_EQ(boxes.Texts(), QStringList({"Es wurden 3 Dokumente gelöscht."}));
    EXPECT_EQ(Captions(Documents()), QStringList({"Bleibt"}));
    for (const QString& file : files)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    // The command has to leave the user's setting as it was: 0 stays 0 here, and the 1 set below
    // stays 1.
    EXPECT_EQ(theOptions.Keine_Ruckfrage_beim__Loschen_mit_Bilddatei, 0) << "the option is back";

    theOptions.Keine_Ruckfrage_beim__Loschen_mit_Bilddatei = 1;
    Add(m_Akten, "Alt4")->SetLoschen(1);
    // A second recorder, so that the report of the first run is not counted again.
    ScriptedMessageBoxes again;
    Run(6035, m_Akten);
    EXPECT_EQ(again.Texts(), QStringList({"Es wurden 1 Dokumente gelöscht."}));
    EXPECT_EQ(theOptions.Keine_Ruckfrage_beim__Loschen_mit_Bilddatei, 1);
}

// One marked document is plain and one has a page below it, so a question comes for the second
// alone. Cancel keeps it, and the report then counts 1 and lists the full path of the one that
// stayed.
TEST_F(EntryMenuCommandsTest, RemovingNamesTheDocumentsThatStay)
{
    CDokumentendatei* gone = Add(m_Akten, "Weg");
    gone->SetLoschen(1);
    CDokumentendatei* withPages = Add(m_Akten, "Mappe");
    withPages->SetLoschen(1);
    auto* page = new CDokumentendatei;
    page->SetBezeichnungText("Seite");
    page->SetDateiname("Seite.tif");
    withPages->AppendFollowOnPage(page);
    const CString stays = withPages->GetFullPath();

    // The question about the follow-on pages is answered with Cancel: that document stays.
    ScriptedMessageBoxes boxes{IDCANCEL};
    Run(6035, m_Akten);
    // The question and the final report.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("Dieses Bild besitzt untergeordnete Bilder."));
    EXPECT_EQ(boxes.Texts()[1], "Es wurden 1 Dokumente gelöscht.\n\nNicht gelöscht wurden:\n" + stays.q());
    EXPECT_EQ(Captions(Documents()), QStringList({"Mappe"}));
}

TEST_F(EntryMenuCommandsTest, RemovingAMarkedPageWithItsMarkedDocumentCountsBoth)
{
    Add(m_Akten, "Bleibt");
    CDokumentendatei* withPages = Add(m_Akten, "Mappe");
    withPages->SetLoschen(1);
    auto* page = new CDokumentendatei;
    page->SetBezeichnungText("Seite");
    page->SetDateiname("Seite.tif");
    withPages->AppendFollowOnPage(page);
    page->SetLoschen(1);
    // Both paths are read before the run, which deletes the document and its page. The page is in
    // its document by now, so its path can be worked out.
    const QStringList files{withPages->GetFullPath().q(), page->GetFullPath().q()};
    // The page was not made with Add, so its file is written here; without it the check that the
    // file is gone would prove nothing.
    Write(page->GetFullPath());

    // The pages go with the document: the page collected after it is gone when its turn comes.
    ScriptedMessageBoxes boxes{IDYES};
    Run(6035, m_Akten);
    // One question and one report: the marked page brings no question of its own, yet it counts as
    // the second deleted document.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("Dieses Bild besitzt untergeordnete Bilder."));
    EXPECT_EQ(boxes.Texts()[1], "Es wurden 2 Dokumente gelöscht.");
    EXPECT_EQ(Captions(Documents()), QStringList({"Bleibt"}));
    for (const QString& file : files)
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
}

// The letter lies in "Briefe", so the new folder appears beside "Briefe" in "Akten". Three runs on
// the same letter cover a cancelled dialog, a given name and no dialog.
TEST_F(EntryMenuCommandsTest, ParallelFolderIsMadeEvenWhenTheNameDialogIsCancelled)
{
    auto* briefe = new COrdner;
    briefe->SetPfad("Briefe");
    briefe->SetBezeichner("Briefe");
    m_Akten->AppendSubfolder(briefe);
    briefe->AttachDocument(&m_Document);
    CDokumentendatei* letter = Add(briefe, "Brief");
    // Fetched once and read after each run, so the command must add to this same list.
    CObArray* folders = m_Akten->GetChildList("Ordner");
    ASSERT_NE(folders, nullptr);

    theOptions.Bei_parallelen_Ordner_Name_per_Dialog_erfassen = 1;
    // This text would remain if the dialog did not come up, and the check of the title would then
    // fail.
    QString shownName = "<nicht gezeigt>";
    // Set up before the command, because the dialog holds up the command until someone closes it.
    WhenShown<CNameDesOrdners_Dialog> cancel([&](CNameDesOrdners_Dialog& dialog) {
        shownName = dialog.windowTitle();
        dialog.OnCancel();
        return true;
    });
    Run(6052, letter);
    EXPECT_EQ(shownName, "Ordnername");
    EXPECT_EQ(Captions(folders), QStringList({"Briefe", "01"})) << "the folder names itself";

    // A name given in the dialog names the folder.
    WhenShown<CNameDesOrdners_Dialog> answer([](CNameDesOrdners_Dialog& dialog) {
        auto* edit = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(&dialog, CNameDesOrdners_Dialog::IDC_NAME));
        if (!edit)
            return false;
        edit->SetWindowText("Verträge");
        dialog.OnOK();
        return true;
    });
    Run(6052, letter);
    EXPECT_EQ(Captions(folders), QStringList({"Briefe", "01", "Verträge"}));

    // Without the option there is no dialog.
    theOptions.Bei_parallelen_Ordner_Name_per_Dialog_erfassen = 0;
    Run(6052, letter);
    // The folder named by hand takes up no number: after "01" and "Verträge" the next is "02", not
    // "03".
    EXPECT_EQ(Captions(folders), QStringList({"Briefe", "01", "Verträge", "02"}));
}

// The option starts at 0, goes to 1 in the first run and back to 0 in the second. Just the second
// run has a current entry and so sends hints.
TEST_F(EntryMenuCommandsTest, OnlyCurrentFoldersWithoutCurrentEntryOnlyToggles)
{
    ScriptedMessageBoxes boxes;
    Run(6053, nullptr);
    EXPECT_EQ(theOptions.nur_aktuelle_Ordner_anzeigen, 1);
    EXPECT_TRUE(m_View.hints.isEmpty());
    QAction* item = m_Frame->CommandAction(6053);
    ASSERT_NE(item, nullptr);
    // The check mark is brought up to date through the menu that holds the action, so the state is
    // refreshed before it is read.
    m_Frame->UpdateCommandStates(qobject_cast<QMenu*>(item->parent()));
    EXPECT_TRUE(item->isChecked());

    // With a current entry the tree is rebuilt and the entry stays selected.
    CDokumentendatei* document = Add(m_Akten, "Brief");
    Run(6053, document);
    EXPECT_EQ(theOptions.nur_aktuelle_Ordner_anzeigen, 0);
    // Read together with the marked entries: the root is selected, the tree is rebuilt, and then
    // the document is selected again. The selection thus does not rest on the document during the
    // rebuild.
    EXPECT_EQ(m_View.hints, QList<LPARAM>({HINT_MARK, HINT_ROOT_REPLACED, HINT_MARK}));
    EXPECT_EQ(m_View.marked, QList<CTreeEntry*>({m_Root.get(), document}));
    m_Frame->UpdateCommandStates(qobject_cast<QMenu*>(item->parent()));
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(EntryMenuCommandsTest, NextKeywordWalksTheSearchResults)
{
    CDokumentendatei* first = Add(m_Akten, "Erster");
    CDokumentendatei* last = Add(m_Akten, "Letzter");
    CSuchfenster* pane = m_Frame->Suchfenster();
    ASSERT_NE(pane, nullptr);
    // The pane's result list: its rows hold their entries.
    CSuchListctrl* list = pane->GetResultList();
    ASSERT_NE(list, nullptr);
    // The columns must be there before the rows are filled.
    list->SetupColumns();
    for (CDokumentendatei* document : {first, last})
        list->AddHit("", document->GetBezeichnungText(), "Akten", document->GetDateiname(), document);
    ASSERT_EQ(list->GetEntryAt(0), first);

    // Hidden, the pane has nothing to offer.
    if (pane->isVisible())
        m_Frame->RunCommand(6037);
    {
        ScriptedMessageBoxes boxes;
        Run(6056, first);
        EXPECT_EQ(boxes.Texts(), QStringList({StringTableText(1462).q()}));
    }

    // The same command hides and shows the pane. It was hidden above if needed, so this run shows
    // it whatever the state at the start.
    m_Frame->RunCommand(6037);
    ASSERT_TRUE(pane->isVisible());
    QLineEdit keywords(m_Frame.get());
    keywords.setText("Rechnung");
    keywords.show();
    // The form registers its keyword field again when it shows the document. The folders that the
    // walk opens on its way to the document are not rescanned meanwhile.
    QList<bool> refreshWhileMarking;
    // Plays the part of the form: on a selection it registers the keyword field and notes whether
    // folder refresh is on at that moment.
    auto selectInForm = [&] {
        SetActiveKeywordEdit(&keywords);
        refreshWhileMarking << GetFolderRefreshEnabled();
    };
    struct FormOnMark : CView
    {
        std::function<void()> onMark;
        void OnUpdate(CView*, LPARAM hint, CObject*) override
        {
            if (hint == HINT_MARK)
                onMark();
        }
    } form;
    // Set before the view is added, as calling an empty function object would throw at the first
    // selection hint.
    form.onMark = selectInForm;
    m_Document.AddView(&form);
    ScriptedMessageBoxes boxes;
    // With no current row the walk begins at the first one. The first run is given the first
    // document as current and still selects it, so the place comes from the list and not from the
    // tree.
    list->setCurrentItem(nullptr);
    list->clearSelection();
    Run(6056, first);
    EXPECT_EQ(m_View.marked, QList<CTreeEntry*>({first}));
    EXPECT_EQ(keywords.cursorPosition(), keywords.text().size());
    Run(6056, first);
    EXPECT_EQ(m_View.marked, QList<CTreeEntry*>({last}));
    // On the last row the selection stays there: the same document is selected again.
    Run(6056, last);
    EXPECT_EQ(m_View.marked, QList<CTreeEntry*>({last}));
    EXPECT_EQ(boxes.Count(), 0);
    // One value for each of the three runs, the one on the last row included, which still sends
    // its selection.
    EXPECT_EQ(refreshWhileMarking, QList<bool>({false, false, false}));
    EXPECT_TRUE(GetFolderRefreshEnabled()) << "on again after the command";
    // The view and the keyword field are locals of this test; both are taken out before they go,
    // or the document and the shared pointer would refer to dead objects.
    m_Document.RemoveView(&form);
    SetActiveKeywordEdit(nullptr);
}

// The second part checks opposite commands. Review on the folder sets both documents to reviewed
// with the name from the options and clears the request for another look. Taking it back on one
// document reverses the three values there and leaves the other alone.
TEST_F(EntryMenuCommandsTest, NextDocumentAndReviewStates)
{
    theOptions.Bearbeiter = "Prüferin";
    CDokumentendatei* first = Add(m_Akten, "Eins");
    CDokumentendatei* last = Add(m_Akten, "Zwei");

    Run(6060, first);
    EXPECT_EQ(m_View.marked, QList<CTreeEntry*>({last}));
    Run(6060, last);
    EXPECT_TRUE(m_View.marked.isEmpty()) << "nothing follows the last document";

    // The document shown last is selected again.
    SetLastShownDocument(first);
    Run(6031, nullptr);
    EXPECT_EQ(m_View.marked, QList<CTreeEntry*>({first}));
    // The pointer is shared beyond this test and would outlast the document, which TearDown
    // deletes.
    SetLastShownDocument(nullptr);

    // Set beforehand, so that the 0 expected below shows the command clearing it.
    last->Setnoch_mal_uberprufen(1);
    Run(6019, m_Akten);
    for (CDokumentendatei* document : {first, last}) {
        EXPECT_EQ(document->Getuberpruft(), 1);
        EXPECT_EQ(document->GetUberpruft_von(), "Prüferin");
        EXPECT_EQ(document->Getnoch_mal_uberprufen(), 0);
    }
    Run(6025, last);
    EXPECT_EQ(last->Getuberpruft(), 0);
    EXPECT_EQ(last->GetUberpruft_von(), "");
    EXPECT_EQ(last->Getnoch_mal_uberprufen(), 1);
    EXPECT_EQ(first->Getuberpruft(), 1) << "only below the current entry";
}

TEST_F(EntryMenuCommandsTest, DocumentsBackToRecognitionReportTheirCount)
{
    ProjectWindows windows;
    // A project must be active for this command's test, which the fixture alone does not provide.
    OnFileNew();
    ASSERT_NE(GetActiveProjectDocument(), nullptr);
    {
        ScriptedMessageBoxes boxes;
        Run(6059, nullptr);
        EXPECT_EQ(boxes.Texts(),
                  QStringList({"Es wurden keine Dokumente als 'ohne Texterkennung' markiert."}));
    }
    Add(m_Akten, "Ohne");
    CDokumentendatei* withText = Add(m_Akten, "Mit");
    // Puts "Mit.txt" beside "Mit.tif", while "Ohne" gets no text file. The count of 1 below shows
    // that the command tells the two apart.
    Write(ChangeExtension(withText->GetFullPath(), "txt"));
    ScriptedMessageBoxes boxes;
    Run(6059, m_Akten);
    EXPECT_EQ(boxes.Texts(), QStringList({"Es wurden 1 Dokumente als 'ohne Texterkennung' markiert."}));
}

TEST_F(EntryMenuCommandsTest, IndexIsRenewedForTheProjectOrTheCurrentEntry)
{
    // The semicolon separates keywords, so this document gives two entries in the index.
    Add(m_Akten, "Eins")->SetKeywort("Rechnung;Steuer");
    auto* briefe = new COrdner;
    briefe->SetPfad("Briefe");
    m_Akten->AppendSubfolder(briefe);
    briefe->AttachDocument(&m_Document);
    Add(briefe, "Zwei")->SetKeywort("Brief");
    CIndex* index = m_Frame->Index();
    ASSERT_NE(index, nullptr);
    // Sorted, so the comparison does not depend on the order of the map.
    auto keywords = [index] {
        QStringList words;
        for (const CString& word : index->GetKeywordMap().keys())
            words << word.q();
        words.sort();
        return words;
    };
    // Hidden first if need be, so that its being visible later is the command's doing.
    if (index->isVisible())
        m_Frame->RunCommand(6050);

    // The subfolder gives just its own keyword; run on "Akten", the command takes in the subfolder
    // too and finds three.
    Run(6006, briefe);
    EXPECT_TRUE(index->isVisible()) << "the index pane is shown";
    EXPECT_EQ(keywords(), QStringList({"Brief"}));
    Run(6006, m_Akten);
    EXPECT_EQ(keywords(), QStringList({"Brief", "Rechnung", "Steuer"}));

    // Without a project the whole-project renewal leaves the list empty.
    Run(6003, m_Akten);
    // The current folder still has its three keywords, so the empty list shows that this command
    // does not look at the current entry.
    EXPECT_EQ(index->GetKeywordList()->GetItemCount(), 0);
}

// Selecting a binder remembers it, and a later binder takes its place. The runs have no current
// entry, so what they select can come just from that memory.
TEST_F(EntryMenuCommandsTest, GoToLastBinderMarksTheBinderSelectedLastWhileItLives)
{
    auto addBinder = [this](const CString& name) {
        auto* binder = new CMappe;
        binder->SetBezeichnungText(name);
        m_Akten->AppendBinder(binder);
        binder->AttachDocument(&m_Document);
        return binder;
    };
    CMappe* first = addBinder("Steuer");
    CMappe* second = addBinder("Versicherung");
    first->OnSelect();
    second->OnSelect();
    // Another kind of entry selected in between leaves the binder remembered.
    m_Akten->OnSelect();
    Run(6027, nullptr);
    EXPECT_EQ(m_View.marked, QList<CTreeEntry*>({second}));

    // After this the pointer is dead. The next run selects nothing: it does not fall back to the
    // binder selected before.
    second->RemoveAndDelete();
    Run(6027, nullptr);
    EXPECT_TRUE(m_View.marked.isEmpty()) << "a deleted binder is forgotten";

    // A new binder is remembered first, so that there is something for the closing of the project
    // to forget.
    addBinder("Kasse")->OnSelect();
    ASSERT_NE(GetCurrentBinder(), nullptr);
    m_Root.reset();
    // The folder went with the root, so the fixture's pointer is cleared too. TearDown then finds
    // an empty root, which it can reset again.
    m_Akten = nullptr;
    EXPECT_EQ(GetCurrentBinder(), nullptr) << "closing the project forgets its binder";
    Run(6027, nullptr);
    EXPECT_TRUE(m_View.marked.isEmpty());
}
