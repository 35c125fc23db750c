/*
 * Drives project documents through creating, saving, opening, cloning and closing, and compares
 * the files on disk with the bytes or fields that went in. Some documents come from the shared
 * project template, which keeps lists of open documents and recent files; others are built
 * directly where only reading, writing or the root matters. A save runs in stages: pending form
 * edits are taken over, the project file is written, then the info files of changed folders. The
 * failure tests block one stage and check what the others did. Message boxes are scripted, so a
 * test can count them and read their texts.
 */
#include "app/CVELK_Dokument.h"
#include "app/CProjectTree.h"
#include "app/CVELK_DokumentTemplate.h"
#include "folders/COrdner.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "tree/CMySplitterWnd.h"
#include "tree/CTreeFormView.h"
#include "tree/CjbSaveOrdner.h"

#include <QDir>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// The first eight bytes of a saved project. The length is passed explicitly because the bytes
// contain zeros: taken as a C string, the array would end after its first byte.
const QByteArray kFraming("\x01\x00\x00\x00\x04\x00\x00\x00", 8);

// A form whose field reaches the project's name only when the form's values are taken over.
class NameForm : public CTreeFormView
{
public:
    explicit NameForm(QWidget* parent) : CTreeFormView(0, parent) {}
    void StoreToEntry() override
    {
        // An entry of another class or an empty name leaves everything as it was, so the entry is
        // marked changed only when a name was really stored.
        if (auto* project = dynamic_cast<CProjekt*>(GetEntry()); project && !m_Name.IsEmpty()) {
            project->SetBezeichnungText(m_Name);
            SetEntryChanged(1);
        }
    }
    // Plays the text typed into the form. Assigning it alone does not touch the project; that
    // takes a call of StoreToEntry.
    CString m_Name;
};

// Writes that extend a regular file beyond the limit fail with EFBIG, as on a full disk, until the
// scope ends.
class FileSizeLimit
{
public:
    // The limit counts for the whole process, so the scope should enclose only the save under
    // test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process. It is ignored before the limit is set, so a write
        // that is too long returns an error the program can report.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: while the low limit is still in force the signal must stay
        // ignored, or a write in between could end the process.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// Switches the global keep-schema flag for one scope and puts the former value back, also when a
// failed ASSERT leaves the test early.
class KeepSchemaScope
{
public:
    // The old value is read in the initializer list, which runs before the body sets the new one.
    explicit KeepSchemaScope(bool keep) : m_previous(GetKeepSchemaFlag()) { SetKeepSchemaFlag(keep); }
    ~KeepSchemaScope() { SetKeepSchemaFlag(m_previous); }

private:
    bool m_previous;
};

MockOrdner* AddFolderBelowRoot(CVELK_Dokument* document, const CString& directory)
{
    auto* folder = new MockOrdner("Akten", directory);
    document->GetProjekt()->AdoptChild(std::unique_ptr<CTreeEntry>(folder),
                                       document->GetProjekt()->GetChildList("Verzeichnis"),
                                       {.link = ChildLink::Keep});
    folder->AttachDocument(document);
    return folder;
}

// A new fixture is built for each test. Its folder must start empty, because the failed-save test
// lists the files there and expects exactly one.
class CVELK_DokumentTest : public testing::Test
{
protected:
    ProjectWindows windows;
};

} // namespace

// Saves one document twice, reopens the first file and saves it a third time. Equal bytes in all
// three show that neither the path, nor the save count, nor a round trip through reading changes
// the content.
TEST_F(CVELK_DokumentTest, SavedNewProjectIsFramedAndStable)
{
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    ASSERT_NE(document, nullptr);
    const CString first = windows.PathOf("erste.vkp");
    const CString second = windows.PathOf("zweite.vkp");
    ASSERT_TRUE(document->OnSaveDocument(first));
    ASSERT_TRUE(document->OnSaveDocument(second));
    const QByteArray bytes = ReadFileBytes(first);
    EXPECT_EQ(bytes.left(8), kFraming);
    EXPECT_EQ(ReadFileBytes(second), bytes);
    EXPECT_FALSE(document->IsModified());

    // The open document was last saved as "zweite.vkp", so "erste.vkp" has to come back as a
    // document of its own.
    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(first);
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, document);
    const CString third = windows.PathOf("dritte.vkp");
    ASSERT_TRUE(reopened->OnSaveDocument(third));
    EXPECT_EQ(ReadFileBytes(third), bytes);
    EXPECT_EQ(reopened->GetTitle(), CString("dritte.vkp"));
}

// The form's edit is taken over on hint 7, before the file is written.
TEST_F(CVELK_DokumentTest, FormEditNotYetTakenOverReachesTheFile)
{
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    ASSERT_NE(document, nullptr);
    auto* tree = dynamic_cast<CProjectTree*>(document->GetFirstView());
    ASSERT_NE(tree, nullptr);
    NameForm* form = nullptr;
    // The splitter calls the lambda with the parent for the new view. The captured pointer keeps
    // hold of the form, and the check for null below shows that the lambda really ran.
    tree->GetSplitter()->ReplaceSplitterView(0, 1, [&form](QWidget* parent) {
        form = new NameForm(parent);
        return form;
    });
    ASSERT_NE(form, nullptr);
    form->SetEntry(document->GetProjekt());
    // Set after the form has its entry, and StoreToEntry is not called here: the save itself must
    // cause the takeover.
    form->m_Name = "Aus dem Formular";

    const CString path = windows.PathOf("formular.vkp");
    ASSERT_TRUE(document->OnSaveDocument(path));
    // A separate document reads the file, so the name can only come from disk and not from the
    // project still in memory.
    CVELK_Dokument reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.GetProjekt()->GetBezeichnung(), CString("Aus dem Formular"));
}

// Builds a file of schema 2 by hand, opens and saves it with the keep-schema flag set, and expects
// the very same bytes back.
TEST_F(CVELK_DokumentTest, NoUpdateWritesTheRootBackInItsSchema)
{
    CProjekt project;
    project.SetStoreVersion(2);
    CMemFile memory;
    {
        CArchive archive(&memory, CArchive::store);
        // The leading number stands before the project in a document's file, so it is written here
        // by hand ahead of the root.
        archive << 1;
        project.Serialize(archive);
        archive.Close();
    }
    const CString path = windows.PathOf("alt.vkp");
    WriteFileBytes(path, memory.GetData());

    // In force for both the open and the save, since both must leave the schema alone.
    KeepSchemaScope keep(true);
    CVELK_Dokument document;
    ASSERT_TRUE(document.OnOpenDocument(path));
    const CString saved = windows.PathOf("alt-gespeichert.vkp");
    ASSERT_TRUE(document.OnSaveDocument(saved));
    EXPECT_EQ(ReadFileBytes(saved), memory.GetData());
}

// A file of another format is neither opened as an empty project nor touched.
TEST_F(CVELK_DokumentTest, FileOfUnknownFormatIsRefusedAndKeepsItsBytes)
{
    const CString path = windows.PathOf("fremd.vkp");
    // The first byte is 2 where a project file has 1, which is enough to refuse it. The length is
    // explicit because of the zeros.
    const QByteArray foreign("\x02\x00\x00\x00\x04\x00\x00\x00Fremde Daten", 20);
    WriteFileBytes(path, foreign);
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(GetProjectTemplate().OpenDocumentFile(path), nullptr);
    EXPECT_EQ(boxes.Texts(), QStringList{UnknownProjectFormatText});
    EXPECT_TRUE(GetProjectTemplate().GetDocuments().isEmpty());
    EXPECT_EQ(windows.area.subWindowList().size(), 0);
    EXPECT_EQ(ReadFileBytes(path), foreign);
    EXPECT_EQ(GetProjectTemplate().GetRecentFiles().GetCount(), 0);
}

// The file has the right framing but ends there, so it passes as a project and fails only when the
// root is read. That must give one message, not one per layer.
TEST_F(CVELK_DokumentTest, TruncatedFileIsReportedAndNotOpened)
{
    const CString path = windows.PathOf("kurz.vkp");
    WriteFileBytes(path, kFraming);
    ScriptedMessageBoxes boxes;
    CVELK_Dokument document;
    EXPECT_FALSE(document.OnOpenDocument(path));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(ReadFileBytes(path), kFraming);
}

TEST_F(CVELK_DokumentTest, SaveWritesTheInfoFilesOfChangedFolders)
{
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    ASSERT_NE(document, nullptr);
    MockOrdner* folder = AddFolderBelowRoot(document, windows.PathOf("Akten"));
    // The flag is set directly instead of through MarkChanged, which would queue a save job. The
    // single write counted below therefore comes from the project's save.
    folder->m_Modified = 1;
    ASSERT_TRUE(document->OnSaveDocument(windows.PathOf("mit-ordner.vkp")));
    EXPECT_EQ(folder->m_InfWrites, 1);
    EXPECT_TRUE(QFile::exists(folder->InfFilePath().q()));
}

// A failed write keeps the file as it was, is reported, and writes no info file.
TEST_F(CVELK_DokumentTest, FailedSaveKeepsTheOldFileAndWritesNoInfoFiles)
{
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    ASSERT_NE(document, nullptr);
    const CString path = windows.PathOf("bestand.vkp");
    const QByteArray old("alter Inhalt", 12);
    WriteFileBytes(path, old);
    MockOrdner* folder = AddFolderBelowRoot(document, windows.PathOf("Akten"));
    folder->m_Modified = 1;
    document->SetModifiedFlag(TRUE);

    ScriptedMessageBoxes boxes;
    // Starts as TRUE, so the check for FALSE can only pass on the result of the save.
    BOOL saved = TRUE;
    {
        // Four bytes are fewer than the eight of the framing alone, so no project fits. The block
        // ends before the checks, so that nothing else is written under the limit.
        FileSizeLimit limit(4);
        saved = document->OnSaveDocument(path);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(boxes.Count(), 1);
    // The reason line names the cause in the program's words.
    EXPECT_TRUE(boxes.Texts().front().endsWith("\nDie Datei wäre größer, als das System erlaubt."))
        << boxes.Texts().front().toStdString();
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(folder->m_InfWrites, 0);
    EXPECT_FALSE(QFile::exists(folder->InfFilePath().q()));
    EXPECT_TRUE(document->IsModified());
    // The listing also shows that the failed save leaves no temporary file beside the old one.
    EXPECT_EQ(QDir(windows.folder.path()).entryList(QDir::Files), QStringList{"bestand.vkp"});
}

// Info files that cannot be written: one message names them all, and the project is not counted as
// saved until they are written.
TEST_F(CVELK_DokumentTest, InfoFilesNotWrittenLeaveTheProjectModified)
{
    const QString archive = windows.folder.path() + "/Archiv";
    for (const char* name : {"Akten", "Briefe", "Rechnungen"})
        ASSERT_TRUE(QDir().mkpath(archive + "/" + name));
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    ASSERT_NE(document, nullptr);
    auto* directory = new CVerzeichnis;
    directory->Set_Verzeichnis(CString(archive));
    directory->Setsofort_auf_Dokumente_untersuchen(1);
    document->GetProjekt()->AdoptChild(std::unique_ptr<CTreeEntry>(directory),
                                       document->GetProjekt()->GetChildList("Verzeichnis"),
                                       {.link = ChildLink::Keep});
    directory->AttachDocument(document);
    // Fills the "Ordner" list from the three directories made above, which is why they must exist
    // first.
    directory->Rescan();
    CObArray* folders = directory->GetChildList("Ordner");
    ASSERT_EQ(folders->GetSize(), 3);
    // Drops jobs queued so far, so that info files are written by the save and not by a job.
    GetJobList().RemoveAll();

    // A folder where the file should be: the file cannot take its place.
    QStringList blocked;
    // Two of the three folders are blocked, picked by name because the order of the list is not
    // relied on. "Briefe" stays writable and shows that one failure does not keep the others from
    // being written.
    for (int index = 0; index < 3; ++index) {
        auto* folder = static_cast<COrdner*>(folders->GetAt(index));
        folder->SetModifiedFlag(1);
        if (folder->GetPfad() == "Briefe")
            continue;
        const QString inf = folder->GetInfFileName().q();
        // A file of that name has to go first, or the directory could not be created in its place.
        QFile::remove(inf);
        ASSERT_TRUE(QDir().mkpath(inf));
        blocked << inf;
    }
    const CString path = windows.PathOf("archiv.vkp");
    {
        ScriptedMessageBoxes boxes;
        // The result is FALSE although the project file itself gets written, as the checks below
        // the block show.
        EXPECT_FALSE(document->OnSaveDocument(path));
        ASSERT_EQ(boxes.Count(), 1);
        for (const QString& inf : blocked)
            EXPECT_TRUE(boxes.Texts()[0].contains(inf)) << boxes.Texts()[0].toStdString();
        EXPECT_FALSE(boxes.Texts()[0].contains("Briefe")) << boxes.Texts()[0].toStdString();
    }
    EXPECT_TRUE(QFile::exists(path.q()));
    EXPECT_TRUE(QFileInfo(archive + "/Briefe/Ordner.inf").isFile());
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->GetTitle().q().endsWith('*'));

    // With the obstacles gone, the same save must write the two missing files: their folders still
    // count as changed because their first attempt failed.
    for (const QString& inf : blocked)
        ASSERT_TRUE(QDir(inf).removeRecursively());
    ScriptedMessageBoxes boxes;
    EXPECT_TRUE(document->OnSaveDocument(path));
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(document->IsModified());
    for (const QString& inf : blocked)
        EXPECT_TRUE(QFileInfo(inf).isFile());
}

// The first save of a changed new project proposes the plain name, without the mark of a change.
TEST_F(CVELK_DokumentTest, FirstSaveProposesTheUntitledName)
{
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    ASSERT_NE(document, nullptr);
    document->SetModifiedFlag(TRUE);
    document->UpdateTitle();
    ASSERT_TRUE(document->GetTitle().q().endsWith('*'));
    CString proposed;
    // The chooser notes the proposal and returns an empty path, which counts as cancelling, so
    // DoFileSave returns false. The checks before the old chooser is put back must not be ASSERTs,
    // or a failure would leave this lambda installed with dead references.
    const SavePathChooser previous = SetSavePathChooser([&](const CString& suggested) {
        proposed = suggested;
        return CString();
    });
    EXPECT_FALSE(document->DoFileSave());
    SetSavePathChooser(previous);
    EXPECT_EQ(proposed, "unbenannt.vkp");
}

TEST_F(CVELK_DokumentTest, ClosingDropsQueuedJobsUnrun)
{
    CVELK_Dokument* document = GetProjectTemplate().OpenNewDocument();
    ASSERT_NE(document, nullptr);
    // The directory is created so that the info file's absence at the end is due to the dropped
    // job and not to a missing place for it.
    QDir().mkpath(windows.PathOf("Akten").q());
    MockOrdner* folder = AddFolderBelowRoot(document, windows.PathOf("Akten"));
    // Queues a job whose key is "SAVE " followed by the path of the info file.
    folder->MarkChanged();
    ASSERT_TRUE(GetJobList().HasJob("SAVE " + folder->InfFilePath()));
    // From here on document and folder are no longer touched; the path checked below is built anew
    // from the fixture.
    ASSERT_TRUE(GetProjectTemplate().CloseDocument(document, false));
    EXPECT_EQ(GetJobList().GetCount(), 0);
    EXPECT_FALSE(QFile::exists(windows.PathOf("Akten/Ordner.inf").q()));
    EXPECT_TRUE(GetProjectTemplate().GetDocuments().isEmpty());
}

TEST_F(CVELK_DokumentTest, RootOfAnotherClassLeavesNoRoot)
{
    CVELK_Dokument document;
    // The document keeps no entry of another class, so the entry stays the caller's.
    MockOrdner folder("kein Projekt");
    document.ReplaceRootEntry(&folder);
    EXPECT_EQ(document.GetRootEntry(), nullptr);
    // After the refusal a project is still accepted. It is created with new because the document
    // takes ownership of a root it keeps.
    document.ReplaceRootEntry(new CProjekt);
    EXPECT_NE(document.GetRootEntry(), nullptr);
}

TEST_F(CVELK_DokumentTest, CloneCarriesTheRootsOwnFields)
{
    CVELK_Dokument document;
    document.GetProjekt()->SetBezeichnungText("Original");
    // The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<CVELK_Dokument> copy(document.CloneDocument());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetProjekt()->GetBezeichnung(), CString("Original"));
}
