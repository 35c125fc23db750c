// The whole road of a scanned page: a folder of a saved project on a real directory is marked, F5
// scans a page from SANE's test device into it, the real tesseract writes its text, and the project,
// saved, closed and opened again, shows the document with its file and its text.

#include "app/CMainFrame.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/CaptureHostInstall.h"
#include "capture/CaptureState.h"
#include "documents/CDokumentendatei.h"
#include "files/CFilename.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "platform/TwainSelectionDialog.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/platform/SaneTestConfig.h"
#include "tests/platform/TwainTestSupport.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "tree/CurrentTreeEntry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Follows one scanned page from the source window to the reopened project, with the real frame,
// SANE's test device and the installed tesseract. The project is saved and reopened before the
// scan, so the page goes into a folder that came from disk, and again afterwards to see what was
// kept. FolderOf finds the folder anew after each opening, since closing the windows ends the use
// of earlier document and folder pointers. TextFileOf gives the place where the recognised text is
// expected.
QString TextFileOf(const QString& page)
{
    const QFileInfo info(page);
    // Only the last suffix is replaced, so B000001.jpg leads to B000001.txt in the same directory.
    return info.dir().filePath(info.completeBaseName() + ".txt");
}

// The one folder of the project's one directory, or null.
COrdner* FolderOf(CVELK_Dokument* document)
{
    CObArray* directories = document->GetProjekt()->GetChildList("Verzeichnis");
    // More than one directory also gives null, so the test stops instead of working on an
    // arbitrary one.
    if (!directories || directories->GetSize() != 1)
        return nullptr;
    auto* directory = dynamic_cast<CVerzeichnis*>(directories->GetAt(0));
    if (!directory)
        return nullptr;
    // Looking at the directory rebuilds its folders from the subdirectories.
    directory->Setsofort_auf_Dokumente_untersuchen(1);
    // The rescan must come before the folder list is read, as it fills that list from the disk.
    directory->Rescan();
    if (directory->GetChildList("Ordner")->GetSize() != 1)
        return nullptr;
    return dynamic_cast<COrdner*>(directory->GetChildList("Ordner")->GetAt(0));
}

} // namespace

TEST(ScanIntoProjectTest, PageScannedIntoAFolderIsRecognisedAndKeptWithTheProject)
{
    // A missing program fails the test instead of skipping it.
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    ASSERT_FALSE(tesseract.isEmpty()) << "tesseract with German data is required for this test";
    // Set up before the frame, which opens SANE's source manager.
    SaneTestConfig sane;
    ScriptedMessageBoxes boxes;
    std::unique_ptr<CMainFrame> frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    ProjectWindows windows;
    InstallCaptureHost();
    theOptions.tesseract = CFilename(tesseract);
    // Recognition after the scan is switched on, because the text file is part of what is checked.
    theOptions.OcrAutoNachScan = 1;
    theOptions.Eingangsverzeichnis = CDirectory(windows.folder.filePath("Scaneingang"));
    QDir().mkpath(windows.folder.filePath("Scaneingang"));

    const QString root = windows.folder.filePath("Archiv");
    const ArchiveProject project = windows.OpenArchiveProject(0);
    ASSERT_NE(project.folder, nullptr);
    CVELK_Dokument* document = project.document;
    const CString projectFile = windows.PathOf("Haushalt.vkp");
    ASSERT_TRUE(document->OnSaveDocument(projectFile));
    windows.CloseAll();
    // The old pointer is replaced at once, because CloseAll has closed the document it referred
    // to.
    document = GetProjectTemplate().OpenDocumentFile(projectFile);
    ASSERT_NE(document, nullptr);
    COrdner* folder = FolderOf(document);
    ASSERT_NE(folder, nullptr);

    // Marked in the project tree, as the user marks it.
    folder->SendMarkHint(1);
    // The mark reaches the current entry by way of the event loop. The check below makes sure it
    // has arrived, as the scan would otherwise not go to this folder.
    QTest::qWait(50);
    ASSERT_EQ(GetCurrentTreeEntry(), folder);
    ASSERT_TRUE(frame->RunCommand(6028));
    ASSERT_TRUE(WaitForCondition([] { return VisibleSourceDialog() != nullptr; }, 10000));
    VisibleSourceDialog()->FeederList()->setCurrentText("Flatbed");
    QTest::mouseClick(VisibleSourceDialog()->ScanButton(), Qt::LeftButton);
    CObArray* documents = folder->GetChildList("Dokumentendatei");
    // On a timeout the message lists the boxes, the inbox and the folder, which shows where the
    // page went instead.
    ASSERT_TRUE(WaitForCondition([&] { return documents->GetSize() == 1; }))
        << boxes.Texts().join('\n').toStdString() << " | inbox: "
        << QDir(windows.folder.filePath("Scaneingang")).entryList(QDir::Files).join(' ').toStdString()
        << " | folder: " << QDir(root + "/Akten").entryList(QDir::Files).join(' ').toStdString();
    const QString page = static_cast<CDokumentendatei*>(documents->GetAt(0))->GetFullPath().q();
    EXPECT_EQ(QFileInfo(page).absolutePath(), QDir(root + "/Akten").absolutePath());
    // Recognition starts after the page is stored and takes its time, hence the limit of 60
    // seconds.
    ASSERT_TRUE(WaitForCondition([&] { return QFileInfo::exists(TextFileOf(page)); }, 60000))
        << "no text beside " << page.toStdString();
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join('\n').toStdString();

    // The entry points into the project's tree, so it is cleared before CloseAll takes that tree
    // away.
    SetCurrentTreeEntry(nullptr);
    ASSERT_TRUE(document->OnSaveDocument(projectFile));
    windows.CloseAll();
    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(projectFile);
    ASSERT_NE(reopened, nullptr);
    COrdner* akten = FolderOf(reopened);
    ASSERT_NE(akten, nullptr);
    // Exactly one document: the text file lying beside the page must not turn up as a second one
    // after the rescan.
    ASSERT_EQ(akten->GetChildList("Dokumentendatei")->GetSize(), 1);
    auto* kept = dynamic_cast<CDokumentendatei*>(akten->GetChildList("Dokumentendatei")->GetAt(0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetFullPath().q(), page);
    EXPECT_TRUE(QFileInfo(page).isFile());
    EXPECT_TRUE(QFileInfo::exists(TextFileOf(page)));
    // The project windows are closed while the frame still exists. There is no fixture here, so
    // the test itself then clears the jobs, the capture state and the options that later tests
    // share.
    windows.CloseAll();
    frame.reset();
    GetJobList().RemoveAll();
    EndMultiPageCapture();
    theOptions.ResetToDefaults();
}
