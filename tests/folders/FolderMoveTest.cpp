// The folder command that moves the marked documents or folders into it, on real trees in a
// temporary folder.

#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "resources/StringTable.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFolderHost.h"
#include "tests/support/TestTreeHost.h"
#include "tree/FolderRequests.h"
#include "tree/TreeEntryHooks.h"
#include "ui/CFehlerFenster.h"
#include "ui/CFehlerFenster_Dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Creates the missing directories first, so a test can name a file in a folder that exists only in
// the tree so far. The ASSERT leaves only this helper when the file can't be opened; the test is
// marked as failed but goes on. The content is on disk when the function returns, because the
// QFile closes as it goes out of scope.
void WriteFile(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing file and an empty one both give an empty array, so a comparison with non-empty content
// also proves that the file exists.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two top folders, m_Source and m_Target, stand in one document, each with a real directory. The
// hooks record what MoveMarkedHere asks of its surroundings, so a test can check the tree, the
// disk and the window calls separately. Members are destroyed in reverse order: m_Document goes
// while m_Dir still exists, and m_TreeHost outlives both.
class FolderMoveTest : public ::testing::Test
{
protected:
    TestTreeHost m_TreeHost;
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Source = AddTop("quelle", "Quelle");
        m_Target = AddTop("ziel", "Ziel");
        m_TreeHost.activeTreeDocument = [this] { return &m_Document; };
        m_FolderHost.hasProjectTree = [] { return true; };
        // Only counts the calls; nothing is really locked.
        m_FolderHost.lockForm = [this] { ++m_FormLocks; };
        // Adds 1 for each suspension and takes 1 off for each release, so 0 after a move means
        // that the two were balanced, on refused and stopped moves too.
        m_FolderHost.setSelectionSuspended = [this](int on) { m_Suspended += on ? 1 : -1; };
        m_FolderHost.insertTreeEntry = [this](int mode, CTreeEntry* entry) {
            m_Inserted.append({mode, entry});
        };
        // Takes the place of the error window: the text goes to m_Errors, where it stays until a
        // test clears it. The answerer that was set before is kept for TearDown.
        m_PreviousErrors = SetErrorWindowAnswerer([this](CFehlerFenster& record) {
            m_Errors << record.GetDescription().q();
            return true;
        });
    }

    // The answerer and the tree hook both capture this fixture, so they must not stay set after
    // it. m_TreeHost is destroyed after m_Document, and its hook would otherwise still give out
    // the address of a document that is gone.
    void TearDown() override
    {
        SetErrorWindowAnswerer(m_PreviousErrors);
        m_TreeHost.activeTreeDocument = nullptr;
    }

    // The same name serves as the folder's path in the tree and, below the temporary directory, as
    // its full directory, so tree and disk agree from the start.
    COrdner* AddTop(const QString& directory, const CString& name)
    {
        QDir().mkpath(m_Dir.filePath(directory));
        auto* folder = new COrdner;
        folder->SetBezeichner(name);
        folder->SetPfad(CString(directory));
        folder->SetVerzeichnis(CDirectory(CString(m_Dir.filePath(directory))));
        m_Document.m_Root->AddFolder(folder);
        return folder;
    }

    // The file's content is its own first name. After a move with a new name, the content still
    // tells which file it was: Bild0007.jpg holding "B.jpg" came from B.jpg. Documents are marked
    // unless the caller says otherwise, because the mark is what MoveMarkedHere selects by.
    CDokumentendatei* AddDocument(COrdner* folder, const QString& fileName, bool marked = true)
    {
        auto* document = new CDokumentendatei;
        document->SetDateiname(CString(fileName));
        document->SetBezeichnungText(CString(fileName));
        document->Setmarkiert(marked ? 1 : 0);
        folder->AppendDocument(document);
        document->AttachDocument(&m_Document);
        WriteFile(Path(folder, fileName), fileName.toUtf8());
        return document;
    }

    // Asks the folder for its directory at each call, so the result follows the folder if that
    // changes.
    static QString Path(COrdner* folder, const QString& name)
    {
        return QDir(folder->GetDirectory().q()).filePath(name);
    }

    // Compares pointers and looks only at the folder's direct documents and subfolders. An entry
    // deeper down, such as a follow-on page, is not found.
    static bool Holds(COrdner* folder, CTreeEntry* entry)
    {
        for (CObject* element : *folder->GetDocuments())
            if (element == entry)
                return true;
        for (CObject* element : *folder->GetSubfolders())
            if (element == entry)
                return true;
        return false;
    }

    QTemporaryDir m_Dir;
    FolderTestDocument m_Document;
    COrdner* m_Source = nullptr;
    COrdner* m_Target = nullptr;
    int m_FormLocks = 0;
    int m_Suspended = 0;
    QList<QPair<int, CTreeEntry*>> m_Inserted;
    QStringList m_Errors;
    ErrorWindowAnswerer m_PreviousErrors;
    TestFolderHost m_FolderHost;
};

// One marked document and one marked folder make the selection mixed. The refusal comes as an
// error before any question is asked, so no message box may appear.
TEST_F(FolderMoveTest, MixedSelectionIsRefusedAndNothingMoves)
{
    CDokumentendatei* document = AddDocument(m_Source, "brief.pdf");
    COrdner* marked = AddSubfolder(m_Source, "alt", "Alt");
    marked->SetMarkiert(1);
    ScriptedMessageBoxes boxes;
    m_Target->MoveMarkedHere();
    EXPECT_EQ(m_Errors, QStringList{StringTableText(12017).q()});
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(Holds(m_Source, document));
    EXPECT_TRUE(QFile::exists(Path(m_Source, "brief.pdf")));
    EXPECT_EQ(m_FormLocks, 1);
    EXPECT_EQ(m_Suspended, 0);
}

TEST_F(FolderMoveTest, QuestionsNameTheCountOrTheFoldersAndNoCancels)
{
    AddDocument(m_Source, "a.pdf");
    AddDocument(m_Source, "b.pdf");
    CDokumentendatei* third = AddDocument(m_Source, "c.pdf");
    {
        // The block ends the life of this script before the next ScriptedMessageBoxes is made
        // below.
        ScriptedMessageBoxes boxes({IDNO});
        m_Target->MoveMarkedHere();
        EXPECT_EQ(boxes.Texts(), QStringList{"3 Dokumente hierher verschieben?"});
        EXPECT_EQ(m_Errors, QStringList{"Vorgang abgebrochen"});
        EXPECT_TRUE(Holds(m_Source, third));
    }
    // The refused move left the documents where they were. With their marks still set, the folder
    // marked next would make the selection mixed, and the move would end in that error instead of
    // the question.
    for (CObject* element : *m_Source->GetDocuments())
        static_cast<CDokumentendatei*>(element)->Setmarkiert(0);
    COrdner* alt = AddSubfolder(m_Source, "alt", "Alt");
    QDir().mkpath(alt->GetDirectory().q());
    alt->SetMarkiert(1);
    m_Errors.clear();
    ScriptedMessageBoxes boxes({IDNO});
    m_Target->MoveMarkedHere();
    // Folders are named by their title, "Alt", not by their directory "alt", while documents are
    // only counted. The line break at the start belongs to the expected text.
    EXPECT_EQ(boxes.Texts(), QStringList{"\nOrdner: Alt hierher verschieben?"});
    EXPECT_EQ(m_Errors, QStringList{"Vorgang abgebrochen"});
    EXPECT_TRUE(Holds(m_Source, alt));
}

// One document is moved without asking. Its companion files go along by three naming patterns: a
// suffix after the full name (brief.pdf_000), another extension on the base name (brief.txt,
// brief.ki) and a prefix (Preview_brief.pdf).
TEST_F(FolderMoveTest, SingleDocumentMovesWithoutQuestionAndTheTreeIsRefreshed)
{
    CDokumentendatei* document = AddDocument(m_Source, "brief.pdf");
    WriteFile(Path(m_Source, "brief.pdf_000"));
    WriteFile(Path(m_Source, "brief.txt"), "text");
    WriteFile(Path(m_Source, "brief.ki"), "ki");
    WriteFile(Path(m_Source, "Preview_brief.pdf"));
    ScriptedMessageBoxes boxes;
    m_Target->MoveMarkedHere();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_TRUE(m_Errors.isEmpty());
    EXPECT_TRUE(Holds(m_Target, document));
    EXPECT_FALSE(Holds(m_Source, document));
    EXPECT_EQ(document->GetParent(), m_Target);
    EXPECT_EQ(document->Getmarkiert(), 0);
    for (const char* name : {"brief.pdf", "brief.pdf_000", "brief.txt", "brief.ki", "Preview_brief.pdf"}) {
        EXPECT_TRUE(QFile::exists(Path(m_Target, name))) << name;
        EXPECT_FALSE(QFile::exists(Path(m_Source, name))) << name;
    }
    EXPECT_TRUE(QFile::exists(Path(m_Source, "Ordner.inf")));
    EXPECT_EQ(m_Suspended, 0);
    // The list is compared in order: the target must be inserted with mode 1 first and then with
    // mode 2.
    const QList<QPair<int, CTreeEntry*>> expected = {{1, m_Target}, {2, m_Target}};
    EXPECT_EQ(m_Inserted, expected);
}

// The counter starts at 6. scan.TIF is free in the target, keeps its name and uses up no number.
// B.jpg is taken, so it gets 7. C.JPG itself is not there, but Ca.JPG and Caa.JPG are, which
// counts as taken too; 8 is passed over because of Bild0008a.jpg, although its extension is
// written in lower case, and the document gets 9.
TEST_F(FolderMoveTest, ImagesAreRenumberedWhenTheNameOrItsAVariantIsTaken)
{
    m_Target->SetNachste_ID(6);
    CDokumentendatei* free = AddDocument(m_Source, "scan.TIF");
    CDokumentendatei* taken = AddDocument(m_Source, "B.jpg");
    CDokumentendatei* variant = AddDocument(m_Source, "C.JPG");
    WriteFile(Path(m_Source, "B.txt"), "ocr");
    WriteFile(Path(m_Source, "B.ki"), "ki");
    WriteFile(Path(m_Target, "B.jpg"), "old");
    WriteFile(Path(m_Target, "Caa.JPG"));
    WriteFile(Path(m_Target, "Ca.JPG"));
    // Bild0007 is free, its "a" variant is not: the counter goes on to 8.
    WriteFile(Path(m_Target, "Bild0008a.jpg"));
    ScriptedMessageBoxes boxes({IDYES});
    m_Target->MoveMarkedHere();
    EXPECT_TRUE(m_Errors.isEmpty());
    EXPECT_EQ(free->GetDateiname().q(), "scan.TIF");
    EXPECT_EQ(taken->GetDateiname().q(), "Bild0007.jpg");
    EXPECT_EQ(variant->GetDateiname().q(), "Bild0009.JPG");
    // The counter holds the last number given out, not the next free one.
    EXPECT_EQ(m_Target->GetNachste_ID(), 9);
    EXPECT_EQ(ReadFile(Path(m_Target, "B.jpg")), "old");
    EXPECT_EQ(ReadFile(Path(m_Target, "Bild0007.jpg")), "B.jpg");
    // The text and ki files take the new base name with their image; under the old name they would
    // no longer belong to it.
    EXPECT_EQ(ReadFile(Path(m_Target, "Bild0007.txt")), "ocr");
    EXPECT_EQ(ReadFile(Path(m_Target, "Bild0007.ki")), "ki");
    EXPECT_TRUE(Holds(m_Target, variant));
}

// A PDF is not renumbered as an image is, so a taken name ends the move with an error. a.pdf comes
// first and has already moved by then; it stays in the target, and b.pdf stays in the source with
// both files unchanged.
TEST_F(FolderMoveTest, KeptNameCollisionStopsButWhatMovedIsFinished)
{
    CDokumentendatei* first = AddDocument(m_Source, "a.pdf");
    CDokumentendatei* second = AddDocument(m_Source, "b.pdf");
    WriteFile(Path(m_Target, "b.pdf"), "old");
    // Removed so that finding the file after the move proves that the move wrote it.
    QFile::remove(Path(m_Source, "Ordner.inf"));
    ScriptedMessageBoxes boxes({IDYES});
    m_Target->MoveMarkedHere();
    CString expected;
    expected.Format(StringTableText(12009), CString(Path(m_Target, "b.pdf")));
    EXPECT_EQ(m_Errors, QStringList{expected.q()});
    EXPECT_TRUE(Holds(m_Target, first));
    EXPECT_TRUE(Holds(m_Source, second));
    EXPECT_EQ(ReadFile(Path(m_Target, "b.pdf")), "old");
    EXPECT_EQ(ReadFile(Path(m_Source, "b.pdf")), "b.pdf");
    // The partial move still wrote the info file of the folder it took a document from.
    EXPECT_TRUE(QFile::exists(Path(m_Source, "Ordner.inf")));
    EXPECT_EQ(m_Suspended, 0);
    // The tree is refreshed after a partial move as well, with the same number of calls as after a
    // full one.
    EXPECT_EQ(m_Inserted.size(), 2);
}

// Only the document is marked here, not its page. The page's file has to change directories with
// it, while in the tree the page keeps its parent and its place in the list of follow-on pages.
TEST_F(FolderMoveTest, FollowOnPagesFilesMoveAndThePagesStayBelowTheirDocument)
{
    CDokumentendatei* document = AddDocument(m_Source, "akte.pdf");
    auto* page = new CDokumentendatei;
    page->SetDateiname("akte_2.TIF");
    document->AdoptChild(std::unique_ptr<CTreeEntry>(page), document->GetFollowOnPages(),
                         {.link = ChildLink::Keep});
    page->AttachDocument(&m_Document);
    WriteFile(Path(m_Source, "akte_2.TIF"));
    m_Target->MoveMarkedHere();
    EXPECT_TRUE(m_Errors.isEmpty());
    EXPECT_EQ(page->GetParent(), document);
    ASSERT_EQ(document->GetFollowOnPages()->GetSize(), 1);
    EXPECT_TRUE(QFile::exists(Path(m_Target, "akte_2.TIF")));
    EXPECT_FALSE(QFile::exists(Path(m_Source, "akte_2.TIF")));
}

// Moving alt into inner, which lies below it, would cut both off from the tree. That call does
// nothing and reports nothing: m_Errors is first checked after the second call and must still be
// empty.
TEST_F(FolderMoveTest, FolderMovesWithItsDirectoryAndATargetInsideItIsLeftAlone)
{
    COrdner* alt = AddSubfolder(m_Source, "alt", "Alt");
    WriteFile(Path(alt, "brief.pdf"), "inhalt");
    alt->SetMarkiert(1);
    COrdner* inner = AddSubfolder(alt, "innen", "Innen");
    QDir().mkpath(inner->GetDirectory().q());
    ScriptedMessageBoxes boxes({IDYES, IDYES});
    // The target lies inside the marked folder: nothing moves.
    inner->MoveMarkedHere();
    EXPECT_TRUE(Holds(m_Source, alt));
    EXPECT_TRUE(QFile::exists(m_Dir.filePath("quelle/alt/brief.pdf")));

    // Set again so that the second move doesn't depend on what the first call left of the mark.
    alt->SetMarkiert(1);
    m_Target->MoveMarkedHere();
    EXPECT_TRUE(m_Errors.isEmpty());
    EXPECT_TRUE(Holds(m_Target, alt));
    EXPECT_FALSE(Holds(m_Source, alt));
    EXPECT_EQ(alt->GetParent(), m_Target);
    // The paths are spelled out from the temporary directory, so the check doesn't rely on the
    // directory that alt itself reports after the move.
    EXPECT_EQ(ReadFile(m_Dir.filePath("ziel/alt/brief.pdf")), "inhalt");
    EXPECT_FALSE(QFileInfo::exists(m_Dir.filePath("quelle/alt")));
}

// ziel/alt exists only on disk; the target has no entry for it in the tree. The move must
// therefore notice the directory itself, and it must refuse rather than merge the two: neu.pdf may
// not turn up beside vorhanden.pdf.
TEST_F(FolderMoveTest, FolderWhoseNameIsTakenInTheTargetIsRefused)
{
    COrdner* alt = AddSubfolder(m_Source, "alt", "Alt");
    WriteFile(Path(alt, "neu.pdf"), "neu");
    WriteFile(m_Dir.filePath("ziel/alt/vorhanden.pdf"), "alt");
    alt->SetMarkiert(1);
    ScriptedMessageBoxes boxes({IDYES});
    m_Target->MoveMarkedHere();
    ASSERT_EQ(m_Errors.size(), 1);
    EXPECT_TRUE(m_Errors.first().contains("existiert bereits")) << m_Errors.first().toStdString();
    EXPECT_TRUE(Holds(m_Source, alt));
    EXPECT_EQ(ReadFile(m_Dir.filePath("quelle/alt/neu.pdf")), "neu");
    EXPECT_EQ(ReadFile(m_Dir.filePath("ziel/alt/vorhanden.pdf")), "alt");
    EXPECT_FALSE(QFile::exists(m_Dir.filePath("ziel/alt/neu.pdf")));
}

// Source and destination are the same path here, so the file that is found under the name is the
// document's own. It must not count as a collision, and neither it nor its preview may be removed
// to make room.
TEST_F(FolderMoveTest, MoveOntoItselfLeavesTheFilesInPlace)
{
    CDokumentendatei* document = AddDocument(m_Target, "brief.pdf");
    WriteFile(Path(m_Target, "Preview_brief.pdf"), "preview");
    m_Target->MoveMarkedHere();
    EXPECT_TRUE(m_Errors.isEmpty());
    EXPECT_TRUE(Holds(m_Target, document));
    EXPECT_EQ(ReadFile(Path(m_Target, "brief.pdf")), "brief.pdf");
    EXPECT_EQ(ReadFile(Path(m_Target, "Preview_brief.pdf")), "preview");
}

// The request starts at a document and climbs. inner is the first folder above it and takes the
// marked document, not m_Target one level higher. The starting document is unmarked, so only one
// document moves and no question comes up.
TEST_F(FolderMoveTest, TheSearchPanesRequestReachesTheNearestFolder)
{
    COrdner* inner = AddSubfolder(m_Target, "innen", "Innen");
    CDokumentendatei* below = AddDocument(inner, "hier.pdf", false);
    CDokumentendatei* document = AddDocument(m_Source, "brief.pdf");
    CttMoveMarkedDocuments request;
    EXPECT_EQ(below->AcceptToTop(&request), 1);
    EXPECT_TRUE(Holds(inner, document));
    EXPECT_TRUE(QFile::exists(Path(inner, "brief.pdf")));
}

} // namespace
