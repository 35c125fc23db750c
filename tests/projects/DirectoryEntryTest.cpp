// The directory entry's protocol: properties, XML with folders, its name and image, its menu, the
// path its documents find and its answers to the requests that reach it.

#include "documents/CDokumentendatei.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "platform/CCmdUI.h"
#include "platform/XmlDocument.h"
#include "tests/projects/ProjectTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFolderHost.h"
#include "tree/FolderRequests.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CApplicationImageList.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Looks the command up by its id among the menu's actions. An absent command also returns false,
// so it adds a failure of its own; otherwise an EXPECT_FALSE would pass for a command that is not
// in the menu.
bool CommandEnabled(QMenu* menu, UINT id)
{
    for (QAction* action : menu->actions()) {
        if (ActionCommandId(action) == id)
            return action->isEnabled();
    }
    ADD_FAILURE() << "command " << id << " missing";
    return false;
}

// Keeps the last value given to Enable. The start value -1 is neither TRUE nor FALSE, so a test
// can tell "switched off" from "not touched".
class EnableRecorder : public CCmdUI
{
public:
    void Enable(BOOL on) override { m_Enabled = on; }
    int m_Enabled = -1;
};

} // namespace

TEST(DirectoryEntry, PropertyTableReadsSetsAndReplaces)
{
    CVerzeichnis directory;
    // Each row is written as text and read back in the entry's own form: "ja" and "YES" become
    // "1", "nein" becomes "0", "6 Stellen" keeps its leading number 6 and an empty number reads as
    // 0. Plain texts come back unchanged, the path even with its blanks at both ends.
    const struct
    {
        const char* name;
        const char* value;
        const char* readBack;
    } rows[] = {
        {"CheckChildren_geschickt", "ja", "1"},
        {"Bezeichnung", "Archiv", "Archiv"},
        {"_Verzeichnis", " /srv/a ", " /srv/a "},
        {"Memo", "Notiz", "Notiz"},
        {"Dateibezeichnung", "Scan", "Scan"},
        {"Anzahl_Stellen", "6 Stellen", "6"},
        {"nachste_ID", "", "0"},
        {"Schnelltaste_Strg_", "-3", "-3"},
        {"sofort_auf_Dokumente_untersuchen", "YES", "1"},
        {"Ordner_alphabetisch_sortieren", "nein", "0"},
        {"Dateiname_manuell_vergeben", "1", "1"},
        {"CurrentVersion_Verzeichnis", "2", "2"},
        {"StoreVersion_Verzeichnis", "5", "5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(directory.SetPropertyValue(row.name, row.value), 1);
        EXPECT_EQ(directory.GetPropertyValue(row.name), row.readBack);
    }
    // A refused name returns 0 and changes nothing. "DataNoteId" still reads as "-", while "memo"
    // reads as empty because property names are case-sensitive; the table above sets "Memo".
    EXPECT_EQ(directory.SetPropertyValue("DataNoteId", "4"), 0);
    EXPECT_EQ(directory.GetPropertyValue("DataNoteId"), "-");
    EXPECT_EQ(directory.SetPropertyValue("memo", "x"), 0);
    EXPECT_EQ(directory.GetPropertyValue("memo"), "");
    // Uses the values left by the loop: "Scan", "6", "-" and "0" join to "Scan6-0", and the store
    // version gives 5. A placeholder that cannot be replaced stays in the text with its brackets.
    EXPECT_EQ(directory.ReplacePlaceholders("[Dateibezeichnung][Anzahl_Stellen]-[nachste_ID] [DataNoteId] "
                                            "[StoreVersion_Verzeichnis]"),
              "Scan6-0 [DataNoteId] 5");
}

TEST(DirectoryEntry, XmlCarriesFoldersAndLeavesDefaultsOut)
{
    ProjectTestDocument document;
    CVerzeichnis* directory = document.AddDirectory("/srv/archiv");
    directory->SetDateibezeichnung("RE");
    directory->Setsofort_auf_Dokumente_untersuchen(1);
    // One child of each class is appended. AppendChild sorts them by class, so that each is found
    // again in the child list of its own name.
    auto* folder = new COrdner;
    folder->SetPfad("Rechnungen");
    directory->AppendChild(folder);
    auto* binder = new CMappe;
    binder->SetBezeichnungText("Mappe 1");
    directory->AppendChild(binder);
    auto* file = new CDokumentendatei;
    file->SetDateiname("RE0001.PDF");
    directory->AppendChild(file);

    TiXmlDocument xml;
    directory->WriteXml(&xml, "Verzeichnis");
    TiXmlElement* element = xml.FirstChildElement("Verzeichnis");
    ASSERT_NE(element, nullptr);
    // Values that still have their default are not written. The number of digits is the example:
    // no attribute here, yet the reread entry below answers 4.
    EXPECT_EQ(element->Attribute("TypeOf"), nullptr);
    EXPECT_EQ(element->Attribute("Anzahl_Stellen"), nullptr);
    EXPECT_EQ(element->FirstChildElement("Memo"), nullptr);
    EXPECT_STREQ(element->Attribute("sofort_auf_Dokumente_untersuchen"), "Y");

    CVerzeichnis reread;
    // The second argument is the parent for the entry being loaded. Its children must point to the
    // new entry and not to the directory that was written, which the check on GetParent shows.
    ASSERT_TRUE(reread.LoadFromXml(element, document.m_Root));
    EXPECT_EQ(reread.Get_Verzeichnis(), "/srv/archiv");
    EXPECT_EQ(reread.GetDateibezeichnung(), "RE");
    EXPECT_EQ(reread.Getsofort_auf_Dokumente_untersuchen(), 1);
    EXPECT_EQ(reread.GetAnzahl_Stellen(), 4);
    ASSERT_EQ(reread.GetChildList("Ordner")->GetSize(), 1);
    auto* folderBack = static_cast<COrdner*>(reread.GetChildList("Ordner")->GetAt(0));
    EXPECT_EQ(folderBack->GetPfad(), "Rechnungen");
    EXPECT_EQ(folderBack->GetParent(), &reread);
    EXPECT_EQ(reread.GetChildList("Mappe")->GetSize(), 1);
    EXPECT_EQ(reread.GetChildList("Dokumentendatei")->GetSize(), 1);
}

TEST(DirectoryEntry, NameImageAndExpandButtonBeforeAndAfterTheFirstLook)
{
    ProjectSettingsScope settings;
    QTemporaryDir dir;
    ProjectTestDocument document;
    CVerzeichnis* directory = document.AddDirectory(dir.path());
    // As long as no Bezeichnung is set, the path stands in as the name; a set text then takes its
    // place.
    EXPECT_EQ(directory->GetBezeichnung(), CString(dir.path()));
    directory->SetBezeichnungText("Archiv");
    EXPECT_EQ(directory->GetBezeichnung(), "Archiv");

    // The images are loaded once per process, on the first run through this line. The list is not
    // deleted, because it stays registered as the application's image list after the test.
    static CApplicationImageList* images = [] {
        auto* list = new CApplicationImageList;
        list->LoadImages();
        SetApplicationImageList(list);
        return list;
    }();
    (void)images;
    // The two image numbers must differ, or the comparisons before and after the look would prove
    // nothing.
    ASSERT_NE(g_nImage13009, g_nImage13010);
    EXPECT_EQ(directory->GetImageIndex(), g_nImage13010);
    EXPECT_EQ(directory->HasShownChildren(1), 1) << "an empty directory still offers to expand";
    // Selecting the entry performs the first look. Until then its content is unknown and the
    // expand button is offered; afterwards the empty directory is known to be empty, so the button
    // goes and the image changes.
    directory->OnSelect();
    EXPECT_EQ(directory->GetCheckChildrenGeschickt(), 1);
    EXPECT_EQ(directory->GetImageIndex(), g_nImage13009);
    EXPECT_EQ(directory->HasShownChildren(1), 0);
}

TEST(DirectoryEntry, OpenInExplorerIsOnlyOfferedWithADirectory)
{
    ProjectTestDocument document;
    CVerzeichnis* without = document.AddDirectory(QString());
    CVerzeichnis* with = document.AddDirectory("/srv/a");
    QMenu* menu = without->GetContextMenu();
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, QStringList({"Kopieren", "Löschen", "Einfügen", "Neue Mappe", "Neuer Ordner",
                                  "Ordner im Explorer öffnen"}));
    EXPECT_FALSE(CommandEnabled(menu, 13022));
    EXPECT_TRUE(CommandEnabled(menu, 13021));
    EXPECT_TRUE(CommandEnabled(with->GetContextMenu(), 13022));

    // The return value says whether the entry knows the command, the recorder whether it is
    // enabled. Command 13022 is therefore answered with 1 in both cases, and only the enabled
    // state follows the path.
    for (auto [entry, expected] : {std::pair{without, FALSE}, std::pair{with, TRUE}}) {
        EnableRecorder state;
        EXPECT_EQ(entry->OnUpdateTreeCommand(13022, &state), 1);
        EXPECT_EQ(state.m_Enabled, expected);
    }
    EnableRecorder binder;
    EXPECT_EQ(without->OnUpdateTreeCommand(13020, &binder), 1);
    EXPECT_EQ(binder.m_Enabled, TRUE);
    EnableRecorder other;
    // For a command the entry does not answer, the result is 0 and Enable is not called, so the
    // recorder keeps its -1.
    EXPECT_EQ(without->OnUpdateTreeCommand(13017, &other), 0);
    EXPECT_EQ(other.m_Enabled, -1);
}

TEST(DirectoryEntry, DocumentPathForRelativeAndAbsoluteDirectories)
{
    ProjectSettingsScope settings;
    // A relative directory is placed below this option, an absolute one ignores it: "Daten" gives
    // "/home/nutzer/Dokumente/Daten", "/srv/Archiv" stays as it is.
    theOptions.Dokumentenverzeichnis = CDirectory("/home/nutzer/Dokumente");
    ProjectTestDocument document;
    const struct
    {
        const char* directory;
        const char* expected;
    } rows[] = {
        {"Daten", "/home/nutzer/Dokumente/Daten/Brief.PDF"},
        {"/srv/Archiv", "/srv/Archiv/Brief.PDF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.directory);
        CVerzeichnis* directory = document.AddDirectory(row.directory);
        auto* file = new CDokumentendatei;
        file->SetDateiname("Brief.PDF");
        // The file holds just its name; the directory part of the full path comes from its parent,
        // so it has to be appended before the path is asked for.
        directory->AppendChild(file);
        EXPECT_EQ(file->GetFullPath(), row.expected);
    }
}

TEST(DirectoryEntry, RequestsThatStopAndRequestsThatGoOn)
{
    ProjectTestDocument document;
    CVerzeichnis* directory = document.AddDirectory("/srv/a");

    CCanInsertNewFile canInsert;
    // A result of 1 means that the entry has answered the request and that it goes no further up.
    EXPECT_EQ(directory->AcceptToTop(&canInsert), 1);
    EXPECT_EQ(canInsert.GetAnswer(), 1);
    CttIstInnerhalbOrdner inside;
    EXPECT_EQ(directory->AcceptToTop(&inside), 1);
    EXPECT_EQ(inside.GetInside(), 1);

    // An empty Bezeichnung is used as it is: an empty text stays empty, a text gets ", " in front.
    for (auto [before, after] : {std::pair{"", ""}, std::pair{"Akten", ", Akten"}}) {
        // The result is seeded as if an entry further down had already added its name, since names
        // are collected from the bottom up and each new one is put in front.
        CttOrdnername name;
        name.SetResult(before);
        directory->AcceptToTop(&name);
        EXPECT_EQ(name.GetResult(), after);
    }
    directory->SetBezeichnungText("Archiv");
    CttOrdnerinfo info;
    info.SetResult("Akten");
    // With a text of its own, the entry puts "Archiv" and ", " before the "Akten" already
    // collected.
    directory->AcceptToTop(&info);
    EXPECT_EQ(info.GetResult(), "Archiv, Akten");
}

TEST(DirectoryEntry, NewBinderGoesFirstAndOnlyBindersAreAddedAsChildren)
{
    ProjectTestDocument document;
    CVerzeichnis* directory = document.AddDirectory("/srv/a");
    // The older binder is there first, so that its move to index 1 shows that the command inserts
    // at the front and does not append.
    auto* old = new CMappe;
    directory->AppendChild(old);
    directory->OnTreeCommand(13020);
    CObArray* binders = directory->GetChildList("Mappe");
    ASSERT_EQ(binders->GetSize(), 2);
    EXPECT_EQ(binders->GetAt(1), old);
    // The view must be told once to mark the new binder, which makes it the selected entry for the
    // user.
    EXPECT_EQ(document.m_View.Count("Mark", static_cast<CTreeEntry*>(binders->GetAt(0))), 1);

    CMappe given;
    given.SetBezeichnungText("Kopie");
    // The call goes through the base class pointer, the way the tree handles entries whose class
    // it does not know.
    CTreeEntry* entry = directory;
    auto* copy = dynamic_cast<CMappe*>(entry->InsertCopyAsChild(&given));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(binders->GetAt(0), copy);
    EXPECT_EQ(copy->GetBezeichnungText(), "Kopie");
    // A folder is refused here although AppendChild accepts one: a folder stands for a directory
    // on disk, a binder does not. IsChildClass has to give the same answer as InsertCopyAsChild.
    COrdner folder;
    EXPECT_EQ(entry->InsertCopyAsChild(&folder), nullptr);
    EXPECT_EQ(directory->IsChildClass(&folder), 0);
    EXPECT_EQ(directory->IsChildClass(&given), 1);
}

TEST(DirectoryEntry, FolderListTakesTheDirectoryWhenItsNameMatchesTheFilter)
{
    ProjectTestDocument document;
    CVerzeichnis* directory = document.AddDirectory("/srv/a", "Steuerakten");
    directory->SetSchnelltaste_Strg_(3);
    QStringList added;
    TestFolderHost folderHost;
    // Each reported entry becomes one line of key, text and origin, so a single comparison covers
    // all three. The shortcut value 3 arrives as the key "D".
    folderHost.addFolderListEntry = [&](const CString& key, const CString& text, CTreeEntry* entry) {
        added << key.q() + "|" + text.q() + (entry == directory ? "|dir" : "|other");
    };
    // Both filters run against the same list. "AKTEN" is found inside "Steuerakten" regardless of
    // case and "Rente" is not, so exactly one line must result.
    for (const char* filter : {"AKTEN", "Rente"}) {
        CspUpdateSearchInfoFolder visitor;
        visitor.SetText(filter);
        document.Accept(&visitor);
    }
    // The handler refers to local variables of this test, so it is taken out before they go.
    folderHost.addFolderListEntry = nullptr;
    EXPECT_EQ(added, QStringList({"D|Steuerakten|dir"}));
}

TEST(DirectoryEntry, DeleteAsksAndRemovesTheDirectoryOnYes)
{
    ProjectTestDocument document;
    CVerzeichnis* kept = document.AddDirectory("/srv/a");
    CVerzeichnis* removed = document.AddDirectory("/srv/b");
    {
        // The block ends the first script before the next one is set up. Answering no must leave
        // the entry in the list.
        ScriptedMessageBoxes boxes{IDNO};
        kept->OnTreeCommand(13018);
        EXPECT_EQ(boxes.Texts(), QStringList({"Eintrag wirklich löschen?"}));
    }
    ScriptedMessageBoxes boxes{IDYES};
    removed->OnTreeCommand(13018);
    // After yes the removed entry is not touched again; the test looks at the parent's list, where
    // the other entry has to remain.
    CObArray* list = document.m_Root->GetChildList("Verzeichnis");
    ASSERT_EQ(list->GetSize(), 1);
    EXPECT_EQ(list->GetAt(0), kept);
}
