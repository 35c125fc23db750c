// The whole road of an AI analysis: an image document without text lies in a real folder of a saved
// project; Ctrl+K on the marked document runs the real tesseract, the recognised text goes to the local
// AI server, the accepted review changes the document, and the project saved and opened again keeps
// the values.

#include "app/CMainFrame.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "documents/CDokumentendatei.h"
#include "documents/KiResultReview.h"
#include "files/CFilename.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/capture/LocalAiServer.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "tree/CurrentTreeEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A void function because ASSERT_TRUE returns from it. A failed save therefore ends only this
// helper and records the failure, while the calling test runs on.
void DrawWord(const QString& path, const QString& word)
{
    QImage image(900, 220, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("DejaVu Sans");
    // The size is set in pixels, not points, so the letters fill the same part of the 900 by 220
    // picture whatever the screen resolution.
    font.setPixelSize(90);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(20, 20, 860, 180), Qt::AlignVCenter | Qt::AlignLeft, word);
    // The painter is finished before the image is written, so the file is saved with no paint
    // device still active.
    painter.end();
    ASSERT_TRUE(image.save(path, "PNG"));
}

// The one folder of the project's one directory, or null.
COrdner* FolderOf(CVELK_Dokument* document)
{
    // Counts other than one give null instead of the first match, so a caller never works on an
    // arbitrary entry when a directory or folder turns up twice.
    CObArray* directories = document->GetProjekt()->GetChildList("Verzeichnis");
    if (!directories || directories->GetSize() != 1)
        return nullptr;
    auto* directory = dynamic_cast<CVerzeichnis*>(directories->GetAt(0));
    if (!directory)
        return nullptr;
    // The flag is set and the rescan run before the folder list is read, so the answer reflects
    // the directory as it is after that scan. Calling this function therefore changes the
    // project's entries and is not a mere lookup.
    directory->Setsofort_auf_Dokumente_untersuchen(1);
    directory->Rescan();
    if (directory->GetChildList("Ordner")->GetSize() != 1)
        return nullptr;
    return dynamic_cast<COrdner*>(directory->GetChildList("Ordner")->GetAt(0));
}

CDokumentendatei* DocumentOf(COrdner* folder, const QString& fileName)
{
    // A null folder is accepted and gives null, so the result of FolderOf can be passed straight
    // in and one check by the caller covers both steps.
    CObArray* documents = folder ? folder->GetChildList("Dokumentendatei") : nullptr;
    for (int index = 0; documents && index < documents->GetSize(); ++index) {
        auto* document = dynamic_cast<CDokumentendatei*>(documents->GetAt(index));
        // Only the last part of the full path is compared, with case: "Archiv/Akten/Brief.png"
        // matches "Brief.png" but not "brief.png".
        if (document && QFileInfo(document->GetFullPath().q()).fileName() == fileName)
            return document;
    }
    return nullptr;
}

QString DayOf(const COleDateTime& date)
{
    // Numbers are written without leading zeros, so the server's 15.03.2024 is expected as
    // "15.3.2024".
    return QString("%1.%2.%3").arg(date.GetDay()).arg(date.GetMonth()).arg(date.GetYear());
}

QString PromptOf(const RecordedRequest& request)
{
    // A body that is not JSON or has no "prompt" gives an empty string, so the later check on the
    // prompt fails with a readable message.
    return QJsonDocument::fromJson(request.body).object().value("prompt").toString();
}

} // namespace

TEST(RecogniseAndAnalyseEndToEndTest, CtrlKRecognisesAnalysesAndTheAcceptedValuesStayWithTheProject)
{
    const QString tesseract = QStandardPaths::findExecutable("tesseract");
    ASSERT_FALSE(tesseract.isEmpty()) << "tesseract with German data is required for this test";
    // Declared before the frame and the windows and so destroyed after them; boxes raised during
    // their shut-down still meet this object.
    ScriptedMessageBoxes boxes;
    std::unique_ptr<CMainFrame> frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    ProjectWindows windows;
    theOptions.tesseract = CFilename(tesseract);
    theOptions.Parameter_tesseract = "-l deu";
    LocalAiServer server;
    server.UseInSettings();
    // Five lines, of which the test later finds the first as the document's name, the third as its
    // date and the last two together as its comment.
    server.SetGenerateResponse(
        "Rechnung Müller\nRechnung_Mueller\n15.03.2024\nStromrechnung für März\nBitte bezahlen");

    const QString folderPath = windows.folder.filePath("Archiv/Akten");
    const QString image = folderPath + "/Brief.png";
    const QString textFile = folderPath + "/Brief.txt";

    const ArchiveProject project = windows.OpenArchiveProject(0);
    ASSERT_NE(project.folder, nullptr);
    CVELK_Dokument* document = project.document;
    COrdner* created = project.folder;
    // The document is the folder's own entry for the file, under the file's exact name.
    DrawWord(image, "Grüße");
    auto* added = new CDokumentendatei;
    added->SetBezeichnungText("Brief");
    added->SetDateiname("Brief.png");
    created->AppendDocument(added);
    // The entry is stored with the folder and then with the project before everything is closed.
    // After CloseAll the pointers to the old document, folder and entry must not be used; the test
    // looks all of them up again.
    created->SaveInfFile();
    const CString projectFile = windows.PathOf("Haushalt.vkp");
    ASSERT_TRUE(document->OnSaveDocument(projectFile));
    windows.CloseAll();

    document = GetProjectTemplate().OpenDocumentFile(projectFile);
    ASSERT_NE(document, nullptr);
    COrdner* folder = FolderOf(document);
    ASSERT_NE(folder, nullptr);
    CDokumentendatei* letter = DocumentOf(folder, "Brief.png");
    ASSERT_NE(letter, nullptr);
    // One document after the rescan in FolderOf shows that the scan matched Brief.png to the saved
    // entry and did not add a second one.
    EXPECT_EQ(folder->GetDocuments()->GetSize(), 1);
    EXPECT_EQ(QFileInfo(letter->GetFullPath().q()).absoluteFilePath(), QFileInfo(image).absoluteFilePath());
    // Flag and text file are checked beforehand, so that finding them changed after the key press
    // proves that the recognition ran in this test.
    EXPECT_EQ(letter->Getwurde_mit_Texterkennung_bearbeitet(), 0);
    EXPECT_FALSE(QFileInfo::exists(textFile));

    // Marked in the project tree, as the user marks it; the review is accepted once it shows.
    letter->SendMarkHint(1);
    // Gives the event loop time to handle the mark before the current entry is checked, as the
    // shortcut is meant for the marked document.
    QTest::qWait(50);
    ASSERT_EQ(GetCurrentTreeEntry(), letter);
    // Set up before the key press so that the dialog finds its answer waiting. The function
    // returns true only after clicking the button, and false when no button has that text.
    WhenShown<CKiPreviewDialog> review([](CKiPreviewDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == "Übernehmen") {
                button->click();
                return true;
            }
        }
        return false;
    });
    QTest::keyClick(frame.get(), Qt::Key_K, Qt::ControlModifier);

    // The awaited recognition ran before the request went out.
    EXPECT_TRUE(QFileInfo::exists(textFile));
    EXPECT_EQ(letter->Getwurde_mit_Texterkennung_bearbeitet(), 1);
    // An assertion, not an expectation, because front() on an empty list of requests would be
    // undefined.
    ASSERT_TRUE(server.WaitForGenerateRequests(1, 20000)) << boxes.Texts().join('\n').toStdString();
    const QString prompt = PromptOf(server.GenerateRequests().front());
    // The word exists only as pixels in the picture, so its presence in the prompt shows that the
    // recognised text reached the request.
    EXPECT_TRUE(prompt.contains("Grüße")) << prompt.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return review.Ran(); }, 20000))
        << boxes.Texts().join('\n').toStdString();
    // The click on the button alone does not prove that the values have arrived, so the name is
    // polled for up to five seconds before the other fields are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return letter->GetBezeichnungText() == "Rechnung Müller"; }, 5000));
    EXPECT_EQ(letter->GetDatumsangabe(), 1);
    EXPECT_EQ(DayOf(letter->GetDatum()), "15.3.2024");
    // Each comment line ends in a carriage return and line feed, the last one included.
    EXPECT_EQ(letter->GetKommentar(), "Stromrechnung für März\r\nBitte bezahlen\r\n");
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join('\n').toStdString();

    // The marked letter belongs to the document about to be closed, so the global current entry is
    // cleared first.
    SetCurrentTreeEntry(nullptr);
    ASSERT_TRUE(document->OnSaveDocument(projectFile));
    windows.CloseAll();
    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(projectFile);
    ASSERT_NE(reopened, nullptr);
    CDokumentendatei* kept = DocumentOf(FolderOf(reopened), "Brief.png");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetBezeichnungText(), "Rechnung Müller");
    EXPECT_EQ(kept->GetDatumsangabe(), 1);
    EXPECT_EQ(DayOf(kept->GetDatum()), "15.3.2024");
    EXPECT_EQ(kept->GetKommentar(), "Stromrechnung für März\r\nBitte bezahlen\r\n");
    EXPECT_EQ(kept->Getwurde_mit_Texterkennung_bearbeitet(), 1);
    windows.CloseAll();
    // The windows are closed before the frame that shows them goes. The job list and the options
    // are global and are emptied and reset for the following tests.
    frame.reset();
    GetJobList().RemoveAll();
    theOptions.ResetToDefaults();
}
