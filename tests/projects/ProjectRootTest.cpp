// The project root beyond its archive record: the stored schemas byte for byte, its properties and
// XML, pasting and adding directories, and the commands of its context menu.

#include "documents/CDokumentendatei.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/XmlDocument.h"
#include "tests/projects/ProjectTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Closes the archive before taking the bytes, so that anything it still buffers has reached the
// memory file.
QByteArray Stored(CProjekt& project)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    project.Serialize(archive);
    archive.Close();
    return file.GetData();
}

// The counterpart of Stored: the same Serialize, run by a loading archive, so Load followed by
// Stored gives a round trip.
void Load(CProjekt& project, const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    project.Serialize(archive);
    archive.Close();
}

// Gives each action as "id text" and leaves separators out. The flags are appended in the same
// pass, so index i in both lists means the same action; the caller passes an empty list to keep
// them aligned.
QStringList CommandTexts(QMenu* menu, QList<bool>* enabled = nullptr)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        texts << QString::number(ActionCommandId(action)) + " " + action->text();
        if (enabled)
            enabled->append(action->isEnabled());
    }
    return texts;
}

} // namespace

TEST(ProjectRoot, EverySchemaIsReadAndWrittenBackByteForByte)
{
    // With true, a project keeps the schema it was read with. With false, as in the next test, an
    // older record is raised to 4 and the loop could not compare bytes.
    KeepSchemaScope keep(true);
    for (int schema = 1; schema <= 4; ++schema) {
        SCOPED_TRACE(schema);
        const QByteArray fixture = FixtureBytes(QString("projekt-schema%1.bin").arg(schema));
        // Ends the test before Load is given no bytes at all.
        ASSERT_FALSE(fixture.isEmpty());
        CProjekt project;
        Load(project, fixture);
        EXPECT_EQ(project.GetBezeichnung(), "Velk-Archiv Ä");
        ASSERT_NE(project.GetDataNote(), nullptr);
        EXPECT_EQ(project.GetStoreVersion(), schema);
        EXPECT_EQ(project.HasDirectories(), 0);
        // Comparing the whole record also catches a field that is read but not written back, or
        // written in another place.
        EXPECT_EQ(Stored(project), fixture);
    }
    // Schema 3 carries its unused int32 in front of the name.
    const QByteArray three = FixtureBytes("projekt-schema3.bin");
    // The prefix of a serialized Unicode string: three marker bytes, then the length. 0x0d is 13,
    // the number of characters in "Velk-Archiv Ä".
    const QByteArray name = QByteArray("\xff\xfe\xff\x0d", 4);
    const qsizetype at = three.indexOf(name);
    // indexOf gives -1 for a missing name. The bound also keeps at - 4 inside the record, so the
    // four bytes taken below really stand in front of the name.
    ASSERT_GT(at, 4);
    EXPECT_EQ(three.mid(at - 4, 4), QByteArray(4, '\0'));
}

TEST(ProjectRoot, OlderSchemaIsWrittenAsFourWithTheSameContent)
{
    KeepSchemaScope keep(false);
    CProjekt project;
    Load(project, FixtureBytes("projekt-schema2.bin"));
    EXPECT_EQ(project.GetStoreVersion(), 4);
    CProjekt newest;
    Load(newest, FixtureBytes("projekt-schema4.bin"));
    // The first comparison shows that both records lead to the same content, the second that this
    // content has exactly the bytes of the schema 4 fixture.
    EXPECT_EQ(Stored(project), Stored(newest));
    EXPECT_EQ(Stored(project), FixtureBytes("projekt-schema4.bin"));
}

TEST(ProjectRoot, PropertiesAndPlaceholders)
{
    CProjekt project;
    EXPECT_EQ(project.GetPropertyValue("DataNoteId"), "-");
    // DataNoteId can be read as a property but is no placeholder here, so it stays in the text
    // with its brackets.
    EXPECT_EQ(project.ReplacePlaceholders("[Bezeichnung] / [StoreVersion_Projekt] / [DataNoteId]"),
              "Velk-Dokumentenmanagemen / 4 / [DataNoteId]");
    // Each row is set and then read back. Numbers take the leading digits ("3x" gives 3, an empty
    // text 0), DataNoteId refuses a value, and names are case-sensitive: "bezeichnung" is refused
    // and reads as empty.
    const struct
    {
        const char* name;
        const char* value;
        int accepted;
        const char* readBack;
    } rows[] = {
        {"Bezeichnung", "Akten", 1, "Akten"}, {"CurrentVersion_Projekt", "3x", 1, "3"},
        {"StoreVersion_Projekt", "", 1, "0"}, {"DataNoteId", "5", 0, "-"},
        {"bezeichnung", "klein", 0, ""},
    };
    // The rows share one project. The third leaves the store version at 0, and the stored bytes
    // checked after the loop depend on that.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(project.SetPropertyValue(row.name, row.value), row.accepted);
        EXPECT_EQ(project.GetPropertyValue(row.name), row.readBack);
    }
    // Without a layout for 0, the store writes the newest schema.
    EXPECT_EQ(Stored(project).left(4), QByteArray("\x04\0\0\0", 4));
}

TEST(ProjectRoot, XmlLeavesTheDefaultNameOutAndCarriesTheDirectories)
{
    ProjectTestDocument document;
    TiXmlDocument xml;
    document.m_Root->WriteXml(&xml, "Projekt");
    TiXmlElement* element = xml.FirstChildElement("Projekt");
    ASSERT_NE(element, nullptr);
    // The root still has the name a new project starts with, so the element is left out.
    EXPECT_EQ(element->FirstChildElement("Bezeichnung"), nullptr);
    // The element is named after the type, so no TypeOf is needed; "Wurzel" below has to carry it.
    EXPECT_EQ(element->Attribute("TypeOf"), nullptr);

    document.m_Root->SetBezeichnungText("Archiv");
    document.AddDirectory("/srv/a", "A");
    document.AddDirectory("/srv/b", "B");
    TiXmlDocument second;
    document.m_Root->WriteXml(&second, "Wurzel");
    element = second.FirstChildElement("Wurzel");
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->Attribute("TypeOf"), "Projekt");

    CProjekt reread;
    ASSERT_TRUE(reread.LoadFromXml(element, nullptr));
    EXPECT_EQ(reread.GetBezeichnung(), "Archiv");
    ASSERT_EQ(reread.GetChildList("Verzeichnis")->GetSize(), 2);
    // Index 1 is the directory added second, so the path also proves that the order survives the
    // XML.
    auto* b = static_cast<CVerzeichnis*>(reread.GetChildList("Verzeichnis")->GetAt(1));
    EXPECT_EQ(b->Get_Verzeichnis(), "/srv/b");
    EXPECT_EQ(b->GetParent(), &reread);

    // The name is changed first. Otherwise the last check could not tell a default restored by
    // loading from one that was simply left alone.
    CProjekt unnamed;
    unnamed.SetBezeichnungText("anders");
    ASSERT_TRUE(unnamed.LoadFromXml(xml.FirstChildElement("Projekt"), nullptr));
    EXPECT_EQ(unnamed.GetBezeichnung(), "Velk-Dokumentenmanagemen");
}

TEST(ProjectRoot, NewArchiveAppendsAMarkedDirectoryAndTheMenuOffersBothCommands)
{
    ProjectTestDocument document;
    CVerzeichnis* first = document.AddDirectory("/srv/a");
    QList<bool> enabled;
    // The number in front of each text is the command id that OnTreeCommand takes.
    EXPECT_EQ(CommandTexts(document.m_Root->GetContextMenu(), &enabled),
              QStringList({"13514 Neues Archiv", "13515 Texterkennung vorbereiten"}));
    EXPECT_EQ(enabled, QList<bool>({true, true}));

    // Cleared so that the modified flag checked below can come only from the command.
    document.SetModifiedFlag(FALSE);
    EXPECT_EQ(document.m_Root->OnTreeCommand(13514), 0);
    CObArray* list = document.m_Root->GetChildList("Verzeichnis");
    ASSERT_EQ(list->GetSize(), 2);
    // The new directory goes behind the existing one, hence index 1.
    auto* added = static_cast<CVerzeichnis*>(list->GetAt(1));
    EXPECT_NE(added, first);
    EXPECT_EQ(added->GetParent(), document.m_Root);
    EXPECT_EQ(added->GetStoreVersion(), 6);
    EXPECT_TRUE(document.IsModified());
    // The document registers m_View, so the command's hints arrive there. One of each is expected:
    // the entry is inserted once and then marked.
    EXPECT_EQ(document.m_View.Count("AddBehind", added), 1);
    EXPECT_EQ(document.m_View.Count("Mark", added), 1);

    // Without a document the command does nothing.
    CProjekt loose;
    loose.OnTreeCommand(13514);
    EXPECT_EQ(loose.HasDirectories(), 0);
}

TEST(ProjectRoot, PastedDirectoryIsAppendedAndOtherEntriesAreRefused)
{
    ProjectTestDocument document;
    CVerzeichnis* source = document.AddDirectory("/srv/quelle", "Quelle");
    auto data = std::make_unique<QMimeData>();
    // The source writes itself into the MIME data and the root reads it from there, the way of a
    // copy and paste without the system clipboard.
    source->FillDataSource(data.get());
    EXPECT_EQ(document.m_Root->CanPaste(data.get()), 1);
    EXPECT_EQ(document.m_Root->Paste(data.get(), 0, &document), 1);
    CObArray* list = document.m_Root->GetChildList("Verzeichnis");
    ASSERT_EQ(list->GetSize(), 2);
    // The source keeps index 0, so index 1 must be the new entry made from the data.
    auto* pasted = static_cast<CVerzeichnis*>(list->GetAt(1));
    EXPECT_EQ(pasted->Get_Verzeichnis(), "/srv/quelle");
    // Besides its parent, an entry knows the list that holds it; pasting has to set that as well.
    EXPECT_EQ(pasted->GetParentObArray(), list);
    EXPECT_EQ(document.m_View.Count("AddBehind", pasted), 1);

    auto empty = std::make_unique<QMimeData>();
    empty->setText("kein Eintrag");
    EXPECT_EQ(document.m_Root->CanPaste(empty.get()), 0);
    // Paste is called although CanPaste has said no: the refusal must not depend on the caller
    // asking first.
    EXPECT_EQ(document.m_Root->Paste(empty.get(), 0, &document), 0);
    EXPECT_EQ(list->GetSize(), 2);
}

TEST(ProjectRoot, AddChildCopiesADirectoryWithItsDocumentsAndTakesNothingElse)
{
    ProjectTestDocument document;
    // This directory lives on the stack, so the tree must take a copy and not the object itself.
    CVerzeichnis given;
    given.Set_Verzeichnis("/srv/kopie");
    auto* page = new CDokumentendatei;
    page->SetDateiname("Brief.PDF");
    given.AppendChild(page);
    CTreeEntry* root = document.m_Root;
    // The cast turns a refusal or an entry of another class into null, which the next line
    // catches.
    auto* added = dynamic_cast<CVerzeichnis*>(root->InsertCopyAsChild(&given));
    ASSERT_NE(added, nullptr);
    EXPECT_NE(added, &given);
    EXPECT_EQ(added->Get_Verzeichnis(), "/srv/kopie");
    EXPECT_EQ(added->GetChildList("Dokumentendatei")->GetSize(), 1);
    // Unlike the command for a new archive, inserting a copy leaves the mark where it is.
    EXPECT_EQ(document.m_View.Count("Mark", added), 0);
    CDokumentendatei other;
    // A document page is refused with null, and the list keeps the single directory from above.
    EXPECT_EQ(root->InsertCopyAsChild(&other), nullptr);
    EXPECT_EQ(document.m_Root->GetChildList("Verzeichnis")->GetSize(), 1);
}

TEST(ProjectRoot, BatchPrefixHasNeitherPointNorColon)
{
    // Day, month, year, hour and minute are joined by underscores, with one more at the end. The
    // seconds are not part of the prefix.
    const COleDateTime when(2026, 12, 15, 10, 30, 0);
    const CString prefix = CProjekt::RecognitionBatchPrefix(when);
    EXPECT_EQ(prefix, "15_12_2026_10_30_");
    EXPECT_FALSE(prefix.q().contains('.'));
    EXPECT_FALSE(prefix.q().contains(':'));
}

TEST(ProjectRoot, PrepareWithoutRecognitionFolderAsksAndCancelDoesNothingMore)
{
    // Declared before the options are changed, because its constructor takes the copy that its
    // destructor puts back.
    ProjectSettingsScope settings;
    QTemporaryDir dir;
    // The folder is named but not created, which is what makes the command ask for another one.
    theOptions.Texterkennungs_Verzeichnis = CDirectory(CString(dir.path() + "/fehlt"));
    ProjectTestDocument document;
    CVerzeichnis* directory = document.AddDirectory(dir.path());
    // The image exists on disk, so a missing recognition folder is the one thing that keeps the
    // page from being prepared.
    TouchFile(dir.path() + "/Seite.tif", "II*");
    auto* page = new CDokumentendatei;
    page->SetDateiname("Seite.tif");
    directory->AppendChild(page);

    ScriptedMessageBoxes boxes;
    bool pickerShown = false;
    // Declared after the flag its handler refers to, so the timer is destroyed first.
    QTimer cancel;
    // OnTreeCommand does not return while the picker is open. The timer fires inside the dialog's
    // event loop and cancels it from there; without it the test would hang.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* picker = qobject_cast<QFileDialog*>(widget); picker && picker->isVisible()) {
                pickerShown = true;
                EXPECT_EQ(picker->windowTitle(), "Verzeichnis für die Texterkennung auswählen");
                picker->reject();
            }
        }
    });
    // The timer repeats, so it does not matter how long the picker takes to appear.
    cancel.start(20);
    document.m_Root->OnTreeCommand(13515);
    EXPECT_TRUE(pickerShown);
    // One message in all: cancelling the picker brings no second one.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().first().startsWith("Bei Extra/Parameter/Erfassen wurde kein"));
    // After the cancel the image is still the only file in the folder, and the page has no
    // recognition file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Seite.tif"}));
    EXPECT_EQ(page->GetTexterkennungsdatei(), CString());
}

TEST(ProjectRoot, PrepareCountsOverTheWholeProjectAndCopiesItsImages)
{
    ProjectSettingsScope settings;
    QTemporaryDir dir;
    const QString ocr = dir.path() + "/ocr";
    // This time the recognition folder exists, so no question is asked and no message box is
    // expected.
    QDir().mkpath(ocr);
    theOptions.Texterkennungs_Verzeichnis = CDirectory(CString(ocr));
    ProjectTestDocument document;
    // Both directories hold a file of the same name. The copies share one folder, so they need
    // names of their own or the second would replace the first.
    for (const char* name : {"a", "b"}) {
        CVerzeichnis* directory = document.AddDirectory(dir.path() + "/" + name);
        TouchFile(dir.path() + "/" + name + "/Seite.tif", "II*");
        auto* page = new CDokumentendatei;
        page->SetDateiname("Seite.tif");
        directory->AppendChild(page);
    }

    ScriptedMessageBoxes boxes;
    // Stays at -1 if no visible progress bar is ever seen, so the check cannot pass by accident.
    int maximum = -1;
    QTimer watch;
    // The bar is looked up while the preparation runs, since it may be gone once the call returns.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* bar = widget->findChild<QProgressBar*>(); bar && widget->isVisible())
                maximum = bar->maximum();
        }
    });
    // An interval of 0 fires whenever events are processed, which gives the handler its chance
    // during the preparation.
    watch.start(0);
    // No entry is marked: the count runs over the project that is prepared.
    document.m_Root->PrepareTextRecognition();
    EXPECT_EQ(boxes.Count(), 0);
    // Two directories with one page each make 2; a count per directory would give 1.
    EXPECT_EQ(maximum, 2);
    const QStringList copies = QDir(ocr).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(copies.size(), 2);
    // Each copy is named by a date and time prefix such as 15_12_2026_10_30_, then eight digits
    // and the extension of the image.
    for (const QString& copy : copies)
        EXPECT_TRUE(
            QRegularExpression("^\\d\\d_\\d\\d_\\d{4}_\\d\\d_\\d\\d_\\d{8}\\.tif$").match(copy).hasMatch())
            << copy.toStdString();
}
