// Preparing the text-recognition folder: copies of unrecognised images under the run's prefix and
// running number, recognised texts taken back, and the command that clears the marks.

#include "options/COptions.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tree/TreeVisitors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty string, so comparing the result with an expected
// text also fails when the file is missing.
QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Points the global recognition folder at a temporary directory for the length of one test. Run
// sends the preparing visitor through the whole document folder and returns it, so that its
// counters can be checked.
class OcrFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.isValid());
        theOptions.Texterkennungs_Verzeichnis = CString(m_Folder.path());
    }
    // theOptions outlives the fixture, so the path is reset here; otherwise later tests would see
    // a directory that has been removed.
    void TearDown() override { theOptions.Texterkennungs_Verzeichnis = ""; }

    QString InFolder(const QString& name) const { return m_Folder.path() + "/" + name; }
    CspStartPrepareOcr Run(const char* prefix, int number = 0)
    {
        CspStartPrepareOcr run;
        run.m_Text = prefix;
        // Goes in as the first running number and comes out as the next free one.
        run.m_Value3 = number;
        tree.m_Folder->Accept(&run);
        return run;
    }

    QTemporaryDir m_Folder{TestEnvironment::TemporaryRoot() + "/ocr-XXXXXX"};
    DocumentTree tree;
};

} // namespace

TEST_F(OcrFolderTest, ImagesWithoutTextAreCopiedUnderPrefixAndRunningNumber)
{
    // The upper-case extension still counts as an image, and the copy gets it in lower case.
    CDokumentendatei* first = tree.Add("a", "a.TIF");
    tree.Add("b", "b.jpg");
    tree.Add("c", "c.png");
    tree.Add("pdf", "brief.pdf");
    CDokumentendatei* withText = tree.Add("d", "d.tif");
    // A leftover path on a document whose text already lies beside it; the run is expected to
    // empty it and copy nothing.
    withText->SetTexterkennungsdatei("alt");
    WriteText(tree.Path("d.txt"), "schon erkannt");

    CspStartPrepareOcr run = Run("20240305_");
    EXPECT_TRUE(QFile::exists(InFolder("20240305_00000000.tif")));
    EXPECT_TRUE(QFile::exists(InFolder("20240305_00000001.jpg")));
    EXPECT_TRUE(QFile::exists(InFolder("20240305_00000002.png")));
    EXPECT_EQ(QDir(m_Folder.path()).entryList(QDir::Files).size(), 3);
    // The recorded path has no extension: adding ".tif" gives the copy, adding ".txt" the place
    // where the recognised text is looked for.
    EXPECT_EQ(first->GetTexterkennungsdatei().q(), InFolder("20240305_00000000"));
    EXPECT_EQ(withText->GetTexterkennungsdatei().q(), "");
    // Five documents were visited and three copied; the PDF and the image with text are left out.
    // The running number therefore moved from 0 to 3.
    EXPECT_EQ(run.m_Value1, 5);
    EXPECT_EQ(run.m_Value2, 3);
    EXPECT_EQ(run.m_Value3, 3);

    // A second run under another prefix hands the image over again; under the same name it is taken.
    Run("20240306_");
    EXPECT_EQ(first->GetTexterkennungsdatei().q(), InFolder("20240306_00000000"));
    // Numbering starts at 0 again, so the three images lead to the three names that the run before
    // has just used, and nothing is copied.
    CspStartPrepareOcr again = Run("20240306_");
    EXPECT_EQ(again.m_Value2, 0);
    EXPECT_EQ(first->GetTexterkennungsdatei().q(), InFolder("20240306_00000000"));
}

TEST_F(OcrFolderTest, RecognisedTextComesBackAndTheFolderIsCleared)
{
    CDokumentendatei* done = tree.Add("a", "a.tif");
    // The mark and the path are set by hand and the files written directly, which puts the
    // document in the state of one that is waiting for its text, without a recognition program.
    done->Setwurde_mit_Texterkennung_bearbeitet(1);
    done->SetTexterkennungsdatei(CString(InFolder("P_00000000")));
    WriteText(InFolder("P_00000000.tif"), "bild");
    WriteText(InFolder("P_00000000.txt"), "erkannter Text");

    CDokumentendatei* waiting = tree.Add("b", "b.tif");
    waiting->Setwurde_mit_Texterkennung_bearbeitet(1);
    waiting->SetTexterkennungsdatei(CString(InFolder("P_00000001")));
    WriteText(InFolder("P_00000001.tif"), "bild");

    // One run handles both documents: the first has its text moved beside the image and its copy
    // deleted, the second has no text to fetch.
    CspStartPrepareOcr run = Run("Q_");
    EXPECT_EQ(ReadAll(tree.Path("a.txt")), "erkannter Text");
    EXPECT_FALSE(QFile::exists(InFolder("P_00000000.txt")));
    EXPECT_FALSE(QFile::exists(InFolder("P_00000000.tif")));
    EXPECT_EQ(done->GetTexterkennungsdatei().q(), "");
    // No text yet: the document forgets its copy, which stays.
    EXPECT_EQ(waiting->GetTexterkennungsdatei().q(), "");
    EXPECT_TRUE(QFile::exists(InFolder("P_00000001.tif")));
    EXPECT_EQ(run.m_TextsTaken, 1);
}

// The recorded path is stored with the document and can point anywhere. Files are taken back and
// deleted only inside the configured folder; for a path elsewhere the run just empties the record.
TEST_F(OcrFolderTest, ARecordedPathOutsideTheFolderIsNeverDeleted)
{
    QTemporaryDir elsewhere(TestEnvironment::TemporaryRoot() + "/other-XXXXXX");
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.path() + "/wichtig";
    WriteText(outside + ".txt", "fremde Datei");
    WriteText(outside + ".tif", "fremdes Bild");
    CDokumentendatei* document = tree.Add("a", "a.tif");
    document->Setwurde_mit_Texterkennung_bearbeitet(1);
    document->SetTexterkennungsdatei(CString(outside));

    Run("Q_");
    EXPECT_TRUE(QFile::exists(outside + ".txt"));
    EXPECT_TRUE(QFile::exists(outside + ".tif"));
    EXPECT_EQ(document->GetTexterkennungsdatei().q(), "");
}

// The command changes a document only if it is an image and has no text file beside it. Of the
// three marked documents just a.tif qualifies: b.jpg has b.txt, and c.pdf is not an image.
TEST_F(OcrFolderTest, ClearingTheMarksCountsOnlyImagesWithoutText)
{
    CDokumentendatei* without = tree.Add("a", "a.tif");
    without->Setwurde_mit_Texterkennung_bearbeitet(1);
    without->SetTexterkennungsdatei("x");
    CDokumentendatei* with = tree.Add("b", "b.jpg");
    with->Setwurde_mit_Texterkennung_bearbeitet(1);
    WriteText(tree.Path("b.txt"), "text");
    CDokumentendatei* pdf = tree.Add("c", "c.pdf");
    pdf->Setwurde_mit_Texterkennung_bearbeitet(1);

    CspSelectBitmapsWithoutOcrAsOcrReady clear;
    tree.m_Folder->Accept(&clear);
    EXPECT_EQ(clear.m_Count, 1);
    EXPECT_EQ(without->Getwurde_mit_Texterkennung_bearbeitet(), 0);
    // The recorded path goes together with the mark.
    EXPECT_EQ(without->GetTexterkennungsdatei().q(), "");
    EXPECT_EQ(with->Getwurde_mit_Texterkennung_bearbeitet(), 1);
    EXPECT_EQ(pdf->Getwurde_mit_Texterkennung_bearbeitet(), 1);
}
