// Text recognition of documents in the project: one document with the real OCR program, runs over a
// folder in batches, and the failures of fake OCR programs.

#include "documents/DocumentRecognition.h"

#include "documents/DocumentOcrText.h"
#include "options/COptions.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

void SetProgram(const QString& program)
{
    theOptions.tesseract = CFilename(CString(program));
}

// Draws one word large and black on white, so that a real OCR program can read it. The ASSERT at
// the end leaves this helper only; the calling test goes on.
void DrawWord(const QString& path, const QString& word)
{
    QImage image(900, 220, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("DejaVu Sans");
    font.setPixelSize(90);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(20, 20, 860, 180), Qt::AlignVCenter | Qt::AlignLeft, word);
    // Drawing must be finished before the image is saved.
    painter.end();
    ASSERT_TRUE(image.save(path, "PNG"));
}

// A file that cannot be opened reads as an empty text, so a check for expected content fails
// instead of the helper.
QString ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// For runs that are not waited for: the text file may appear after the call that started them has
// returned. The file is looked for once more after the loop, so one that arrives just at the limit
// still counts.
bool WaitForFile(const QString& path, int limitMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(path) && timer.elapsed() < limitMs)
        QThread::msleep(20);
    return QFileInfo::exists(path);
}

class DocumentRecognitionTest : public testing::Test
{
protected:
    // The program and its parameters are global options that these tests overwrite, so the fixture
    // keeps the values found here and puts them back in TearDown.
    void SetUp() override
    {
        m_savedProgram = theOptions.tesseract;
        m_savedParameters = theOptions.Parameter_tesseract;
    }
    void TearDown() override
    {
        theOptions.tesseract = m_savedProgram;
        theOptions.Parameter_tesseract = m_savedParameters;
        // Observers capture local variables of the tests by reference, so none may stay registered
        // once its test has ended. The short time limit of the hanging program must not carry over
        // either.
        SetOcrBatchObserver(nullptr);
        SetDocumentOcrTimeLimitMs(0);
    }
    // A fake OCR program in its own folder, or in a folder of that name below it.
    QString Script(const QString& body, const QString& folder = QString())
    {
        const QString directory = folder.isEmpty() ? m_scripts.path() : m_scripts.path() + "/" + folder;
        QDir().mkpath(directory);
        // The counter gives each script of a test its own name, so several fake programs can exist
        // side by side.
        const QString path = directory + QString("/ocr%1.sh").arg(++m_scriptCount);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        // Closed before it is used, since Linux refuses to run a file that is still open for
        // writing.
        file.close();
        // Without the execute permission the script could not be started as a program.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString RealTesseract()
    {
        const QString program = QStandardPaths::findExecutable("tesseract");
        // EXPECT does not end the test, so callers assert the returned path again and stop there
        // when the program is missing.
        EXPECT_FALSE(program.isEmpty()) << "tesseract is required for this test";
        return program;
    }

    CFilename m_savedProgram;
    CString m_savedParameters;
    QTemporaryDir m_scripts;
    int m_scriptCount = 0;
};

TEST_F(DocumentRecognitionTest, RealOcrRecognisesAnImageWhateverItsNameHolds)
{
    ASSERT_FALSE(RealTesseract().isEmpty());
    // As the settings ship it: the bare name, found on the PATH.
    SetProgram("tesseract");
    // Selects the German language data, which the umlaut and the sharp s of the test word call
    // for.
    theOptions.Parameter_tesseract = "-l deu";
    DocumentTree tree;
    const QString marker = tree.Path("marker");
    // Quotes, "$" and backticks stay parts of the name: no shell ever sees it.
    for (const QString& name : {QString("Brief.png"), QString("a\"b $(touch marker) `touch marker`.png")}) {
        // Added without a file, because DrawWord puts a real image in its place.
        CDokumentendatei* document = tree.Add("Brief", CString(name), false);
        DrawWord(tree.Path(name), "Grüße");
        ScriptedMessageBoxes boxes;
        document->RunOcrBatch();
        EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("|").toStdString();
        // completeBaseName takes off just the last suffix, so Brief.png leads to Brief.txt and the
        // odd name keeps everything before ".png".
        const QString text = ReadAll(tree.Path(QFileInfo(name).completeBaseName() + ".txt"));
        EXPECT_TRUE(text.contains("Grüße")) << name.toStdString() << ": " << text.toStdString();
        EXPECT_EQ(document->Getwurde_mit_Texterkennung_bearbeitet(), 1);
        EXPECT_FALSE(QFileInfo::exists(marker));
    }
    // No temporary output is left beside the images.
    EXPECT_TRUE(QDir(tree.m_Directory.path()).entryList({".*ocr-*"}, QDir::Hidden | QDir::Files).isEmpty());
}

TEST_F(DocumentRecognitionTest, RefusalsAndFailuresShowTheirMessage)
{
    // textMade and ran are kept apart because the recognised mark follows the start of the
    // program, not its success: the failing program makes no text, yet its document is marked as
    // processed.
    struct Case
    {
        const char* what;
        QString program;
        QString fileName;
        QString expectedText; // empty: no box
        bool textMade;
        bool ran;
    };
    // The second argument is the output path without a suffix, and the program adds .txt itself.
    // The line on the error stream shows that output there brings no message box as long as the
    // exit code is 0.
    const QString writes = Script("echo 'Hinweis: alles gut' >&2\nprintf 'Text' > \"$2.txt\"\nexit 0");
    const QString fails = Script("echo 'kaputt gegangen' >&2\nexit 3");
    // Ends with success but writes nothing, so a good exit code alone must not pass for a
    // recognised text.
    const QString silentNoText = Script("exit 0");
    // A program started by a helper that takes "NAME=value" for a setting would run the image instead.
    const QString inFolderWithEquals =
        Script("[ \"$OMP_THREAD_LIMIT\" = 1 ] && printf 'Text' > \"$2.txt\"", "Tesseract=5");
    const std::vector<Case> cases = {
        {"pdf refused", writes, "a.pdf", "Bitmapformat", false, false},
        {"missing program", m_scripts.path() + "/fehlt/tesseract", "b.png", "Tesseract nicht gefunden", false,
         false},
        {"program on no PATH", "gibt-es-nicht-ocr", "b.png", "Tesseract nicht gefunden", false, false},
        {"notes of a good run", writes, "c.png", "", true, true},
        {"failing program", fails, "d.tif", "kaputt gegangen", false, true},
        {"no text made", silentNoText, "e.jpg", "keinen Text", false, true},
        {"folder with =", inFolderWithEquals, "f.png", "", true, true},
    };
    for (const Case& c : cases) {
        SetProgram(c.program);
        // A new tree for each case, so that no text file or mark of an earlier case can influence
        // the next.
        DocumentTree tree;
        CDokumentendatei* document = tree.Add("Dok", CString(c.fileName));
        ScriptedMessageBoxes boxes;
        document->RunOcrBatch();
        if (c.expectedText.isEmpty()) {
            EXPECT_EQ(boxes.Count(), 0) << c.what;
        } else {
            // Has to be an ASSERT: the next line reads the first text, which does not exist when
            // no box was shown.
            ASSERT_EQ(boxes.Count(), 1) << c.what;
            EXPECT_TRUE(boxes.Texts().front().contains(c.expectedText)) << c.what;
        }
        const QString textFile = tree.Path(QFileInfo(c.fileName).completeBaseName() + ".txt");
        EXPECT_EQ(QFileInfo::exists(textFile), c.textMade) << c.what;
        EXPECT_EQ(document->Getwurde_mit_Texterkennung_bearbeitet(), c.ran ? 1 : 0) << c.what;
    }
}

TEST_F(DocumentRecognitionTest, AHangingProgramIsStoppedAndReported)
{
    SetProgram(Script("sleep 30"));
    SetDocumentOcrTimeLimitMs(500);
    DocumentTree tree;
    CDokumentendatei* document = tree.Add("Dok", "h.png");
    ScriptedMessageBoxes boxes;
    QElapsedTimer timer;
    timer.start();
    document->RunOcrBatch();
    // The script would sleep for 30 seconds and the limit is half a second. Returning within 20
    // seconds proves that the program was stopped, with ample room for a slow machine.
    EXPECT_LT(timer.elapsed(), 20000);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().front().contains("abgebrochen"));
    EXPECT_FALSE(QFileInfo::exists(tree.Path("h.txt")));
}

TEST_F(DocumentRecognitionTest, BatchesFollowTheLimitAndSkipDocumentsWithText)
{
    SetProgram(Script("printf 'Text' > \"$2.txt\""));
    for (const bool oneBatch : {false, true}) {
        DocumentTree tree;
        std::vector<CDokumentendatei*> images;
        // Eight images to be recognised. The three documents added after them are each passed over
        // for a different reason: a text file already exists, the file is no image, or the
        // recognised mark is set.
        for (int index = 0; index < 8; ++index)
            images.push_back(tree.Add("Bild", CString(QString("bild%1.png").arg(index))));
        CDokumentendatei* withText = tree.Add("Mit Text", "mittext.png");
        WriteText(tree.Path("mittext.txt"), "schon da");
        CDokumentendatei* pdf = tree.Add("PDF", "brief.pdf");
        CDokumentendatei* marked = tree.Add("Markiert", "markiert.png");
        marked->Setwurde_mit_Texterkennung_bearbeitet(1);

        std::vector<std::pair<size_t, bool>> batches;
        SetOcrBatchObserver(
            [&](const std::vector<OcrRun>& batch, bool wait) { batches.emplace_back(batch.size(), wait); });
        OcrUnrecognizedDocuments(tree.m_Folder.get(), oneBatch);
        SetOcrBatchObserver(nullptr);

        // As one batch, all eight run together and are waited for. Otherwise they are spread over
        // three batches of 3, 3 and 2 that are not waited for.
        const std::vector<std::pair<size_t, bool>> expected =
            oneBatch ? std::vector<std::pair<size_t, bool>>{{8, true}}
                     : std::vector<std::pair<size_t, bool>>{{3, false}, {3, false}, {2, false}};
        EXPECT_EQ(batches, expected) << "one batch: " << oneBatch;
        for (int index = 0; index < 8; ++index) {
            // The mark is set by the time the call returns, while the text of a batch that is not
            // waited for may still be in the making. That is why the next line waits for the file.
            EXPECT_EQ(images[index]->Getwurde_mit_Texterkennung_bearbeitet(), 1);
            EXPECT_TRUE(WaitForFile(tree.Path(QString("bild%1.txt").arg(index))));
        }
        // An existing text keeps the document out of the run, but does not set its mark; the text
        // itself stays untouched.
        EXPECT_EQ(withText->Getwurde_mit_Texterkennung_bearbeitet(), 0);
        EXPECT_EQ(ReadAll(tree.Path("mittext.txt")), "schon da");
        EXPECT_EQ(pdf->Getwurde_mit_Texterkennung_bearbeitet(), 0);
        // The mark alone is enough to skip a document, even though it has no text file.
        EXPECT_FALSE(QFileInfo::exists(tree.Path("markiert.txt")));
    }
}

TEST_F(DocumentRecognitionTest, FewDocumentsGetABatchEachAndEnsureOcrTextWaits)
{
    SetProgram(Script("printf 'Erkannt' > \"$2.txt\""));
    DocumentTree tree;
    for (int index = 0; index < 3; ++index)
        tree.Add("Bild", CString(QString("klein%1.png").arg(index)));
    std::vector<size_t> sizes;
    SetOcrBatchObserver([&](const std::vector<OcrRun>& batch, bool) { sizes.push_back(batch.size()); });
    OcrUnrecognizedDocuments(tree.m_Folder.get(), false);
    // Three documents spread over three batches leave one in each.
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 1}));

    sizes.clear();
    CDokumentendatei* document = tree.Add("Akte", "akte.png");
    CDokumentendatei* page = tree.AddPage(document, "Seite 2", "akte2.png");
    // Starts at this document, so the images added earlier are not part of it: the document and
    // its page make one batch of two.
    document->EnsureOcrText();
    // Waited for: the texts of the document and its page are there at once.
    EXPECT_EQ(sizes, (std::vector<size_t>{2}));
    // The text of the document comes first, then that of its page, joined by a carriage return and
    // a line feed.
    EXPECT_EQ(GetDocumentOcrText(*document), CString("Erkannt\r\nErkannt"));
    EXPECT_EQ(page->Getwurde_mit_Texterkennung_bearbeitet(), 1);
    sizes.clear();
    // Both entries now have their text, so the second call starts no batch at all.
    document->EnsureOcrText();
    EXPECT_TRUE(sizes.empty());
}

TEST_F(DocumentRecognitionTest, ARunOverAFolderFindsTheShippedProgramAndSaysWhyItDoesNothing)
{
    ASSERT_FALSE(RealTesseract().isEmpty());
    // The blanks around the name must not keep the program from being found on the PATH.
    SetProgram(" tesseract ");
    DocumentTree tree;
    tree.Add("Bild", "bild.png");
    std::vector<size_t> sizes;
    SetOcrBatchObserver([&](const std::vector<OcrRun>& batch, bool) { sizes.push_back(batch.size()); });
    {
        ScriptedMessageBoxes boxes;
        // The last argument asks for a message when the run does nothing. Here there is one image
        // to recognise, so no box may appear.
        OcrUnrecognizedDocuments(tree.m_Folder.get(), true, true);
        EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join("|").toStdString();
    }
    EXPECT_EQ(sizes, std::vector<size_t>{1});

    // Both rows run over the same folder, in which nothing is left to do. The second still reports
    // the missing program, so that check comes before the one for documents.
    const struct
    {
        const char* program;
        QString expectedText;
    } idle[] = {
        // Every document is done now.
        {"tesseract", "keine noch nicht erkannten Dokumente"},
        {"gibt-es-nicht-ocr", "Tesseract nicht gefunden"},
    };
    for (const auto& row : idle) {
        SCOPED_TRACE(row.program);
        SetProgram(row.program);
        sizes.clear();
        ScriptedMessageBoxes boxes;
        OcrUnrecognizedDocuments(tree.m_Folder.get(), false, true);
        EXPECT_TRUE(sizes.empty());
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().front().contains(row.expectedText)) << boxes.Texts().front().toStdString();
        // The other callers stay silent.
        OcrUnrecognizedDocuments(tree.m_Folder.get(), false);
        // The call without the last argument had just as little to do, and the count stays at the
        // one box from before.
        EXPECT_EQ(boxes.Count(), 1);
    }
}

TEST_F(DocumentRecognitionTest, TheImageReachesTheProgramAsAnAbsolutePath)
{
    // The current directory belongs to the whole process. It is restored right after the run is
    // built, before the check and before the temporary folder is removed.
    const QString previous = QDir::currentPath();
    QTemporaryDir folder;
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // A relative path beginning with a dash could be taken for an option by the program. Resolved
    // against the current directory it begins with the folder instead; the image itself need not
    // exist for this.
    const OcrRun run = BuildOcrRun(CString(Script("exit 0")), "-Archiv/Brief.png");
    QDir::setCurrent(previous);
    EXPECT_EQ(run.image.q(), folder.path() + "/-Archiv/Brief.png");
}

} // namespace
