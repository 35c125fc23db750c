/*
 * Checks how folders, binders and document entries turn into XML and back, through elements in
 * memory, files and the clipboard, and which messages a failed save or load shows. Most tests
 * either write an entry with Written or parse literal text, step to the first element below the
 * root and load it into a fresh entry, so that what is found there must have come from the XML.
 * Loading creates child entries through a global factory, which the fixture replaces before each
 * test and puts back afterwards. Tests that paste or look at ownership use a whole
 * FolderTestDocument, since a pasted folder needs a parent to land in.
 */
#include "documents/CDokumentendatei.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "folders/COrdner.h"
#include "folders/EntryXmlFile.h"
#include "folders/FolderEntryTypes.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CDataNote.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeEntryXml.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The factory the loader asks for an object by type name. Document files are handled here, and
// every other name goes to the folder types' own function.
CTreeEntry* CreateEntry(const CString& typeName)
{
    if (typeName == "Dokumentendatei")
        return new CDokumentendatei;
    return CreateFolderEntryByTypeName(typeName);
}

class FolderXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFolderEntryTypes();
        // The setter returns the factory it replaces. It is kept for TearDown because later tests
        // in the same process share the setting.
        m_previousFactory = SetTreeEntryFactory(CreateEntry);
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { SetTreeEntryFactory(m_previousFactory); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    TreeEntryFactory m_previousFactory;
    QTemporaryDir m_dir;
};

// The element the entry writes under a root, printed, and the parsed document to look into.
std::unique_ptr<TiXmlDocument> Written(CTreeEntry& entry, const CString& name)
{
    auto document = std::make_unique<TiXmlDocument>();
    TiXmlElement* root = AppendXmlElement(document.get(), "Root");
    // A failed write is noted but does not stop the helper: the ASSERT macros return without a
    // value, which a function with a result cannot do.
    EXPECT_TRUE(entry.WriteXml(root, name));
    return document;
}

TiXmlElement* FirstElement(TiXmlDocument* document)
{
    // For "<Root><Ordner/></Root>" this is the Ordner element. It belongs to the document, so the
    // caller has to keep the document alive while using it.
    return XmlFirstChildElement(XmlRootElement(document));
}

int AttributeCount(const TiXmlElement* element)
{
    int count = 0;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next())
        ++count;
    return count;
}

TEST_F(FolderXmlTest, NewFolderWritesAnEmptyElementAndOnlyTypeOfUnderAnotherName)
{
    COrdner folder;
    auto asOrdner = Written(folder, "Ordner");
    TiXmlElement* element = FirstElement(asOrdner.get());
    ASSERT_NE(element, nullptr);
    // An untouched folder has nothing but default values, and defaults are left out, so neither
    // attributes nor children appear.
    EXPECT_EQ(AttributeCount(element), 0);
    EXPECT_EQ(element->FirstChild(), nullptr);

    auto asOther = Written(folder, "Unterordner");
    element = FirstElement(asOther.get());
    ASSERT_NE(element, nullptr);
    // The element name no longer tells the class, so TypeOf has to. The count of 1 shows that
    // nothing else was added with it.
    EXPECT_EQ(AttributeCount(element), 1);
    EXPECT_EQ(GetXmlAttribute(element, "TypeOf"), CString("Ordner"));
    EXPECT_EQ(element->FirstChild(), nullptr);
}

TEST_F(FolderXmlTest, ValuesOtherThanTheDefaultsAreWrittenAndReadBack)
{
    COrdner folder;
    // Each value set here differs from the folder's default. A default would not be written, and
    // reading it back would prove nothing.
    folder.SetAktuell(0);
    folder.SetOrdner_alphabetisch_sortieren(0);
    folder.SetFarbe(2);
    folder.SetAnzahl_Stellen(6);
    folder.SetNachste_ID(41);
    folder.SetOben_einfugen(1);
    folder.SetBezeichner("Rechnungen 2026");
    folder.SetPfad("Rechnungen");
    folder.SetMemo("Notiz zum Ordner");
    folder.SetDateibezeichnung("Scan");
    folder.SetAllowDocumentsMoveFromThisFolder_DragDrop(1);
    auto document = Written(folder, "Ordner");
    TiXmlElement* element = FirstElement(document.get());
    // Flags are written as letters, so 0 becomes "N" and 1 becomes "Y", while numbers such as the
    // 2 of Farbe stay digits.
    EXPECT_EQ(GetXmlAttribute(element, "aktuell"), CString("N"));
    EXPECT_EQ(GetXmlAttribute(element, "Ordner_alphabetisch_sortieren"), CString("N"));
    EXPECT_EQ(GetXmlAttribute(element, "Farbe"), CString("2"));
    EXPECT_EQ(GetXmlAttribute(element, "oben_einfugen"), CString("Y"));
    // This flag was not set above, so its absence shows that a default stays out even when other
    // values are written.
    EXPECT_FALSE(HasXmlAttribute(element, "Scan_Datum_ubernehmen"));

    // The copy starts from the defaults, so each value that matches below was carried by the XML.
    COrdner copy;
    ASSERT_TRUE(copy.LoadFromXml(element, nullptr));
    EXPECT_EQ(copy.GetAktuell(), 0);
    EXPECT_EQ(copy.GetOrdner_alphabetisch_sortieren(), 0);
    EXPECT_EQ(copy.GetFarbe(), 2);
    EXPECT_EQ(copy.GetAnzahl_Stellen(), 6);
    EXPECT_EQ(copy.GetNachste_ID(), 41);
    EXPECT_EQ(copy.GetOben_einfugen(), 1);
    EXPECT_EQ(copy.GetBezeichner(), CString("Rechnungen 2026"));
    EXPECT_EQ(copy.GetPfad(), CString("Rechnungen"));
    EXPECT_EQ(copy.GetMemo(), CString("Notiz zum Ordner"));
    EXPECT_EQ(copy.GetDateibezeichnung(), CString("Scan"));
    EXPECT_EQ(copy.GetAllowDocumentsMoveFromThisFolder_DragDrop(), 1);
}

TEST_F(FolderXmlTest, FlagsReadTheFirstCharacter)
{
    struct Case
    {
        const char* value;
        int aktuell;
    };
    // Upper and lower case "y" both count as set, but only the upper case "J" does: "j" reads as
    // 0, just like "N" and "0".
    const Case cases[] = {{"y", 1}, {"Y", 1}, {"J", 1}, {"1", 1}, {"j", 0}, {"N", 0}, {"0", 0}};
    for (const Case& c : cases) {
        auto document = ParseXml(CString("<Root><Ordner aktuell=\"") + c.value + "\"/></Root>");
        ASSERT_TRUE(document);
        COrdner folder;
        folder.LoadFromXml(FirstElement(document.get()), nullptr);
        EXPECT_EQ(folder.GetAktuell(), c.aktuell) << c.value;
    }
    auto missing = ParseXml("<Root><Ordner/></Root>");
    COrdner folder;
    // Starting from 0 makes the test tell two outcomes apart: the 1 found afterwards shows that a
    // missing attribute resets the flag to its default and does not keep the old value.
    folder.SetAktuell(0);
    folder.LoadFromXml(FirstElement(missing.get()), nullptr);
    EXPECT_EQ(folder.GetAktuell(), 1);
    EXPECT_FALSE(folder.LoadFromXml(nullptr, nullptr));
}

TEST_F(FolderXmlTest, BindersAndDocumentsGoThroughTheXmlButSubfoldersDoNot)
{
    COrdner folder;
    auto* binder = new CMappe;
    binder->SetBezeichnungText("Steuer");
    folder.AppendBinder(binder);
    auto* document = new CDokumentendatei;
    document->SetDateiname("Bild0001.tif");
    folder.AppendDocument(document);
    AddSubfolder(&folder, "Unter");
    auto xml = Written(folder, "Ordner");
    TiXmlElement* element = FirstElement(xml.get());
    // The folder has one child of each of the three kinds, but the subfolder leaves no element
    // behind.
    EXPECT_EQ(XmlFirstChildElement(element, "Ordner"), nullptr);

    COrdner reader;
    // The reader gets a subfolder of its own before loading. As the XML says nothing of
    // subfolders, the load must leave that list alone, which the last two checks confirm.
    AddSubfolder(&reader, "Bleibt");
    ASSERT_TRUE(reader.LoadFromXml(element, nullptr));
    ASSERT_EQ(reader.GetBinders()->GetSize(), 1);
    EXPECT_EQ(static_cast<CMappe*>(reader.GetBinders()->GetAt(0))->GetBezeichnung(), CString("Steuer"));
    // The loaded binder has to point to the folder that read it, not to the one it was written
    // from.
    EXPECT_EQ(static_cast<CTreeEntry*>(reader.GetBinders()->GetAt(0))->GetParent(), &reader);
    ASSERT_EQ(reader.GetDocuments()->GetSize(), 1);
    EXPECT_EQ(static_cast<CDokumentendatei*>(reader.GetDocuments()->GetAt(0))->GetDateiname(),
              CString("Bild0001.tif"));
    ASSERT_EQ(reader.GetSubfolders()->GetSize(), 1);
    EXPECT_EQ(static_cast<COrdner*>(reader.GetSubfolders()->GetAt(0))->GetPfad(), CString("Bleibt"));
}

TEST_F(FolderXmlTest, CraftedXmlCannotPutAnotherClassIntoAListNorLeaveTheDirectory)
{
    // Each list gets one element whose TypeOf names a class that does not belong there and one
    // proper element. The first kind is dropped, so each list ends with a single entry. The path
    // and the file name both try to climb out with "../", and no slash may survive the load.
    auto xml = ParseXml("<Root><Ordner><Pfad>../../etc</Pfad>"
                        "<Mappe TypeOf=\"Ordner\"/><Mappe><Bezeichnung>echt</Bezeichnung></Mappe>"
                        "<Dokumentendatei TypeOf=\"Mappe\"/>"
                        "<Dokumentendatei><Dateiname>../geheim.tif</Dateiname></Dokumentendatei>"
                        "</Ordner></Root>");
    ASSERT_TRUE(xml);
    COrdner folder;
    ASSERT_TRUE(folder.LoadFromXml(FirstElement(xml.get()), nullptr));
    EXPECT_FALSE(folder.GetPfad().q().contains('/'));
    ASSERT_EQ(folder.GetBinders()->GetSize(), 1);
    EXPECT_NE(dynamic_cast<CMappe*>(folder.GetBinders()->GetAt(0)), nullptr);
    ASSERT_EQ(folder.GetDocuments()->GetSize(), 1);
    auto* document = dynamic_cast<CDokumentendatei*>(folder.GetDocuments()->GetAt(0));
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->GetDateiname().q().contains('/'));
}

TEST_F(FolderXmlTest, UmlautsSurviveFileAndClipboard)
{
    FolderTestDocument project;
    // The folder is placed in a project because pasting a folder puts the copy beside it, in the
    // list of its parent.
    COrdner* folder = project.m_Root->AddFolder(new COrdner);
    folder->SetBezeichner("Größe Übersicht Maß");
    folder->SetPfad("Bücher");
    const QString file = Path("Ordner.xml");
    ASSERT_TRUE(SaveToFile(CString(file), folder));
    COrdner loaded;
    ASSERT_TRUE(LoadFromFileXmlL(CString(file), &loaded, &project));
    EXPECT_EQ(loaded.GetBezeichner(), CString("Größe Übersicht Maß"));
    EXPECT_EQ(loaded.GetPfad(), CString("Bücher"));
    // The document passed as the third argument is the one the loaded folder is attached to.
    EXPECT_EQ(loaded.GetDocument(), &project);

    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray text = bytes.readAll();
    // The raw bytes are compared, not a parsed tree, so this also fixes the encoding declaration,
    // the data element around the entry, the line ends and the indent of four spaces.
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<data>\n    <Ordner>"))
        << text.toStdString();

    folder->CopyToClipboard();
    folder->PasteFromClipboard();
    // The copy follows the original in the root's list, at index 1, and does not become a
    // subfolder of it.
    ASSERT_EQ(project.m_Root->m_Ordner.GetSize(), 2);
    auto* pasted = static_cast<COrdner*>(project.m_Root->m_Ordner.GetAt(1));
    EXPECT_EQ(pasted->GetBezeichner(), CString("Größe Übersicht Maß"));
    EXPECT_EQ(pasted->GetParent(), project.m_Root);
}

TEST_F(FolderXmlTest, CanPasteTriesTheBinderFirstAndPasteFromClipboardPutsABinderFirst)
{
    FolderTestDocument project;
    COrdner* folder = project.m_Root->AddFolder(new COrdner);
    folder->AppendBinder(new CMappe);
    // The clipboard is shared by the whole process, so what an earlier test copied has to go
    // first.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(folder->CanPaste(QGuiApplication::clipboard()->mimeData()));

    CMappe source;
    source.SetBezeichnungText("Neu");
    source.CopyToClipboard();
    EXPECT_TRUE(folder->CanPaste(QGuiApplication::clipboard()->mimeData()));
    folder->PasteFromClipboard();
    // The folder already held a nameless binder at index 0. The pasted one takes that place and
    // pushes the old one to index 1, while the project still has its single folder.
    ASSERT_EQ(folder->GetBinders()->GetSize(), 2);
    EXPECT_EQ(static_cast<CMappe*>(folder->GetBinders()->GetAt(0))->GetBezeichnung(), CString("Neu"));
    EXPECT_EQ(project.m_Root->m_Ordner.GetSize(), 1);

    // A binder text that does not load decides the answer as false: the folder is not tried.
    COrdner other;
    other.SetBezeichner("Kopie");
    auto* both = new QMimeData;
    other.FillDataSource(both);
    // The text breaks off with both elements open, so it is no valid XML. The folder's own format
    // in the same data would be fine by itself, as the last check of this test shows.
    SetClipboardFormatText(both, RegisterClipboardFormat("Mappe_xml"), "<Root><Mappe>");
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(both);
    EXPECT_FALSE(folder->CanPaste(QGuiApplication::clipboard()->mimeData()));

    other.CopyToClipboard();
    EXPECT_TRUE(folder->CanPaste(QGuiApplication::clipboard()->mimeData()));
}

TEST_F(FolderXmlTest, SaveAndLoadFailuresShowTheirMessages)
{
    COrdner folder;
    const QString broken = Path("kaputt.xml");
    const QString noData = Path("ohne-data.xml");
    const QString noElement = Path("ohne-ordner.xml");
    for (const auto& [path, text] : {std::pair{broken, QByteArray("<data>\n  <Ordner>\n</data>")},
                                     std::pair{noData, QByteArray("<daten><Ordner/></daten>")},
                                     std::pair{noElement, QByteArray("<data><Mappe/></data>")}}) {
        // The file object ends with each round of the loop, which closes the file and gets its
        // bytes to disk before the loads below.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    struct Case
    {
        QString path;
        QString expected;
    };
    const Case cases[] = {
        {Path("fehlt.xml"), "LoadFromFileXmlL: Fehler beim Laden oder Parsen der XML-Datei '" +
                                Path("fehlt.xml") +
                                "'. Ist die Datei vorhanden und gültiges XML? TinyXML-Fehler: "},
        {broken, "(Zeile 3, Spalte 1)"},
        {noData, "LoadFromFileXmlL: Das Root-Element '<data>' wurde in '" + noData + "' nicht gefunden."},
        {noElement, "LoadFromFileXmlL: Das Daten-Element '<Ordner>' wurde innerhalb von '<data>' in '" +
                        noElement + "' nicht gefunden."},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the counts apart, so each failure must show exactly
        // one message.
        ScriptedMessageBoxes boxes;
        EXPECT_FALSE(LoadFromFileXmlL(CString(c.path), &folder, nullptr));
        ASSERT_EQ(boxes.Count(), 1) << c.path.toStdString();
        EXPECT_TRUE(boxes.Texts().at(0).contains(c.expected)) << boxes.Texts().at(0).toStdString();
    }

    ScriptedMessageBoxes boxes;
    // The folder "fehlt" does not exist below the temporary directory, so the file cannot be
    // created.
    EXPECT_FALSE(SaveToFile(CString(Path("fehlt/da.xml")), &folder));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().at(0).startsWith("SaveToFile (XML): Fehler beim Speichern der XML-Datei '" +
                                               Path("fehlt/da.xml") +
                                               "'. Ist der Pfad gültig und beschreibbar?"));
    EXPECT_FALSE(SaveToFile("egal.xml", nullptr));
}

TEST_F(FolderXmlTest, TestXmlWithoutDriveXShowsBothMessagesAndChangesNothing)
{
    // The working directory is moved into the temporary folder for the run and put back before the
    // first check on the outcome. A failing ASSERT there can then not leave the process in a
    // directory that is about to be removed.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    FolderTestDocument project;
    COrdner* folder = project.m_Root->AddFolder(new COrdner);
    folder->SetBezeichner("Probe");
    ScriptedMessageBoxes boxes;
    RunFolderXmlTest(folder);
    QDir::setCurrent(previous);
    // The load is tried even though the save before it failed, so there is one message for each,
    // in that order. The folder keeps its name and gets no sibling.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_TRUE(boxes.Texts().at(0).startsWith(
        "SaveToFile (XML): Fehler beim Speichern der XML-Datei 'x:\\Beispiel.xml'"));
    EXPECT_TRUE(boxes.Texts().at(1).startsWith(
        "LoadFromFileXmlL: Fehler beim Laden oder Parsen der XML-Datei 'x:\\Beispiel.xml'"));
    EXPECT_EQ(project.m_Root->m_Ordner.GetSize(), 1);
    EXPECT_EQ(folder->GetBezeichner(), CString("Probe"));
}

// A parent with a list created on the first loaded entry.
class ListHolder : public CTreeEntry
{
public:
    // The loader creates both the array and the entries in it, and this holder is their owner. The
    // entries go first, since the array does not delete what it points to. Without any loaded
    // entry there is no array at all.
    ~ListHolder() override
    {
        if (m_List) {
            for (CObject* object : *m_List)
                delete object;
        }
        delete m_List;
    }
    // Null until a load finds a first entry. Its address is handed to the loader, which stores the
    // new array here.
    CObArray* m_List = nullptr;
};

TEST_F(FolderXmlTest, LoadChildListFromXmlTakesTheListsElementsInOrder)
{
    FolderTestDocument project;
    ListHolder holder;
    LoadChildListFromXml(nullptr, "Mappe", &holder.m_List, &project, &holder);
    EXPECT_EQ(holder.m_List, nullptr);

    // Asked for "Mappe" with the class CMappe, the loader may keep only "eins" and "zwei". Eintrag
    // has the wrong element name, although its TypeOf would fit, and the three other Mappe
    // elements name a type that gives no binder.
    auto xml = ParseXml("<Root><X>"
                        "<Mappe><Bezeichnung>eins</Bezeichnung><Mappeneintrag/></Mappe>"
                        "<Anderes/>"
                        "<Eintrag TypeOf=\"Mappe\"><Bezeichnung>nicht</Bezeichnung></Eintrag>"
                        "<Mappe TypeOf=\"DataNote\"/><Mappe TypeOf=\"Unbekannt\"/>"
                        "<Mappe TypeOf=\"Ordner\"><Bezeichner>nur ohne Klasse</Bezeichner></Mappe>"
                        "<Mappe><Bezeichnung>zwei</Bezeichnung></Mappe>"
                        "</X></Root>");
    ASSERT_TRUE(xml);
    TiXmlElement* element = FirstElement(xml.get());
    LoadChildListFromXml(element, "Nichts", &holder.m_List, &project, &holder);
    // An element without a matching child creates no array where there was none.
    EXPECT_EQ(holder.m_List, nullptr);

    LoadChildListFromXml(element, "Mappe", &holder.m_List, &project, &holder, RUNTIME_CLASS(CMappe));
    ASSERT_NE(holder.m_List, nullptr);
    ASSERT_EQ(holder.m_List->GetSize(), 2);
    auto* first = static_cast<CMappe*>(holder.m_List->GetAt(0));
    EXPECT_EQ(first->GetBezeichnung(), CString("eins"));
    EXPECT_EQ(static_cast<CMappe*>(holder.m_List->GetAt(1))->GetBezeichnung(), CString("zwei"));
    EXPECT_EQ(first->GetParent(), &holder);
    EXPECT_EQ(first->GetParentObArray(), holder.m_List);
    EXPECT_EQ(first->GetDocument(), &project);
    ASSERT_EQ(first->GetItems()->GetSize(), 1);
    // The document reaches the entries below the loaded ones too, here the item inside the first
    // binder.
    EXPECT_EQ(static_cast<CTreeEntry*>(first->GetItems()->GetAt(0))->GetDocument(), &project);

    // Without an element class any entry type is taken; a null element leaves the list as it is.
    LoadChildListFromXml(element, "Mappe", &holder.m_List, &project, &holder);
    // The same holder is loaded again and its list is replaced, not extended, or it would hold
    // five entries. The third one is the folder that the class check kept out before.
    EXPECT_EQ(holder.m_List->GetSize(), 3);
    LoadChildListFromXml(nullptr, "Mappe", &holder.m_List, &project, &holder);
    EXPECT_EQ(holder.m_List->GetSize(), 3);
    // No matching child empties an existing list.
    LoadChildListFromXml(element, "Nichts", &holder.m_List, &project, &holder);
    // The array itself stays, unlike in the first call for "Nichts", where none existed yet.
    ASSERT_NE(holder.m_List, nullptr);
    EXPECT_EQ(holder.m_List->GetSize(), 0);
}

} // namespace
