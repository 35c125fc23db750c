/*
 * Checks the folder entry COrdner and its neighbours, the binder CMappe and the binder item
 * CMappeneintrag, against fixed expected values. Most tests build a small tree in memory, call one
 * method and read the result back through getters, child lists or a tree control. Some go through
 * state that outlives the test object: the display option in theOptions, the document, mode and
 * page count of the capture, and the hooks of the tree host. The tests that change the option or a
 * hook put it back themselves, so a new test on that state has to do the same or it changes the
 * tests that run after it.
 */
#include "folders/COrdner.h"
#include "capture/CaptureState.h"
#include "documents/CDokumentendatei.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "folders/FolderEntryTypes.h"
#include "options/COptions.h"
#include "platform/CCmdUI.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestTreeHost.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/IOrdner.h"
#include "tree/TreeEntryHooks.h"
#include "ui/CApplicationImageList.h"
#include "ui/MenuResource.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

namespace {

TEST(COrdnerTest, ANewFolderHasTheDefaultsOfItsRecord)
{
    // GetPropertyValue returns every property as text, so numbers are compared as strings.
    // "Bezeichnung" is empty here because the two names it is derived from, Bezeichner and Pfad,
    // are both empty.
    COrdner folder;
    const struct
    {
        const char* name;
        const char* value;
    } expected[] = {
        {"aktuell", "1"},
        {"Dateibezeichnung", "Bild"},
        {"Anzahl_Stellen", "4"},
        {"Ordner_alphabetisch_sortieren", "1"},
        {"StoreVersion_Ordner", "17"},
        {"CurrentVersion_Ordner", "0"},
        {"nachste_ID", "0"},
        {"Farbe", "0"},
        {"markiert", "0"},
        {"modified", "0"},
        {"Struktur_speichern", "0"},
        {"Bezeichner", ""},
        {"Pfad", ""},
        {"_Verzeichnis", ""},
        {"Memo", ""},
        {"DataNoteId", "-"},
        {"Bezeichnung", ""},
        {"InfoReadTimeStamp", "ää.ää.ääää"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(folder.GetPropertyValue(e.name), e.value) << e.name;
    EXPECT_FALSE(folder.HasBinders());
    EXPECT_FALSE(folder.HasSubfolders());
    EXPECT_FALSE(folder.HasDocuments());
    EXPECT_EQ(folder.GetTypeName(), "Ordner");
    EXPECT_EQ(folder.GetHelpFileName(), "FormCOrdner.htm");
}

TEST(COrdnerTest, PropertiesAreSetByTheirFormAndUnknownNamesAreRefused)
{
    // The parser depends on the property. Number fields take the leading integer, so "7x" gives 7,
    // "  -12abc" gives -12 and "blau" gives 0. Yes/no fields accept "ja" and "Yes", while "nein"
    // and "2" both read as 0. Text is kept with its spaces. The last three rows are refused: two
    // names that can be read but not set, and one that differs from "Pfad" only in case.
    const struct
    {
        const char* name;
        const char* given;
        int accepted;
        const char* read;
    } cases[] = {
        {"Anzahl_Stellen", "7x", 1, "7"},
        {"nachste_ID", "  -12abc", 1, "-12"},
        {"Farbe", "blau", 1, "0"},
        {"aktuell", "ja", 1, "1"},
        {"aktuell", "nein", 1, "0"},
        {"markiert", "Yes", 1, "1"},
        {"Struktur_speichern", "2", 1, "0"},
        {"Memo", " frei ", 1, " frei "},
        {"_Verzeichnis", "/daten/archiv", 1, "/daten/archiv"},
        {"DataNoteId", "5", 0, "-"},
        {"Bezeichnung", "x", 0, ""},
        {"pfad", "x", 0, ""},
    };
    for (const auto& c : cases) {
        // A fresh folder for each row, so a refused row must still read the default, such as "-"
        // for DataNoteId.
        COrdner folder;
        EXPECT_EQ(folder.SetPropertyValue(c.name, c.given), c.accepted) << c.name << " " << c.given;
        EXPECT_EQ(folder.GetPropertyValue(c.name), c.read) << c.name << " " << c.given;
        // Even an accepted value leaves the modified flag at 0. Code that sets properties by name
        // and wants them saved has to raise the flag itself.
        EXPECT_EQ(folder.GetModifiedFlag(), 0);
    }
}

TEST(COrdnerTest, PlaceholdersAreReplacedInTableOrder)
{
    COrdner folder;
    // Being readable through GetPropertyValue is not enough to be a placeholder: DataNoteId and
    // Bezeichnung have values there, yet their brackets stay in the text unchanged.
    EXPECT_EQ(folder.ReplacePlaceholders("[Dateibezeichnung]_[Anzahl_Stellen] [DataNoteId] [Bezeichnung]"),
              "Bild_4 [DataNoteId] [Bezeichnung]");
    // "Bezeichner" comes before "Memo": a display name that names the memo is replaced again, a memo that
    // names the display name is not.
    folder.SetBezeichner("[Memo]");
    folder.SetMemo("Notiz");
    EXPECT_EQ(folder.ReplacePlaceholders("[Bezeichner]"), "Notiz");
    folder.SetBezeichner("Akten");
    folder.SetMemo("[Bezeichner]");
    EXPECT_EQ(folder.ReplacePlaceholders("[Memo]"), "[Bezeichner]");
}

TEST(COrdnerTest, TheDisplayNameIsTheBezeichnerOrElseThePfad)
{
    COrdner folder;
    folder.SetPfad("Rechnungen");
    EXPECT_EQ(folder.GetBezeichnung(), "Rechnungen");
    // Only an empty Bezeichner falls back to the Pfad. A single space counts as a name and is
    // shown as it is.
    folder.SetBezeichner(" ");
    EXPECT_EQ(folder.GetBezeichnung(), " ");
}

TEST(COrdnerTest, TheImageFollowsTheFirstRuleThatHolds)
{
    CApplicationImageList images;
    images.LoadImages();
    QTemporaryDir directory;
    ASSERT_TRUE(QDir(directory.path()).mkdir("da"));
    FolderTestDocument document;
    // The parent has a real directory that contains "da" but not "fehlt", so the Pfad of a
    // subfolder alone decides whether its directory exists.
    auto* top = document.m_Root->AddFolder(new COrdner);
    top->SetVerzeichnis(directory.path());
    top->SetPfad("Archiv");

    // The rows pin the order of the rules. A mark wins even over a missing directory, a missing
    // directory comes next, and a folder that is not current gets 12031 although its colour is 2.
    // Only then does the colour count: 0 to 3 have images of their own, and 7 falls through to
    // 12024.
    const struct
    {
        const char* pfad;
        int markiert;
        int aktuell;
        int farbe;
        int image;
    } cases[] = {
        {"fehlt", 1, 1, 0, g_nImage12025}, {"fehlt", 0, 1, 0, g_nImage12028}, {"da", 0, 1, 0, g_nImage12030},
        {"da", 0, 0, 2, g_nImage12031},    {"da", 0, 1, 1, g_nImage12032},    {"da", 0, 1, 2, g_nImage12033},
        {"da", 0, 1, 3, g_nImage12034},    {"da", 0, 1, 7, g_nImage12024},
    };
    for (const auto& c : cases) {
        COrdner* folder = AddSubfolder(top, c.pfad);
        folder->SetMarkiert(c.markiert);
        folder->SetAktuell(c.aktuell);
        folder->SetFarbe(c.farbe);
        EXPECT_EQ(folder->GetImageIndex(), c.image) << c.pfad << " " << c.farbe;
    }
    EXPECT_EQ(top->GetImageIndex(), g_nImage12027);
    // This flag only moves the parent from 12027 to 12026. The mark set afterwards overrides it,
    // as it does in the table.
    top->SetCheckChildren_geschickt(1);
    EXPECT_EQ(top->GetImageIndex(), g_nImage12026);
    top->SetMarkiert(1);
    EXPECT_EQ(top->GetImageIndex(), g_nImage12025);
    // Keeps the rows for colour 7 and colour 0 apart: if both indices were equal, the table could
    // not tell the fallback from the normal image.
    EXPECT_NE(g_nImage12024, g_nImage12030);
}

TEST(COrdnerTest, OnlyCurrentFoldersAreShownWhileTheOptionIsOn)
{
    COrdner folder;
    folder.SetAktuell(0);
    // The option is global, so its value is saved here and written back at the end. The checks in
    // between are EXPECT, which carry on after a failure, so the restoring line is still reached.
    const int previous = theOptions.nur_aktuelle_Ordner_anzeigen;
    theOptions.nur_aktuelle_Ordner_anzeigen = 1;
    EXPECT_EQ(folder.IsShownInTree(), 0);
    theOptions.nur_aktuelle_Ordner_anzeigen = 0;
    EXPECT_EQ(folder.IsShownInTree(), 1);
    theOptions.nur_aktuelle_Ordner_anzeigen = previous;
}

// Makes a document on the heap whose file name is the title unless one is given. Each caller here
// passes the result to a folder with AppendDocument and does not delete it.
CDokumentendatei* Document(const CString& title, const CString& file = CString())
{
    auto* document = new CDokumentendatei;
    document->SetBezeichnungText(title);
    document->SetDateiname(file.IsEmpty() ? title : file);
    return document;
}

QStringList DocumentFiles(COrdner& folder)
{
    QStringList files;
    for (CObject* element : *folder.GetDocuments())
        files << static_cast<CDokumentendatei*>(element)->GetDateiname().q();
    return files;
}

TEST(COrdnerTest, SortingComparesCodeUnitsAndIsNoStableSort)
{
    COrdner folder;
    // The last name is the UTF-8 form of U+00C4. By code unit the order is A (65), a (97), b (98)
    // and then U+00C4 (196), whereas a sort by German language rules would put that letter next to
    // A.
    for (const char* name : {"b", "A", "a", "\xc3\x84"})
        folder.AppendDocument(Document(CString(QString::fromUtf8(name))));
    folder.SortChildrenByName();
    EXPECT_EQ(DocumentFiles(folder), QStringList({"A", "a", "b", QString::fromUtf8("\xc3\x84")}));

    // Equal names: the Shell sort moves the last of them to the front, where a stable sort keeps them.
    COrdner equal;
    // The titles decide the order and the file names tell equal titles apart. The expected result
    // is that of a single exchange across the whole list: b0 A1 A2 A3 A4 becomes A4 A1 A2 A3 b0,
    // after which equal neighbours stay put. A different gap sequence could change this order.
    equal.AppendDocument(Document("b", "b0"));
    for (int i = 1; i <= 4; ++i)
        equal.AppendDocument(Document("A", CString(QString("A%1").arg(i))));
    equal.SortChildrenByName();
    EXPECT_EQ(DocumentFiles(equal), QStringList({"A4", "A1", "A2", "A3", "b0"}));

    COrdner unsorted;
    // With this flag at 0 the call leaves the list as it was appended, so callers may sort without
    // testing the flag first.
    unsorted.SetOrdner_alphabetisch_sortieren(0);
    unsorted.AppendDocument(Document("b"));
    unsorted.AppendDocument(Document("A"));
    unsorted.SortChildrenByName();
    EXPECT_EQ(DocumentFiles(unsorted), QStringList({"b", "A"}));
}

TEST(COrdnerTest, ChildListsAreReachedByNameAndOnlyBindersAreAdded)
{
    FolderTestDocument document;
    COrdner* folder = document.m_Root->AddFolder(new COrdner);
    EXPECT_EQ(folder->GetChildList("Mappe"), folder->GetBinders());
    EXPECT_EQ(folder->GetChildList("Ordner"), folder->GetSubfolders());
    EXPECT_EQ(folder->GetChildList("Dokumentendatei"), folder->GetDocuments());
    // Lists are found by the type name of direct children. A binder item belongs to a binder, so
    // the folder has no list for it.
    EXPECT_EQ(folder->GetChildList("Mappeneintrag"), nullptr);
    EXPECT_EQ(folder->GetChildListName(folder->GetSubfolders()), "Ordner");
    EXPECT_EQ(folder->GetChildListName(nullptr), "");

    // Reached through the entry interface, as the tree's callers reach it.
    CTreeEntry* entry = folder;
    COrdner other;
    // A folder is refused as a child here although folders do have a subfolder list; the null
    // result agrees with IsChildClass returning 0.
    EXPECT_EQ(entry->InsertCopyAsChild(&other), nullptr);
    EXPECT_EQ(folder->IsChildClass(&other), 0);

    CMappe first;
    first.SetBezeichnungText("Erste");
    auto* item = new CMappeneintrag;
    item->SetDateiname("/a.pdf");
    first.AppendItem(item);
    CMappe second;
    second.SetBezeichnungText("Zweite");
    EXPECT_EQ(folder->IsChildClass(&first), 1);
    // The binder given is a local object, so the folder has to keep a copy, and the checks below
    // show that the copy brings its items along and has the folder as parent.
    auto* added = static_cast<CMappe*>(entry->InsertCopyAsChild(&first));
    entry->InsertCopyAsChild(&second);
    ASSERT_EQ(folder->GetBinders()->GetSize(), 2);
    // Copies go to the front of the list: "Zweite" was inserted last and stands at index 0. The
    // pointer to the earlier copy stays usable after the second insertion.
    EXPECT_EQ(static_cast<CMappe*>(folder->GetBinders()->GetAt(0))->GetBezeichnung(), "Zweite");
    EXPECT_EQ(added->GetBezeichnung(), "Erste");
    ASSERT_EQ(added->GetItems()->GetSize(), 1);
    EXPECT_EQ(static_cast<CMappeneintrag*>(added->GetItems()->GetAt(0))->GetDateiname(), "/a.pdf");
    EXPECT_EQ(added->GetParent(), folder);
}

TEST(COrdnerTest, ThePreviousShownChildWalksBindersFoldersAndDocuments)
{
    COrdner folder;
    auto* binder = new CMappe;
    folder.AppendBinder(binder);
    auto* hidden = new COrdner;
    hidden->SetAktuell(0);
    folder.AppendSubfolder(hidden);
    CDokumentendatei* document = Document("x");
    folder.AppendDocument(document);
    const int previous = theOptions.nur_aktuelle_Ordner_anzeigen;
    theOptions.nur_aktuelle_Ordner_anzeigen = 1;
    // The children count as one sequence: binders, then subfolders, then documents. Going back
    // from the document skips the hidden folder and crosses into the binders; the first child has
    // no predecessor and gives null.
    EXPECT_EQ(folder.GetPreviousShownChild(document), binder);
    EXPECT_EQ(folder.GetPreviousShownChild(binder), nullptr);
    COrdner stranger;
    // An entry that is not a child gives the last shown child instead of null, so the result does
    // not prove that the argument belongs to the folder.
    EXPECT_EQ(folder.GetPreviousShownChild(&stranger), document);
    theOptions.nur_aktuelle_Ordner_anzeigen = previous;
}

TEST(COrdnerTest, TheFolderOffersTheFolderInterface)
{
    COrdner folder;
    folder.SetNachste_ID(4);
    IOrdner* ordner = GetOrdnerInterface(&folder);
    ASSERT_NE(ordner, nullptr);
    EXPECT_EQ(ordner->GetEntry(), &folder);
    // NextId raises the stored number and returns the new value, so 4 gives 5 and every call uses
    // up a number.
    EXPECT_EQ(ordner->NextId(), 5);
    EXPECT_EQ(folder.GetNachste_ID(), 5);
    CDokumentendatei* document = Document("x", "x.tif");
    folder.AppendDocument(document);
    // Starting from a document, the search arrives at the interface of the folder that holds it.
    EXPECT_EQ(FindOrdnerInterface(document), ordner);
    ordner->RebuildDocumentCache();
    // The file was set as "x.tif" but is found under "X.TIF", so a lookup needs the upper-case
    // name.
    EXPECT_EQ(ordner->GetDocumentFileCache().value("X.TIF"), document);
}

TEST(COrdnerTest, TheTreeShowsBindersFoldersAndDocumentsUnlessTheFolderUsesAnIndexFile)
{
    COrdner folder;
    folder.SetPfad("Akten");
    auto* binder = new CMappe;
    binder->SetBezeichnungText("Mappe");
    folder.AppendBinder(binder);
    auto* sub = new COrdner;
    sub->SetPfad("Unter");
    folder.AppendSubfolder(sub);
    folder.AppendDocument(Document("Brief"));

    // Declared after the folder, so it is destroyed first, while the entries its items lead to
    // still exist.
    CTreeCtrlEx tree;
    folder.InsertIntoTree(&tree, nullptr, 1);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* item = tree.topLevelItem(0);
    EXPECT_EQ(item->text(0), "Akten");
    EXPECT_EQ(tree.GetTreeEntry(item), &folder);
    ASSERT_EQ(item->childCount(), 3);
    EXPECT_EQ(item->child(0)->text(0), "Mappe");
    EXPECT_EQ(item->child(1)->text(0), "Unter");
    EXPECT_EQ(tree.GetTreeEntry(item->child(2)), folder.GetDocuments()->GetAt(0));

    // With an index file the folder's item gets no children, but this concerns the display only:
    // the document is still in the folder's list.
    folder.SetVerwende_Indexdatei(1);
    CTreeCtrlEx indexed;
    folder.InsertIntoTree(&indexed, nullptr, 1);
    EXPECT_EQ(indexed.topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(folder.GetDocuments()->GetSize(), 1);
}

TEST(COrdnerTest, TheContextMenuIsLoadedAnewWithEveryCommandEnabled)
{
    COrdner folder;
    QMenu* first = folder.GetContextMenu();
    ASSERT_NE(first, nullptr);
    const QList<QAction*> actions = first->actions();
    ASSERT_EQ(actions.size(), 15);
    EXPECT_EQ(ActionCommandId(actions.at(0)), 12049u);
    EXPECT_EQ(actions.at(0)->text(), "Kopieren");
    EXPECT_EQ(ActionCommandId(actions.at(3)), 12052u);
    EXPECT_EQ(ActionCommandId(actions.at(14)), 12090u);
    for (QAction* action : actions)
        EXPECT_TRUE(action->isEnabled());
    // Changes the first menu so that a menu reused by the next call would show up as a disabled
    // action.
    actions.at(0)->setEnabled(false);
    QMenu* second = folder.GetContextMenu();
    EXPECT_TRUE(second->actions().at(0)->isEnabled());
}

TEST(COrdnerTest, OnlyTheNewBinderCommandIsEnabledByTheFolder)
{
    COrdner folder;
    CCmdUI state;
    // Starts out disabled, so that a handler which enables the command can be told from one that
    // leaves the state alone. The return value is 1 for a command the folder answers and 0
    // otherwise.
    state.Enable(FALSE);
    EXPECT_EQ(folder.OnUpdateTreeCommand(12052, &state), 1);
    EXPECT_TRUE(state.m_bEnabled);
    CCmdUI other;
    other.Enable(FALSE);
    EXPECT_EQ(folder.OnUpdateTreeCommand(12053, &other), 0);
    EXPECT_FALSE(other.m_bEnabled);
}

TEST(COrdnerTest, SelectingAFolderEndsTheCaptureOfSeveralPages)
{
    CDokumentendatei document;
    // Sets up a capture in progress, three pages into a document. Selecting a folder has to reset
    // all three values together, because a page count or mode without its document would describe
    // a capture that no longer exists.
    SetCaptureMode(1);
    SetDocumentUnderCapture(&document);
    SetCapturePageCount(3);
    COrdner folder;
    folder.OnSelect();
    EXPECT_EQ(GetCaptureMode(), 0);
    EXPECT_EQ(GetDocumentUnderCapture(), nullptr);
    EXPECT_EQ(GetCapturePageCount(), 0);
}

TEST(COrdnerTest, TheCaptureForgetsADeletedDocument)
{
    auto* document = new CDokumentendatei;
    SetDocumentUnderCapture(document);
    SetCapturePageCount(2);
    // Deleting the document must clear the global pointer, which would otherwise dangle, and the
    // page count that belongs to it.
    delete document;
    EXPECT_EQ(GetDocumentUnderCapture(), nullptr);
    EXPECT_EQ(GetCapturePageCount(), 0);
}

TEST(COrdnerTest, TogglingTheMarkTellsTheActiveProject)
{
    TestTreeHost treeHost;
    FolderTestDocument document;
    COrdner* folder = document.m_Root->AddFolder(new COrdner);
    folder->ToggleMarked();
    EXPECT_EQ(folder->GetMarkiert(), 1);
    // No hint arrives although the folder sits in this document: the notice goes to the document
    // named by the activeTreeDocument hook, not to the folder's own tree.
    EXPECT_TRUE(document.m_View.m_Hints.isEmpty());
    treeHost.activeTreeDocument = [&] { return &document; };
    folder->ToggleMarked();
    // Cleared before the ASSERT below, which can leave the test early. The lambda refers to the
    // local document, which is destroyed before the host.
    treeHost.activeTreeDocument = nullptr;
    EXPECT_EQ(folder->GetMarkiert(), 0);
    ASSERT_EQ(document.m_View.m_Hints.size(), 1);
    EXPECT_EQ(document.m_View.m_Hints.first().first, "Modify");
    EXPECT_EQ(document.m_View.m_Hints.first().second, folder);
}

TEST(COrdnerTest, TheFactoryAnswersTheThreeTypeNames)
{
    for (const char* name : {"Ordner", "Mappe", "Mappeneintrag"}) {
        CTreeEntry* entry = CreateFolderEntryByTypeName(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->GetTypeName(), name);
        // The factory hands over a new object that the caller has to delete; an unknown type name
        // gives null.
        delete entry;
    }
    EXPECT_EQ(CreateFolderEntryByTypeName("Verzeichnis"), nullptr);
}

TEST(COrdnerTest, BinderAndItemPropertiesAnswerTheirNames)
{
    CMappe binder;
    EXPECT_EQ(binder.SetPropertyValue("Kommentar", "k"), 1);
    EXPECT_EQ(binder.GetPropertyValue("StoreVersion_Mappe"), "1");
    EXPECT_EQ(binder.GetPropertyValue("DataNoteId"), "-");
    EXPECT_EQ(binder.SetPropertyValue("Dateiname", "x"), 0);
    // An unset Bezeichnung is replaced by empty text, giving "k/". In a folder the same
    // placeholder stays in the text.
    EXPECT_EQ(binder.ReplacePlaceholders("[Kommentar]/[Bezeichnung]"), "k/");
    CMappeneintrag item;
    EXPECT_EQ(item.SetPropertyValue("Dateiname", "/a.pdf"), 1);
    EXPECT_EQ(item.ReplacePlaceholders("[Dateiname] [StoreVersion_Mappeneintrag]"), "/a.pdf 1");
    EXPECT_EQ(item.GetPropertyValue("Unbekannt"), "");
}

} // namespace
