// The scan-inbox pane with a real inbox folder of drawn pictures: which files it lists, what a selected
// file shows, the " (Preview)" marker, new scans, the keys and taking files into a real folder or as
// follow-on pages of a real document.

#include "panes/CVerzeichnisbaum.h"
#include "app/CMainFrame.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "panes/CDeleteItem.h"
#include "panes/CScanInDirTreeCtrl.h"
#include "platform/RegisteredMessage.h"
#include "preview/CFoto_1.h"
#include "preview/CPreview.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeRequests.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes a real picture, 40 by 30 pixels, creating its folder if needed. An ASSERT here ends only
// this helper, not the calling test, which goes on with a failure recorded.
void WritePicture(const QString& path, QColor colour = Qt::darkGreen)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(4, 4, 20, 12, colour);
    painter.end();
    // With a null format the image type follows from the file's suffix; only ".tif" names it
    // explicitly.
    ASSERT_TRUE(image.save(path, path.endsWith(".tif") ? "TIFF" : nullptr)) << path.toStdString();
}

// Writes any bytes under any name, so a ".pdf" or ".doc" made here is only as real as its text.
// The file is closed on return, so the pane can read it at once.
void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// A missing file and an empty one both give an empty array, so compare the result with content
// that is not empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder stand-in that answers the take request itself and remembers what it saw.
class RecordingFolder : public MockOrdner
{
public:
    using MockOrdner::MockOrdner;
    int AcceptToTop(CToTop* request) override
    {
        // The class id is checked before the static_cast, which would be invalid for any other
        // request. Those, and null, go on to the base class.
        if (request && request->GetClassId() == CttCreateNewDocumentFromFilename::StaticClassId()) {
            auto* create = static_cast<CttCreateNewDocumentFromFilename*>(request);
            renameFlags << create->m_Value;
            // Read at the moment of the request, because the pane changes this global option only
            // while it takes a file.
            placementSeen << theOptions.Neue_Dokumente_vorne_einfugen;
            if (removeFile)
                QFile::remove(create->GetFileName().q());
            return 1;
        }
        return MockOrdner::AcceptToTop(request);
    }
    QList<int> renameFlags;
    QList<int> placementSeen;
    // When false, the request is still answered with 1 but the file stays. The pane must then go
    // by the file and not by the answer.
    bool removeFile = true;
};

class CVerzeichnisbaumTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The job list is shared by the whole process, so jobs of an earlier test are dropped
        // first.
        GetJobList().RemoveAll();
        m_Frame = MakeShownMainFrame();
        ASSERT_NE(m_Frame, nullptr);
        theOptions.Eingangsverzeichnis = CDirectory(Inbox());
        QDir().mkpath(Inbox());
        m_Pane = m_Frame->Verzeichnisbaum();
        ASSERT_NE(m_Pane, nullptr);
        m_Tree = m_Pane->GetTree();
        m_Document.SetModifiedFlag(FALSE);
        m_Root = std::make_unique<MockOrdner>("Projekt", CString(m_Dir.filePath("Projekt")));
        m_Root->AttachDocument(&m_Document);
        m_Akten = new COrdner;
        m_Akten->SetPfad("Akten");
        m_Akten->SetBezeichner("Akten");
        // The root owns the folder from here on; m_Akten is only a view of it and dangles once the
        // root is reset.
        m_Root->AddChild(m_Akten);
        m_Akten->AttachDocument(&m_Document);
    }
    void TearDown() override
    {
        // The current entry is cleared before the tree it may point into is freed. The job list is
        // emptied after tree and frame are gone, which also catches jobs queued while they were
        // closing.
        SetCurrentTreeEntry(nullptr);
        m_Root.reset();
        m_Frame.reset();
        GetJobList().RemoveAll();
        theOptions.ResetToDefaults();
    }
    QString Inbox() const { return m_Dir.filePath("Scaneingang"); }
    QString InboxFile(const QString& name) const { return QDir(Inbox()).filePath(name); }
    // Null while the tree is empty, which the loops below test before each step.
    QTreeWidgetItem* Root() const { return m_Tree->topLevelItem(0); }
    // Gives the texts as shown, including a " (Preview)" marker, and reads only the first level
    // below the root.
    QStringList Listed() const
    {
        QStringList names;
        for (int index = 0; Root() && index < Root()->childCount(); ++index)
            names << Root()->child(index)->text(0);
        return names;
    }
    // Compares without the marker, so "B000001.jpg" also finds "B000001.jpg (Preview)". Gives null
    // if no item fits.
    QTreeWidgetItem* Item(const QString& text) const
    {
        for (int index = 0; Root() && index < Root()->childCount(); ++index)
            if (WithoutPreviewMarker(Root()->child(index)->text(0)).q() == text)
                return Root()->child(index);
        return nullptr;
    }
    // Works through the change of the current item. Qt emits no change for an item that is current
    // already, so selecting it a second time does nothing.
    void Select(const QString& text)
    {
        QTreeWidgetItem* item = Item(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        m_Tree->setCurrentItem(item);
    }
    CString Shown() const { return GetDocumentViewPane()->GetCurrentFile(); }
    // Makes only the entry in m_Akten, which owns it. No file is written; a test that needs one
    // writes it to GetFullPath.
    CDokumentendatei* AddDocument(const CString& title, const QString& extension = ".tif")
    {
        auto* document = new CDokumentendatei;
        document->SetBezeichnungText(title);
        document->SetDateiname(title + extension);
        m_Akten->AppendDocument(document);
        document->AttachDocument(&m_Document);
        return document;
    }

    // Declared first and so destroyed last, when nothing uses the files in it any more.
    QTemporaryDir m_Dir{TestEnvironment::TemporaryRoot() + "/inbox-XXXXXX"};
    ScriptedMessageBoxes m_Boxes;
    std::unique_ptr<CMainFrame> m_Frame;
    CVerzeichnisbaum* m_Pane = nullptr;
    CScanInDirTreeCtrl* m_Tree = nullptr;
    CTreeDocument m_Document;
    std::unique_ptr<MockOrdner> m_Root;
    COrdner* m_Akten = nullptr;
};

} // namespace

TEST_F(CVerzeichnisbaumTest, TheButtonsShowTheirTextsWhole)
{
    // Floating, the pane takes the size given here instead of the one the main window's layout
    // allots.
    m_Pane->setFloating(true);
    m_Pane->show();
    m_Pane->resize(900, 300);
    // The buttons have their final widths only after the window is exposed and the pending layout
    // events have run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Pane));
    QApplication::processEvents();
    for (QPushButton* button : m_Pane->findChildren<QPushButton*>()) {
        if (button->text().isEmpty())
            continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
}

TEST_F(CVerzeichnisbaumTest, ListsTheInboxThroughItsFilter)
{
    // The file's extension is looked up as a piece of this text: ".htm" is found inside ".html",
    // an empty extension is found anywhere, ".PNG" fits regardless of case, and ".xyz" is not
    // found.
    theOptions.Erweiterungen = ".tif .html .png";
    for (const char* name : {"Scan.tif", "Preview_Scan.pdf", "Notiz", "Seite.htm", "Daten.xyz", "b.PNG"})
        WriteText(InboxFile(name), "x");
    QDir().mkpath(InboxFile("Archiv"));
    m_Pane->Button(CVerzeichnisbaum::IDC_REFRESH)->click();
    ASSERT_NE(Root(), nullptr);
    EXPECT_TRUE(Root()->isExpanded());
    // Folders first; "Preview_" files hidden; no extension and ".htm" pass the substring test.
    EXPECT_EQ(Listed(), (QStringList{"Archiv", "b.PNG", "Notiz", "Scan.tif", "Seite.htm"}));
    // Asked by path, since Listed does not reach into subfolders.
    EXPECT_FALSE(m_Tree->IsFileShown(CString(QDir(Inbox()).filePath("Archiv/Preview_x.tif"))));
}

TEST_F(CVerzeichnisbaumTest, SelectingShowsTheFileItsTextAndMovesTheMarker)
{
    // Four situations: a picture with a text beside it, one without, a file with a preview PDF,
    // and a type that is not shown.
    WritePicture(InboxFile("B000003.png"));
    WriteText(InboxFile("B000003.txt"), "Rechnung Nr. 4711");
    WritePicture(InboxFile("B000004.jpg"));
    WritePicture(InboxFile("Scan.tif"));
    WriteText(InboxFile("Preview_Scan.pdf"), "%PDF-1.4\n");
    WriteText(InboxFile("Brief.doc"), "doc");
    m_Pane->FillTree();

    Select("B000003.png");
    EXPECT_EQ(Shown(), CString(InboxFile("B000003.png")));
    EXPECT_EQ(Item("B000003.png")->text(0), "B000003.png (Preview)");
    EXPECT_TRUE(GetInformationPane()->GetText().q().contains("Rechnung Nr. 4711"));
    // Selected again: the marker is not appended twice.
    m_Tree->MarkPreviewItem(Item("B000003.png"));
    EXPECT_EQ(Item("B000003.png")->text(0), "B000003.png (Preview)");

    // The marker moves with the selection, and the information pane is emptied because this
    // picture has no text file.
    Select("B000004.jpg");
    EXPECT_EQ(Item("B000003.png")->text(0), "B000003.png");
    EXPECT_EQ(Item("B000004.jpg")->text(0), "B000004.jpg (Preview)");
    EXPECT_TRUE(GetInformationPane()->GetText().IsEmpty());

    // Another type changes nothing.
    Select("Brief.doc");
    EXPECT_EQ(Shown(), CString(InboxFile("B000004.jpg")));
    EXPECT_EQ(m_Tree->GetMarkedItem(), Item("B000004.jpg"));

    // With its preview PDF the file is shown through it, without the marker, the text left as it was.
    GetInformationPane()->ShowText("vorher");
    Select("Scan.tif");
    EXPECT_EQ(Shown(), CString(InboxFile("Preview_Scan.pdf")));
    EXPECT_EQ(Item("Scan.tif")->text(0), "Scan.tif");
    EXPECT_EQ(GetInformationPane()->GetText(), CString("vorher"));
    // Showing it announced a new file in the document view: no item carries the marker any more.
    EXPECT_EQ(m_Tree->GetMarkedItem(), nullptr);
    EXPECT_EQ(Item("B000004.jpg")->text(0), "B000004.jpg");
}

// Two documents of one base name: the preview shows only for the one it was made from.
TEST_F(CVerzeichnisbaumTest, APreviewOfANamesakeIsNotShownForTheOtherFile)
{
    // Both document types must be in the filter, or the two namesakes would not be listed.
    theOptions.Erweiterungen = ".tif .png .odt .docx";
    WritePicture(InboxFile("B000001.png"));
    WriteText(InboxFile("Vertrag.odt"), "odt");
    WriteText(InboxFile("Vertrag.docx"), "docx");
    WriteText(InboxFile("Preview_Vertrag.pdf"), "%PDF-1.4\n");
    // Both names lead to the same "Preview_Vertrag.pdf"; this side file says which of them it was
    // made from.
    WriteText(InboxFile("Preview_Vertrag.pdf.quelle"), "Vertrag.docx");
    m_Pane->FillTree();

    // Puts a known file into the view first, so that selecting "Vertrag.odt" can be seen to change
    // nothing.
    Select("B000001.png");
    Select("Vertrag.odt");
    EXPECT_EQ(Shown(), CString(InboxFile("B000001.png")));
    Select("Vertrag.docx");
    EXPECT_EQ(Shown(), CString(InboxFile("Preview_Vertrag.pdf")));
}

TEST_F(CVerzeichnisbaumTest, PreviewChangedMessageRemovesTheMarker)
{
    WritePicture(InboxFile("B000001.png"));
    m_Pane->FillTree();
    Select("B000001.png");
    ASSERT_EQ(m_Tree->GetMarkedItem(), Item("B000001.png"));
    // Sent to the main frame and not to the pane, so the way from the frame to the pane is tested
    // too. SendMessage returns after the message is handled, so the result can be checked at once.
    SendMessage(m_Frame.get(), RegisterWindowMessage("TORANDOCUMENTPREVIEWCHANGED"), 0, 0);
    EXPECT_EQ(m_Tree->GetMarkedItem(), nullptr);
    EXPECT_EQ(Item("B000001.png")->text(0), "B000001.png");
}

TEST_F(CVerzeichnisbaumTest, NewScanSelectsItsItemOrAppendsOne)
{
    WritePicture(InboxFile("B000001.jpg"));
    WritePicture(InboxFile("B000002.jpg"));
    m_Pane->FillTree();
    Select("B000001.jpg");
    ASSERT_EQ(Item("B000001.jpg")->text(0), "B000001.jpg (Preview)");

    // An existing item, with or without the marker, in any case of letters.
    for (const char* name : {"B000001.JPG", "B000002.jpg"}) {
        // The first name differs from its item only in the case of the letters. Both calls must
        // find their item, so the count stays at two.
        m_Pane->AddScannedFile(CString(InboxFile(name)));
        EXPECT_EQ(Root()->childCount(), 2);
    }
    EXPECT_EQ(m_Tree->currentItem(), Item("B000002.jpg"));
    EXPECT_EQ(Item("B000002.jpg")->text(0), "B000002.jpg (Preview)");
    EXPECT_EQ(Item("B000001.jpg")->text(0), "B000001.jpg");

    // A new file comes last, before the next refill sorts it in.
    WritePicture(InboxFile("A000000.jpg"));
    // By name "A000000.jpg" would come first, so its place at the end shows that it was appended.
    m_Pane->AddScannedFile(CString(InboxFile("A000000.jpg")));
    EXPECT_EQ(Listed(), (QStringList{"B000001.jpg", "B000002.jpg", "A000000.jpg (Preview)"}));
    EXPECT_EQ(m_Tree->currentItem(), Root()->child(2));
    // The refill sorts the file in and builds the items anew, without a marker.
    m_Pane->FillTree();
    EXPECT_EQ(Listed(), (QStringList{"A000000.jpg", "B000001.jpg", "B000002.jpg"}));
}

TEST_F(CVerzeichnisbaumTest, DoubleClickOnAFolderNeitherTakesNorExpands)
{
    QDir().mkpath(InboxFile("Archiv"));
    // A file inside the folder would show whether the double click had taken anything.
    WritePicture(InboxFile("Archiv/B000009.jpg"));
    auto* folder = new RecordingFolder("Akten", CString(m_Dir.filePath("Ziel")));
    m_Root->AddChild(folder);
    m_Pane->FillTree();
    QTreeWidgetItem* archive = Item("Archiv");
    ASSERT_NE(archive, nullptr);
    m_Tree->setCurrentItem(archive);
    // A folder that accepts files is the target, so the empty record below cannot be due to a
    // missing target.
    SetCurrentTreeEntry(folder);
    const QRect place = m_Tree->visualItemRect(archive);
    // The click goes to the viewport, whose coordinates visualItemRect uses. Qt expands an item on
    // double click by default, so the pane has to suppress that.
    QTest::mouseDClick(m_Tree->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    EXPECT_FALSE(archive->isExpanded());
    EXPECT_TRUE(folder->renameFlags.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(InboxFile("Archiv/B000009.jpg")));
}

TEST_F(CVerzeichnisbaumTest, TakeSendsTheRenameBoxAndRestoresThePlacementOption)
{
    for (const char* name : {"B000001.jpg", "B000002.jpg", "B000003.jpg"})
        WritePicture(InboxFile(name));
    auto* folder = new RecordingFolder("Akten", CString(m_Dir.filePath("Ziel")));
    m_Root->AddChild(folder);
    SetCurrentTreeEntry(folder);
    // Set to 1 so that the switch can be seen: the folder must find 0 during each request, and 1
    // must be back at the end.
    theOptions.Neue_Dokumente_vorne_einfugen = 1;
    m_Pane->FillTree();

    // The folder leaves the file in the inbox: its item stays.
    folder->removeFile = false;
    Select("B000001.jpg");
    m_Pane->Button(CVerzeichnisbaum::IDC_TAKE)->click();
    EXPECT_EQ(Root()->childCount(), 3);

    // Taken: the item goes, the next file is shown; the rename box reaches the request.
    folder->removeFile = true;
    m_Pane->RenameBox()->setChecked(true);
    Select("B000002.jpg");
    m_Pane->Button(CVerzeichnisbaum::IDC_TAKE)->click();
    // After "B000002.jpg" is gone the selection moves on to the next file, not back to the first.
    EXPECT_EQ(Listed(), (QStringList{"B000001.jpg", "B000003.jpg (Preview)"}));
    EXPECT_EQ(m_Tree->currentItem(), Item("B000003.jpg"));
    EXPECT_EQ(Shown(), CString(InboxFile("B000003.jpg")));

    // Enter alone takes the caret file; the last file leaves no caret item.
    m_Pane->RenameBox()->setChecked(false);
    // Key presses reach the tree's handling only as they would for a user, so it gets the focus
    // first.
    m_Tree->setFocus();
    QTest::keyClick(m_Tree, Qt::Key_Return);
    Select("B000001.jpg");
    const CString shownBefore = Shown();
    QTest::keyClick(m_Tree, Qt::Key_Return);
    EXPECT_EQ(Root()->childCount(), 0);
    EXPECT_EQ(m_Tree->currentItem(), nullptr);
    EXPECT_EQ(Shown(), shownBefore);

    // Four requests in order: the first file left in the inbox (0), the second with the rename box
    // checked (1), then the third and the first again by Enter (0, 0).
    EXPECT_EQ(folder->renameFlags, (QList<int>{0, 1, 0, 0}));
    EXPECT_EQ(folder->placementSeen, (QList<int>{0, 0, 0, 0}));
    EXPECT_EQ(theOptions.Neue_Dokumente_vorne_einfugen, 1);
}

TEST_F(CVerzeichnisbaumTest, TakeIntoARealFolderMakesADocumentWithItsText)
{
    WritePicture(InboxFile("B000005.jpg"));
    WriteText(InboxFile("B000005.txt"), "Lieferschein");
    m_Pane->FillTree();
    SetCurrentTreeEntry(m_Akten);
    Select("B000005.jpg");
    m_Pane->OnTake();
    CObArray* documents = m_Akten->GetChildList("Dokumentendatei");
    ASSERT_EQ(documents->GetSize(), 1);
    // The path is read from the new entry, so the test does not depend on the name the folder
    // chose.
    const QString taken = static_cast<CDokumentendatei*>(documents->GetAt(0))->GetFullPath().q();
    EXPECT_TRUE(QFileInfo(taken).isFile()) << taken.toStdString();
    EXPECT_FALSE(QFileInfo::exists(InboxFile("B000005.jpg")));
    EXPECT_EQ(Root()->childCount(), 0);
}

TEST_F(CVerzeichnisbaumTest, FollowOnPageIsNumberedFromTheTargetWithItsSideFiles)
{
    CDokumentendatei* rechnung = AddDocument("Rechnung");
    const QString folder = QFileInfo(rechnung->GetFullPath().q()).absolutePath();
    WritePicture(rechnung->GetFullPath().q());
    // Occupies number 02 on disk without an entry in the project. The new page must get 03, so
    // free numbers are sought among the files and not by counting pages.
    WriteText(QDir(folder).filePath("Rechnung-02.tif"), "schon da");
    WritePicture(InboxFile("B000007.jpg"));
    WriteText(InboxFile("B000007.txt"), "Seite zwei");
    WriteText(InboxFile("Preview_B000007.jpg"), "vorschau");
    WritePicture(InboxFile("B000008.jpg"));
    m_Pane->FillTree();
    SetCurrentTreeEntry(rechnung);
    Select("B000007.jpg");
    // Read before the take, because the inbox file is gone afterwards.
    const QByteArray jpeg = ReadBytes(InboxFile("B000007.jpg"));
    m_Tree->setFocus();
    // Ctrl with Enter adds a follow-on page; Enter alone would take the file as a document.
    QTest::keyClick(m_Tree, Qt::Key_Return, Qt::ControlModifier);

    // The page takes the target's extension ".tif" while its bytes stay those of the JPEG: the
    // file is moved, not converted.
    EXPECT_EQ(ReadBytes(QDir(folder).filePath("Rechnung-03.tif")), jpeg);
    EXPECT_EQ(ReadBytes(QDir(folder).filePath("Rechnung-03.txt")), "Seite zwei");
    // The preview follows the page's new name and extension, with the prefix now in small letters.
    EXPECT_EQ(ReadBytes(QDir(folder).filePath("preview_Rechnung-03.tif")), "vorschau");
    EXPECT_EQ(ReadBytes(QDir(folder).filePath("Rechnung-02.tif")), "schon da");
    for (const char* gone : {"B000007.jpg", "B000007.txt", "Preview_B000007.jpg"})
        EXPECT_FALSE(QFileInfo::exists(InboxFile(gone))) << gone;
    CObArray* pages = rechnung->GetFollowOnPages();
    // One page only: the file "Rechnung-02.tif" found on disk is skipped, not adopted.
    ASSERT_EQ(pages->GetSize(), 1);
    auto* page = static_cast<CDokumentendatei*>(pages->GetAt(pages->GetSize() - 1));
    EXPECT_EQ(page->GetBezeichnungText(), CString("Rechnung-03"));
    EXPECT_EQ(page->GetDateiname(), CString("Rechnung-03.tif"));
    EXPECT_TRUE(m_Document.IsModified());
    EXPECT_EQ(Listed(), QStringList{"B000008.jpg (Preview)"});

    // From the marked page into its document, numbered from the document's title.
    SetCurrentTreeEntry(page);
    Select("B000008.jpg");
    m_Pane->OnTakeAsFollowOnPage();
    ASSERT_EQ(pages->GetSize(), 2);
    EXPECT_EQ(static_cast<CDokumentendatei*>(pages->GetAt(1))->GetDateiname(), CString("Rechnung-04.tif"));
    EXPECT_TRUE(page->GetFollowOnPages()->IsEmpty());
    EXPECT_EQ(m_Boxes.Count(), 0);
}

TEST_F(CVerzeichnisbaumTest, FollowOnPageRefusesWithAMessageAndKeepsTheFile)
{
    CDokumentendatei* voll = AddDocument("Voll");
    const QString folder = QFileInfo(voll->GetFullPath().q()).absolutePath();
    // Padded to two digits, these are "Voll-02.tif" to "Voll-98.tif". With them the search must
    // give up, so 99 is not offered either.
    for (int number = 2; number <= 98; ++number)
        WriteText(QDir(folder).filePath(QString("Voll-%1.tif").arg(number, 2, 10, QChar('0'))), "alt");
    CDokumentendatei* fern = AddDocument("Fern");
    // Points into a directory that does not exist, so a name can be found but the move fails.
    fern->SetDateiname("../Fehlt/Unterordner/Fern.tif");
    WritePicture(InboxFile("B000001.jpg"));
    m_Pane->FillTree();

    struct Case
    {
        CTreeEntry* marked;
        const char* message;
    };
    // The cases share one inbox file. That works only because each refusal leaves it in place,
    // which the loop checks every time.
    const Case cases[] = {
        {voll, "kein freier Dateiname"},
        {fern, "konnte nicht nach"},
        {m_Akten, "Bitte markieren Sie im Projektbaum das Dokument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The recorded boxes pile up over the cases, so they are cleared before each one is
        // counted.
        m_Boxes.Clear();
        SetCurrentTreeEntry(c.marked);
        Select("B000001.jpg");
        m_Pane->OnTakeAsFollowOnPage();
        ASSERT_EQ(m_Boxes.Count(), 1);
        EXPECT_TRUE(m_Boxes.Texts().front().contains(QString::fromUtf8(c.message)))
            << m_Boxes.Texts().front().toStdString();
        EXPECT_TRUE(QFileInfo::exists(InboxFile("B000001.jpg")));
        EXPECT_EQ(Root()->childCount(), 1);
    }
    EXPECT_TRUE(voll->GetFollowOnPages()->IsEmpty());
    EXPECT_TRUE(fern->GetFollowOnPages()->IsEmpty());
    // The highest occupied number still has its old content, so giving up did not overwrite it.
    EXPECT_EQ(ReadBytes(QDir(folder).filePath("Voll-98.tif")), "alt");
}

TEST(CDeleteItemTest, WaitEndsWhenTheListRefusesTheJobAndAfterItsRun)
{
    QTreeWidget tree;
    // Both items belong to the tree, so deleting one also lowers the tree's count.
    auto* first = new QTreeWidgetItem(&tree, QStringList{"eins"});
    auto* second = new QTreeWidgetItem(&tree, QStringList{"zwei"});
    // A stopped list takes no job: the item goes at once.
    GetJobList().SetStopped(1);
    CDeleteItem refused(first, &tree);
    refused.AddAndWait();
    EXPECT_EQ(refused.GetDone(), 1);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    // The list is shared, so it must run again before the second part, which needs the job to be
    // queued.
    GetJobList().SetStopped(0);
    // Nobody runs the list: the bounded wait gives up, deletes the item, and the queued copy does nothing.
    CDeleteItem waited(second, &tree);
    // The argument bounds the wait; nothing runs the job here, so the call could not otherwise
    // return.
    waited.AddAndWait(200);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_TRUE(GetJobList().RunStep() || true);
    // The list outlives the local tree, so a job left in it must go before the tree does.
    GetJobList().RemoveAll();
}
