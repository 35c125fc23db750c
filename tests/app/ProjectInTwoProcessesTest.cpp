// One project opened by two program processes: this test program and a fork of it, each with its own
// project document on the same files.

#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/ProjectLock.h"
#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ForkedChild.h"
#include "tests/app/ProjectWindows.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

CVerzeichnis* DirectoryOf(CVELK_Dokument* document)
{
    CObArray* directories = document->GetProjekt()->GetChildList("Verzeichnis");
    return directories->GetSize() == 1 ? static_cast<CVerzeichnis*>(directories->GetAt(0)) : nullptr;
}

COrdner* FolderOf(CVELK_Dokument* document)
{
    CObArray* directories = document->GetProjekt()->GetChildList("Verzeichnis");
    if (directories->GetSize() != 1)
        return nullptr;
    CObArray* folders = static_cast<CVerzeichnis*>(directories->GetAt(0))->GetChildList("Ordner");
    return folders->GetSize() == 1 ? static_cast<COrdner*>(folders->GetAt(0)) : nullptr;
}

// A project with the directory "Archiv" and its folder "Akten", whose memo is the comment a user
// writes; saved, and closed again.
CString SaveNewProject(ProjectWindows& windows)
{
    const ArchiveProject project = windows.OpenArchiveProject(1);
    if (!project.folder)
        return CString();
    project.directory->Setsofort_auf_Dokumente_untersuchen(1);
    project.directory->SetBezeichnungText("Anfang");
    project.folder->SetMemo("Anfang");
    project.folder->SetModifiedFlag(1);
    const CString path = windows.PathOf("gemeinsam.vkp");
    if (!project.document->OnSaveDocument(path))
        return CString();
    windows.CloseAll();
    return path;
}

// The comment (in the info file) and the directory's name (in the project file) both come from the
// program that saved.
bool ChangeAs(CVELK_Dokument* document, const QString& program)
{
    COrdner* folder = FolderOf(document);
    if (!folder)
        return false;
    folder->SetMemo(CString("Kommentar von " + program));
    folder->SetModifiedFlag(1);
    DirectoryOf(document)->SetBezeichnungText(CString("Projekt von " + program));
    document->SetModifiedFlag(TRUE);
    return true;
}

// What another program that opens the project now sees: the directory's name and the folder's comment.
QString StateSeenByAnotherProgram(const CString& path)
{
    ForkedChild reader([&](ForkedChild& self) {
        ScriptedMessageBoxes boxes{IDYES};
        auto* document = new CVELK_Dokument;
        if (!document->OnOpenDocument(path))
            return 1;
        COrdner* folder = FolderOf(document);
        self.Report(DirectoryOf(document)->GetBezeichnungText().q() + " / " +
                    (folder ? folder->GetMemo().q() : QString("kein Ordner")));
        return 0;
    });
    if (reader.Wait() != 0)
        return "nicht geöffnet";
    const QStringList reports = reader.Reports();
    return reports.value(0);
}

} // namespace

// Both save orders: the program that saves second is asked before it overwrites what the first saved;
// "Nein" keeps the first one's state, "Ja" overwrites it. The other program's open of the project names
// this one as the holder of its lock.
TEST(ProjectInTwoProcessesTest, SecondSaveAsksBeforeItOverwritesTheFirst)
{
    for (const bool thisSavesFirst : {true, false}) {
        SCOPED_TRACE(thisSavesFirst ? "dieses Programm speichert zuerst" : "das andere speichert zuerst");
        ProjectWindows windows;
        const CString path = SaveNewProject(windows);
        ASSERT_FALSE(path.IsEmpty());
        CVELK_Dokument* mine = GetProjectTemplate().OpenDocumentFile(path);
        ASSERT_NE(mine, nullptr);

        ForkedChild other([&](ForkedChild& self) {
            ScriptedMessageBoxes boxes{IDYES, IDNO};
            auto* document = new CVELK_Dokument;
            if (!document->OnOpenDocument(path)) {
                self.Report("nicht geöffnet");
                return 1;
            }
            for (const QString& text : boxes.Texts())
                self.Report("Öffnen: " + text);
            boxes.Clear();
            self.SendToParent('o');
            char go = 0;
            if (!self.ReceiveFromParent(go) || !ChangeAs(document, "B"))
                return 2;
            self.Report(document->OnSaveDocument(path) ? "gespeichert" : "nicht gespeichert");
            for (const QString& text : boxes.Texts())
                self.Report("Speichern: " + text);
            return 0;
        });
        char opened = 0;
        ASSERT_TRUE(other.Receive(opened));
        ASSERT_TRUE(ChangeAs(mine, "A"));
        const QString folderFile = windows.folder.filePath("Archiv/Akten/Ordner.inf");
        QStringList reports;

        if (thisSavesFirst) {
            ScriptedMessageBoxes boxes;
            EXPECT_TRUE(mine->OnSaveDocument(path));
            EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join('\n').toStdString();
            other.Send('g');
            EXPECT_EQ(other.Wait(), 0);
            reports = other.Reports();
            ASSERT_EQ(reports.size(), 3) << reports.join('\n').toStdString();
            EXPECT_EQ(reports[1], "nicht gespeichert");
            EXPECT_TRUE(reports[2].contains(path.q()) && reports[2].contains(folderFile) &&
                        reports[2].contains("Trotzdem speichern?"))
                << reports[2].toStdString();
            EXPECT_EQ(StateSeenByAnotherProgram(path), "Projekt von A / Kommentar von A");
        } else {
            other.Send('g');
            EXPECT_EQ(other.Wait(), 0);
            reports = other.Reports();
            ASSERT_EQ(reports.size(), 2) << reports.join('\n').toStdString();
            EXPECT_EQ(reports[1], "gespeichert");
            {
                ScriptedMessageBoxes boxes{IDNO};
                EXPECT_FALSE(mine->OnSaveDocument(path));
                ASSERT_EQ(boxes.Count(), 1);
                EXPECT_TRUE(boxes.Texts()[0].contains(path.q()) && boxes.Texts()[0].contains(folderFile))
                    << boxes.Texts()[0].toStdString();
                EXPECT_TRUE(mine->IsModified());
            }
            // The other program's state stays until this one is told to overwrite it.
            EXPECT_EQ(StateSeenByAnotherProgram(path), "Projekt von B / Kommentar von B");
            ScriptedMessageBoxes boxes;
            boxes.Clear();
            boxes.Answer(IDYES);
            EXPECT_TRUE(mine->OnSaveDocument(path));
            EXPECT_EQ(boxes.Count(), 1);
            EXPECT_EQ(StateSeenByAnotherProgram(path), "Projekt von A / Kommentar von A");
        }
        EXPECT_TRUE(reports[0].startsWith("Öffnen: ") && reports[0].contains(QSysInfo::machineHostName()) &&
                    reports[0].contains("Prozess " + QString::number(::getpid())) &&
                    reports[0].contains("Trotzdem öffnen?"))
            << reports[0].toStdString();
    }
}

// A program that holds the project and still runs is named when the project is opened, and the open can
// be cancelled; the lock of a program that was killed is taken over without a question.
TEST(ProjectInTwoProcessesTest, LockOfARunningProgramAsksAndOneOfAKilledProgramIsTakenOver)
{
    ProjectWindows windows;
    const CString path = SaveNewProject(windows);
    ASSERT_FALSE(path.IsEmpty());
    const QString lockFile = ProjectLockPath(path.q());
    EXPECT_FALSE(QFile::exists(lockFile));

    ForkedChild holder([&](ForkedChild& self) {
        auto* document = new CVELK_Dokument;
        if (!document->OnOpenDocument(path))
            return 1;
        self.SendToParent('o');
        char end = 0;
        self.ReceiveFromParent(end);
        return 0;
    });
    char opened = 0;
    ASSERT_TRUE(holder.Receive(opened));
    {
        ScriptedMessageBoxes boxes{IDNO};
        EXPECT_EQ(GetProjectTemplate().OpenDocumentFile(path), nullptr);
        ASSERT_EQ(boxes.Count(), 1);
        const QString text = boxes.Texts()[0];
        EXPECT_TRUE(text.contains(QSysInfo::machineHostName()) &&
                    text.contains("Prozess " + QString::number(holder.Pid())))
            << text.toStdString();
        EXPECT_EQ(boxes.Shown()[0].type & MB_TYPEMASK, UINT(MB_YESNO));
    }
    {
        // Opened anyway, the project leaves the other program's lock as it is.
        ScriptedMessageBoxes boxes{IDYES};
        CVELK_Dokument* document = GetProjectTemplate().OpenDocumentFile(path);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(boxes.Count(), 1);
        windows.CloseAll();
        EXPECT_TRUE(OtherProjectLockHolder(path.q()).has_value());
    }

    holder.Kill();
    EXPECT_EQ(holder.Wait(), 128 + SIGKILL);
    ASSERT_TRUE(QFile::exists(lockFile));
    ScriptedMessageBoxes boxes;
    CVELK_Dokument* document = GetProjectTemplate().OpenDocumentFile(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join('\n').toStdString();
    QFile lock(lockFile);
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lock.readAll().contains("Prozess=" + QByteArray::number(::getpid()) + "\n"));
    lock.close();
    // Closed, the project leaves no lock behind.
    windows.CloseAll();
    EXPECT_FALSE(QFile::exists(lockFile));
}

// The other program's deferred write of a folder's info file: this program's own deferred write leaves
// that file alone, and its save asks about that file only.
TEST(ProjectInTwoProcessesTest, InfoFileWrittenByTheOtherProgramIsNotOverwrittenUnasked)
{
    ProjectWindows windows;
    const CString path = SaveNewProject(windows);
    ASSERT_FALSE(path.IsEmpty());
    CVELK_Dokument* mine = GetProjectTemplate().OpenDocumentFile(path);
    ASSERT_NE(mine, nullptr);
    ForkedChild other([&](ForkedChild& self) {
        ScriptedMessageBoxes boxes{IDYES};
        auto* document = new CVELK_Dokument;
        if (!document->OnOpenDocument(path) || !ChangeAs(document, "B"))
            return 1;
        COrdner* folder = FolderOf(document);
        if (!folder->SaveInfFile(false))
            return 2;
        self.Report(folder->GetModifiedFlag() ? "geändert" : "geschrieben");
        return 0;
    });
    EXPECT_EQ(other.Wait(), 0);
    EXPECT_EQ(other.Reports(), QStringList{"geschrieben"});

    ASSERT_TRUE(ChangeAs(mine, "A"));
    COrdner* folder = FolderOf(mine);
    EXPECT_TRUE(folder->SaveInfFile(false));
    EXPECT_EQ(folder->GetModifiedFlag(), 1);
    EXPECT_EQ(StateSeenByAnotherProgram(path), "Anfang / Kommentar von B")
        << "the project file and the info file as the other program left them";

    ScriptedMessageBoxes boxes{IDNO};
    EXPECT_FALSE(mine->OnSaveDocument(path));
    ASSERT_EQ(boxes.Count(), 1);
    const QString folderFile = windows.folder.filePath("Archiv/Akten/Ordner.inf");
    EXPECT_TRUE(boxes.Texts()[0].contains(folderFile)) << boxes.Texts()[0].toStdString();
    EXPECT_FALSE(boxes.Texts()[0].contains(path.q())) << boxes.Texts()[0].toStdString();
    EXPECT_TRUE(mine->IsModified());
}
