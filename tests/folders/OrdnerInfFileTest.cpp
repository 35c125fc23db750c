/*
 * Checks how a folder keeps its data in the file Ordner.inf of its directory: when the file is
 * read or skipped, how changes lead to a delayed write, and what is left after damaged files,
 * failed writes or a killed writer. Each folder remembers the time of the file it last read or
 * wrote, and a load compares that stamp with the file on disk. Most tests save with one folder
 * object and load the same directory with a second one, so the values must have passed through the
 * file. Delayed writes wait in a global job list, which the tests run by hand and the fixture
 * clears before and after each test.
 */
#include "documents/CDokumentendatei.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "platform/CArchive.h"
#include "platform/TickCount.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFolderHost.h"
#include "tree/CJobList.h"
#include "tree/CjbSaveOrdner.h"
#include "tree/CvgJob.h"
#include "ui/CFehlerFenster.h"
#include "ui/CFehlerFenster_Dialog.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a caller who needs
// content has to check for it.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failing ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList SaveJobNames()
{
    QStringList names;
    for (int index = 0; index < GetJobList().GetCount(); ++index) {
        // Jobs of other kinds may share the list. They fail the cast and are skipped.
        if (auto* job = dynamic_cast<CjbSaveOrdner*>(GetJobList().GetAt(index)))
            names << job->GetJobName().q();
    }
    return names;
}

// Makes every queued job due now and runs the list until no job is left to run.
int RunDueJobs()
{
    int ran = 0;
    // The due times are moved up instead of waiting for the delay to pass.
    for (int index = 0; index < GetJobList().GetCount(); ++index)
        GetJobList().GetAt(index)->SetDueTime(GetTickCount64());
    while (GetJobList().RunStep())
        ++ran;
    return ran;
}

// A project with a top-level folder "Archiv" bound to a temporary directory.
class OrdnerInfFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Jobs left over from another test could refer to folders that no longer exist.
        GetJobList().RemoveAll();
        ASSERT_TRUE(m_directory.isValid());
        m_top = m_document.m_Root->AddFolder(new COrdner);
        m_top->SetVerzeichnis(m_directory.path());
        m_top->SetPfad("Archiv");
        // The answerer stands in for the error window: it keeps the text for the checks and
        // answers at once, so no test waits for a user.
        m_previousAnswerer = SetErrorWindowAnswerer([this](CFehlerFenster& record) {
            m_errorTexts << record.GetDescription().q() + record.GetCaption().q();
            return true;
        });
    }

    void TearDown() override
    {
        // The installed function captures the fixture and must not outlive it.
        SetErrorWindowAnswerer(m_previousAnswerer);
        GetJobList().RemoveAll();
    }

    QString Path(const QString& relative) const { return m_directory.path() + "/" + relative; }

    // Creating a directory that exists already does no harm, so calling this twice with one name
    // gives two folder objects for the same directory, one to write and one to read. Passing false
    // leaves the directory missing.
    COrdner* Subfolder(const QString& name, bool create = true)
    {
        if (create)
            QDir(m_directory.path()).mkpath(name);
        return AddSubfolder(m_top, name);
    }

    QTemporaryDir m_directory;
    // Declared after the directory and therefore destroyed before it, so the folders are gone
    // before their files are removed.
    FolderTestDocument m_document;
    COrdner* m_top = nullptr;
    QStringList m_errorTexts;
    ErrorWindowAnswerer m_previousAnswerer;
};

TEST_F(OrdnerInfFileTest, AWrittenFolderIsReadBackByAnotherAndNotReadAgainWhileUnchanged)
{
    COrdner* writer = Subfolder("Rechnungen");
    writer->SetBezeichner("Rechnungen 2024");
    writer->SetNachste_ID(17);
    auto* binder = new CMappe;
    binder->SetBezeichnungText("Steuer");
    writer->AppendBinder(binder);
    auto* document = new CDokumentendatei;
    document->SetDateiname("Bild0001.tif");
    document->SetDatum(COleDateTime(2024, 3, 1, 0, 0, 0));
    document->SetDatumsangabe(1);
    writer->AppendDocument(document);
    writer->SetModifiedFlag(1);
    writer->SaveInfFile();
    EXPECT_EQ(writer->GetModifiedFlag(), 0);
    EXPECT_TRUE(QFile::exists(Path("Rechnungen/Ordner.inf")));
    EXPECT_EQ(writer->GetInfoReadTimeStamp().GetStatus(), COleDateTime::valid);
    // The save has also stored the file's time, so the writer has nothing new to read.
    EXPECT_FALSE(LoadInfData(writer, CDirectory("Rechnungen")));

    int calendarDates = 0;
    TestFolderHost folderHost;
    // The calendar is reported as shown, so loading the one document that has both a date and
    // Datumsangabe 1 should add exactly one entry.
    folderHost.isCalendarShown = [] { return true; };
    folderHost.addCalendarEntry = [&](const COleDateTime&, const CString&, const CString&, CTreeEntry*, int) {
        ++calendarDates;
    };
    COrdner* reader = Subfolder("Rechnungen");
    reader->ReloadInfFile(CDirectory("Rechnungen"));
    // The callbacks are taken out again so that nothing after the reload can change the count.
    folderHost.isCalendarShown = nullptr;
    folderHost.addCalendarEntry = nullptr;
    EXPECT_EQ(reader->GetBezeichner(), "Rechnungen 2024");
    EXPECT_EQ(reader->GetNachste_ID(), 17);
    EXPECT_EQ(reader->GetPfad(), "Rechnungen");
    ASSERT_EQ(reader->GetBinders()->GetSize(), 1);
    ASSERT_EQ(reader->GetDocuments()->GetSize(), 1);
    EXPECT_EQ(FindTreeDocument(static_cast<CTreeEntry*>(reader->GetDocuments()->GetAt(0))), &m_document);
    // The cache is keyed by the file name in capitals: "Bild0001.tif" is found as "BILD0001.TIF".
    EXPECT_TRUE(reader->GetDocumentCache().contains("BILD0001.TIF"));
    EXPECT_EQ(calendarDates, 1);
    EXPECT_FALSE(LoadInfData(reader, CDirectory("Rechnungen")));
}

TEST_F(OrdnerInfFileTest, TheFileIsReadAgainOnlyWhenItsTimeMovedByHalfASecondOrMore)
{
    COrdner* folder = Subfolder("Akten");
    folder->SaveInfFile();
    const CFilename fileName = folder->GetInfFileName();
    const COleDateTime written = fileName.GetFileTime();
    ASSERT_EQ(written.GetStatus(), COleDateTime::valid);
    // The time value counts in days, so a second is one part in 86400.
    const double second = 1.0 / 86400.0;
    // The codes as these tests show them: 0 for an unusable name, 1 for a missing file, 2 for an
    // unchanged one and 3 for one to be read. A difference of 0.4 seconds still gives 2, while 0.5
    // gives 3, in either direction.
    const struct
    {
        double offset;
        int code;
    } cases[] = {{0.0, 2}, {0.4, 2}, {-0.4, 2}, {0.5, 3}, {-0.5, 3}, {1.0, 3}, {-3.0, 3}};
    for (const auto& c : cases) {
        folder->SetInfoReadTimeStamp(COleDateTime(static_cast<double>(written) + c.offset * second));
        CFilename name;
        COleDateTime time;
        EXPECT_EQ(folder->CompareInfTimeStamp(name, time), c.code) << c.offset;
        EXPECT_EQ(name, fileName);
    }

    // The file's time is taken in whole seconds: moved by less than a second within it, it is unchanged.
    folder->SetInfoReadTimeStamp(written);
    QFile file(fileName.q());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime base = written.ToQDateTime();
    ASSERT_TRUE(file.setFileTime(base.addMSecs(400), QFileDevice::FileModificationTime));
    CFilename name;
    COleDateTime time;
    EXPECT_EQ(folder->CompareInfTimeStamp(name, time), 2);
    ASSERT_TRUE(file.setFileTime(base.addSecs(1), QFileDevice::FileModificationTime));
    EXPECT_EQ(folder->CompareInfTimeStamp(name, time), 3);
    // An older time counts as a change just like a newer one, so a file replaced by an earlier
    // copy is read again.
    ASSERT_TRUE(file.setFileTime(base.addSecs(-1), QFileDevice::FileModificationTime));
    EXPECT_EQ(folder->CompareInfTimeStamp(name, time), 3);
    file.close();

    // A folder that never read or wrote the file reads it on every load until one succeeds.
    COrdner* fresh = Subfolder("Akten");
    EXPECT_EQ(fresh->GetInfoReadTimeStamp().GetStatus(), COleDateTime::invalid);
    // Asked twice, the answer stays 3: comparing does not store the stamp, and only the successful
    // load below turns it into 2.
    EXPECT_EQ(fresh->CompareInfTimeStamp(name, time), 3);
    EXPECT_EQ(fresh->CompareInfTimeStamp(name, time), 3);
    EXPECT_TRUE(LoadInfData(fresh, CDirectory("Akten")));
    EXPECT_EQ(fresh->CompareInfTimeStamp(name, time), 2);

    EXPECT_FALSE(InfTimesEqual(COleDateTime(), written));
    COleDateTime invalid = written;
    // The value is still equal to the other one, so it is the status alone that makes the
    // comparison fail.
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(InfTimesEqual(written, invalid));
}

TEST_F(OrdnerInfFileTest, MissingFileAndUnusableNamesLoadNothing)
{
    COrdner* folder = Subfolder("Leer");
    folder->SetMemo("bleibt");
    CFilename name;
    COleDateTime time;
    EXPECT_EQ(folder->CompareInfTimeStamp(name, time), 1);
    EXPECT_FALSE(LoadInfData(folder, CDirectory("Leer")));
    // With no file to read, the load leaves the folder's present values untouched.
    EXPECT_EQ(folder->GetMemo(), "bleibt");

    // A line break makes the name unusable before any file is looked for. The directory is not
    // created for this case.
    COrdner* broken = Subfolder(QString("Zeile") + QChar('\n'), false);
    EXPECT_EQ(broken->CompareInfTimeStamp(name, time), 0);
    EXPECT_FALSE(IsUsableInfFileName(CString()));
    // Linux can create the name, whatever Windows would say of it.
    EXPECT_TRUE(IsUsableInfFileName(Path("a:b?c/Ordner.inf")));
}

TEST_F(OrdnerInfFileTest, DamagedFilesAreReadOrRefusedAndARefusedReadFreesAllItMade)
{
    // Run under the address sanitizer, a refused read also shows that nothing it made is left.
    struct Case
    {
        const char* fixture;
        bool read;
    };
    const Case cases[] = {
        // A document inside two object arrays nested in a list, and the file ending early after it.
        {"ordner-inf-document-in-nested-arrays-of-a-list.inf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        COrdner* folder = Subfolder("Akten");
        WriteBytes(Path("Akten/Ordner.inf"), ReadBytes(TestEnvironment::DataFolder() + "/" + c.fixture));
        EXPECT_EQ(folder->ReadInfFile(CFilename(Path("Akten/Ordner.inf")), FindTreeDocument(folder)), c.read);
    }
}

TEST_F(OrdnerInfFileTest, ABurstOfChangesWritesTheFileOnceAfterTheLastChange)
{
    COrdner* folder = Subfolder("Post");
    COrdner* other = Subfolder("Sonstiges");
    // This folder is marked as changed without notifying anyone, so it gets no job of its own.
    other->SetModifiedFlag(1);
    for (int change = 0; change < 10; ++change)
        folder->NotifyObservers(nullptr);
    EXPECT_EQ(folder->GetModifiedFlag(), 1);
    const QString name = "SAVE " + folder->GetInfFileName().q();
    // Ten notifications leave a single job, named after the file it will write. The other folder
    // does not appear in the list.
    EXPECT_EQ(SaveJobNames(), QStringList({name}));
    auto* job = static_cast<CvgJob*>(GetJobList().GetAt(0));
    // At least a second has to remain after the last of the changes, and until then nothing is on
    // disk.
    EXPECT_GE(job->GetDueTime(), GetTickCount64() + 1000);
    EXPECT_FALSE(QFile::exists(Path("Post/Ordner.inf")));

    EXPECT_EQ(RunDueJobs(), 1);
    EXPECT_TRUE(QFile::exists(Path("Post/Ordner.inf")));
    EXPECT_EQ(folder->GetModifiedFlag(), 0);
    // The job's visit over the project writes the other changed folders too.
    EXPECT_TRUE(QFile::exists(Path("Sonstiges/Ordner.inf")));
    EXPECT_EQ(other->GetModifiedFlag(), 0);
    EXPECT_TRUE(SaveJobNames().isEmpty());
}

TEST_F(OrdnerInfFileTest, NoJobIsQueuedWhileTheDirectoryIsMissing)
{
    COrdner* folder = Subfolder("Neu", false);
    folder->NotifyObservers(nullptr);
    // The change is not lost: the flag stays set, so a later save still knows there is something
    // to write.
    EXPECT_EQ(folder->GetModifiedFlag(), 1);
    EXPECT_TRUE(SaveJobNames().isEmpty());
}

TEST_F(OrdnerInfFileTest, ABlankPfadWritesNothingAndKeepsTheFlag)
{
    COrdner* folder = Subfolder("   ", false);
    folder->SetModifiedFlag(1);
    EXPECT_FALSE(folder->HasUsablePfad());
    folder->SaveInfFile();
    EXPECT_EQ(folder->GetModifiedFlag(), 1);
    EXPECT_FALSE(QFile::exists(Path("   /Ordner.inf")));
    // Being skipped for a blank path is no failure in the user's eyes, so no message appears,
    // unlike for a write that was tried.
    EXPECT_TRUE(m_errorTexts.isEmpty());
}

TEST_F(OrdnerInfFileTest, AMissingDirectoryIsCreatedWithItsParents)
{
    COrdner* outer = Subfolder("Jahr", false);
    COrdner* inner = AddSubfolder(outer, "Monat");
    // Only the inner folder is saved, and neither level exists yet, so its save has to create
    // both.
    inner->SaveInfFile();
    EXPECT_TRUE(QFile::exists(Path("Jahr/Monat/Ordner.inf")));
}

TEST_F(OrdnerInfFileTest, AFailedWriteKeepsTheFolderModifiedAndTellsTheUserOnce)
{
    COrdner* folder = Subfolder("Gesperrt");
    // A directory in the place of the file blocks the write. Unlike missing permissions, this also
    // works when the tests run as root.
    ASSERT_TRUE(QDir(Path("Gesperrt")).mkdir("Ordner.inf"));
    folder->SetModifiedFlag(1);
    folder->SaveInfFile();
    EXPECT_EQ(folder->GetModifiedFlag(), 1);
    folder->SaveInfFile();
    EXPECT_EQ(folder->GetModifiedFlag(), 1);
    // Two saves have failed by now, but the user was told once.
    ASSERT_EQ(m_errorTexts.size(), 1);
    EXPECT_EQ(m_errorTexts.first(),
              "Die Datei '" + Path("Gesperrt/Ordner.inf") + "' konnte nicht geschrieben werden.");
    // A failed write must not store a time, or a later load could take the file as known.
    EXPECT_EQ(folder->GetInfoReadTimeStamp().GetStatus(), COleDateTime::invalid);

    // With the obstacle gone, the same folder object writes normally again; the earlier failures
    // do not lock it.
    ASSERT_TRUE(QDir(Path("Gesperrt")).rmdir("Ordner.inf"));
    folder->SaveInfFile();
    EXPECT_EQ(folder->GetModifiedFlag(), 0);
    EXPECT_TRUE(QFileInfo(Path("Gesperrt/Ordner.inf")).isFile());

    // A directory that cannot be made (a file stands in its way) fails the same way.
    WriteBytes(Path("Datei"), "x");
    COrdner* blocked = Subfolder("Datei", false);
    COrdner* below = AddSubfolder(blocked, "Unter");
    below->SetModifiedFlag(1);
    below->SaveInfFile();
    EXPECT_EQ(below->GetModifiedFlag(), 1);
    // Another folder's failure gets its own message, so the count goes from 1 to 2.
    EXPECT_EQ(m_errorTexts.size(), 2);
}

TEST_F(OrdnerInfFileTest, ADamagedFileIsKeptAsBakBeforeTheNextWrite)
{
    for (const QByteArray& damaged : {QByteArray::fromHex("11000000ff"), QByteArray::fromHex("63000000")}) {
        SCOPED_TRACE(damaged.toHex().toStdString());
        // This also removes the backup of the round before, so the one checked below must be new.
        QDir(Path("Kaputt")).removeRecursively();
        QDir(m_directory.path()).mkdir("Kaputt");
        WriteBytes(Path("Kaputt/Ordner.inf"), damaged);
        COrdner* folder = Subfolder("Kaputt");
        EXPECT_FALSE(LoadInfData(folder, CDirectory("Kaputt")));
        // The load stays open: the next one tries again.
        CFilename name;
        COleDateTime time;
        EXPECT_EQ(folder->CompareInfTimeStamp(name, time), 3);
        folder->SetMemo("neu");
        folder->SaveInfFile();
        // The backup has to match the damaged bytes exactly, while the file itself now holds
        // readable data, as the next load shows.
        EXPECT_EQ(ReadBytes(Path("Kaputt/Ordner.inf.bak")), damaged);
        COrdner* reader = Subfolder("Kaputt");
        EXPECT_TRUE(LoadInfData(reader, CDirectory("Kaputt")));
        EXPECT_EQ(reader->GetMemo(), "neu");
    }
}

TEST_F(OrdnerInfFileTest, ADifferentDirectoryNameBecomesTheDisplayNameAndIsWrittenAgain)
{
    QDir(m_directory.path()).mkdir("Alte_Rechnungen");
    auto* writer = m_document.m_Root->AddFolder(new COrdner);
    writer->SetVerzeichnis(Path("Alte_Rechnungen"));
    writer->SetPfad("Alte_Rechnungen");
    writer->SetBezeichner("Aus der Datei");
    writer->SaveInfFile();

    auto* sameButCase = m_document.m_Root->AddFolder(new COrdner);
    sameButCase->SetVerzeichnis(Path("Alte_Rechnungen"));
    // The given name differs from the stored one in letter case alone, which counts as the same
    // directory. The display name from the file stays, but Pfad takes the spelling that was passed
    // in.
    EXPECT_TRUE(LoadInfData(sameButCase, CDirectory("ALTE_RECHNUNGEN")));
    EXPECT_EQ(sameButCase->GetBezeichner(), "Aus der Datei");
    EXPECT_EQ(sameButCase->GetPfad(), "ALTE_RECHNUNGEN");

    auto* typed = m_document.m_Root->AddFolder(new COrdner);
    typed->SetVerzeichnis(Path("Alte_Rechnungen"));
    // This name really differs, so the stored display name "Aus der Datei" gives way to the
    // directory name "Alte_Rechnungen", with the underscore turned into a space.
    EXPECT_TRUE(LoadInfData(typed, CDirectory("Rechnungen alt")));
    EXPECT_EQ(typed->GetPfad(), "Rechnungen alt");
    EXPECT_EQ(typed->GetBezeichner(), "Alte Rechnungen");
    auto* reader = m_document.m_Root->AddFolder(new COrdner);
    reader->SetVerzeichnis(Path("Alte_Rechnungen"));
    EXPECT_TRUE(LoadInfData(reader, CDirectory("Alte_Rechnungen")));
    // This reader passed the matching name and still finds the new display name, so the load
    // before it must have written the file again.
    EXPECT_EQ(reader->GetBezeichner(), "Alte Rechnungen");
}

} // namespace

// Its record hangs in the middle of the write until the process is killed.
class HangingMappe : public CMappe
{
    DECLARE_SERIAL(HangingMappe)
public:
    void Serialize(CArchive& archive) override
    {
        CMappe::Serialize(archive);
        // It hangs while writing, and only once a pipe end has been set. With the initial -1 it
        // behaves like a plain CMappe.
        if (archive.IsStoring() && s_signal >= 0) {
            // Flushing pushes out what the archive has buffered, so the write is truly under way
            // when the other process gets the signal byte.
            archive.Flush();
            const char ready = 'x';
            [[maybe_unused]] const ssize_t written = write(s_signal, &ready, 1);
            // A handled signal makes pause return, so the loop is needed to keep the process here
            // until it is killed.
            for (;;)
                pause();
        }
    }

    // Static because Serialize takes nothing but the archive. The child process sets it to the
    // writing end of its pipe.
    static int s_signal;
};

IMPLEMENT_SERIAL(HangingMappe, CMappe, 1)
int HangingMappe::s_signal = -1;

CArchive& ReadHangingMappe(CArchive& archive, HangingMappe*& binder)
{
    return archive >> binder;
}

namespace {

TEST_F(OrdnerInfFileTest, AWriterKilledMidWriteLeavesTheOldFileReadable)
{
    COrdner* folder = Subfolder("Sicher");
    folder->SetMemo("alt");
    folder->SaveInfFile();
    const QByteArray old = ReadBytes(Path("Sicher/Ordner.inf"));
    // An empty result would make the comparison at the end meaningless, since an unreadable file
    // also gives empty bytes.
    ASSERT_FALSE(old.isEmpty());

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    // The child works on its own copy of memory, so the changed memo, the added binder and the
    // pipe end set below do not reach the parent's folder.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        HangingMappe::s_signal = pipeEnds[1];
        folder->SetMemo(CString(QString(5000, 'n')));
        folder->AppendBinder(new HangingMappe);
        WriteInfData(folder, folder->GetInfFileName());
        // Reached only if the write did not hang. It skips the destructors of the copied test,
        // which would otherwise remove the temporary directory the parent still uses.
        _exit(0);
    }
    // With its own writing end closed, the parent's read returns 0 if the child dies early. Left
    // open, it would wait forever.
    close(pipeEnds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1);
    close(pipeEnds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Ending by signal proves the child was still inside the write and did not finish it and exit.
    EXPECT_TRUE(WIFSIGNALED(status));

    // The old bytes are all there, so the new data cannot have been written straight over the
    // file.
    EXPECT_EQ(ReadBytes(Path("Sicher/Ordner.inf")), old);
    COrdner* reader = Subfolder("Sicher");
    EXPECT_TRUE(LoadInfData(reader, CDirectory("Sicher")));
    EXPECT_EQ(reader->GetMemo(), "alt");
}

TEST_F(OrdnerInfFileTest, DeletingAFolderRemovesOnlyItsOwnJobsAndThoseBelowIt)
{
    COrdner* kept = Subfolder("Bleibt");
    COrdner* gone = Subfolder("Geht");
    // Subfolder makes directories just below the top one, so this one is made by hand. Without it
    // the inner folder would queue no job.
    QDir(Path("Geht")).mkdir("Innen");
    COrdner* inner = AddSubfolder(gone, "Innen");
    for (COrdner* folder : {kept, gone, inner})
        folder->NotifyObservers(nullptr);
    ASSERT_EQ(SaveJobNames().size(), 3);
    // After this call both gone and inner are deleted, and neither pointer may be used again.
    EXPECT_EQ(gone->RemoveAndDelete(), 1);
    EXPECT_EQ(SaveJobNames(), QStringList({"SAVE " + kept->GetInfFileName().q()}));

    COrdner* dropped = Subfolder("Einzeln");
    dropped->NotifyObservers(nullptr);
    ASSERT_EQ(SaveJobNames().size(), 2);
    // The folder was appended last, so the last index is its own. It has to leave the list before
    // the delete, or the parent would keep a pointer to freed memory.
    m_top->GetSubfolders()->RemoveAt(m_top->GetSubfolders()->GetSize() - 1);
    delete dropped;
    // A plain delete, without RemoveAndDelete, also takes the folder's job along, leaving the one
    // of the kept folder.
    EXPECT_EQ(SaveJobNames().size(), 1);
}

TEST_F(OrdnerInfFileTest, ATimeThatCannotBeReadLeavesTheStampInvalid)
{
    COrdner* folder = Subfolder("Zeit");
    // The stamp starts out valid, so the invalid status found afterwards was set by the failed
    // attempt.
    folder->SetInfoReadTimeStamp(COleDateTime(2024, 5, 6, 7, 8, 9));
    folder->StoreInfTimeStamp(CFilename(Path("Zeit/gibt-es-nicht.inf")));
    EXPECT_EQ(folder->GetInfoReadTimeStamp().GetStatus(), COleDateTime::invalid);
}

} // namespace

// The file at exactly its name is read on one opening; one whose name differs in letter case is found as
// the file functions find every path, and a folder of that name is no info file.
TEST_F(OrdnerInfFileTest, AnInfoFileNamedInOtherLetterCaseIsReadAndAFolderOfThatNameIsNot)
{
    COrdner* writer = Subfolder("Briefe");
    writer->SetNachste_ID(5);
    writer->SaveInfFile();
    ASSERT_TRUE(QFile::rename(Path("Briefe/Ordner.inf"), Path("Briefe/ORDNER.INF")));
    COrdner* reader = Subfolder("Briefe");
    EXPECT_TRUE(LoadInfData(reader, CDirectory("Briefe")));
    EXPECT_EQ(reader->GetNachste_ID(), 5);
    // The stamp was taken from the renamed file as well, so a second load sees it as unchanged.
    EXPECT_FALSE(LoadInfData(reader, CDirectory("Briefe")));

    // The last part of this path is a directory named like the info file. The load refuses it, and
    // the number stays at the 0 of a new folder.
    ASSERT_TRUE(QDir(m_directory.path()).mkpath("Leer/Ordner.inf"));
    COrdner* empty = Subfolder("Leer");
    EXPECT_FALSE(LoadInfData(empty, CDirectory("Leer")));
    EXPECT_EQ(empty->GetNachste_ID(), 0);
}
