// Kept versions of a document file: their names and numbers, the version list, opening a copy of a
// version and opening a document for editing. The desktop's open call reaches a recording handler
// installed under the test's own XDG folders.

#include "documents/DocumentVersions.h"
#include "documents/CVersionCtrl.h"
#include "files/ThreadTest.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/TestTreeHost.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/RecordingOpener.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList Column(const CVersionCtrl& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts << list.GetItemText(row, column).q();
    return texts;
}

} // namespace

TEST(DocumentVersionsTest, VersionNamesAndTheNextFreeNumber)
{
    EXPECT_EQ(VersionFilePath("/scan/B000001.tif", 1), CString("/scan/B000001.tif_0001"));
    EXPECT_EQ(VersionFilePath("/akten/Brief.docx", 12345), CString("/akten/Brief.docx_12345"));

    DocumentTree tree;
    const CString path = tree.Path("Brief.pdf");
    WriteText(path.q(), "%PDF");
    EXPECT_EQ(NextVersionNumber(path), 1);
    WriteText(tree.Path("Brief.pdf_0001"), "1");
    WriteText(tree.Path("Brief.pdf_0002"), "2");
    EXPECT_EQ(NextVersionNumber(path), 3);
    QFile::remove(tree.Path("Brief.pdf_0001"));
    EXPECT_EQ(NextVersionNumber(path), 1) << "a gap is taken again";
}

TEST(DocumentVersionsTest, TheListShowsNumbersZeroToNinetyEightAndSortsNumbersAsText)
{
    DocumentTree tree;
    const CString path = tree.Path("Brief.pdf");
    WriteText(path.q(), "%PDF");
    for (const char* suffix : {"_0000", "_0002", "_0010", "_0098", "_0099", "_0100"})
        WriteText(tree.Path(QString("Brief.pdf") + suffix), suffix);
    WriteText(tree.Path("Brief.pdf_0002"), "zwei Bytes mehr");

    CVersionCtrl list;
    list.Fill(path);
    EXPECT_EQ(Column(list, 0), QStringList({"0", "2", "10", "98"}));
    EXPECT_EQ(Column(list, 2), QStringList({"5", "15", "5", "5"}));
    const QRegularExpression date("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$");
    for (const QString& text : Column(list, 1))
        EXPECT_TRUE(date.match(text).hasMatch()) << text.toStdString();

    list.SortByColumn(0, 1);
    EXPECT_EQ(Column(list, 0), QStringList({"0", "10", "2", "98"}));
    list.SortByColumn(2, 0);
    EXPECT_EQ(Column(list, 0).value(0), "2");

    list.Fill(CString());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(DocumentVersionsTest, OpenForEditingKeepsAVersionAndOpensTheFile)
{
    const QString record = InstallRecordingHandler({"application/pdf", "text/plain"});
    TestTreeHost noProjectTree;
    DocumentTree tree;
    CDokumentendatei* document = tree.Add("Brief", "Brief.pdf");
    ASSERT_TRUE(document->OpenForEditing());
    EXPECT_TRUE(QFile::exists(tree.Path("Brief.pdf_0001")));
    EXPECT_EQ(RecordedPaths(record, 1).value(0), tree.Path("Brief.pdf"));

    // Two openings of one version give two different temporary copies, never the version itself.
    CString first, second;
    ASSERT_TRUE(OpenVersionCopy(document->GetFullPath(), 1, &first));
    ASSERT_TRUE(OpenVersionCopy(document->GetFullPath(), 1, &second));
    EXPECT_NE(first, second);
    // The two programs start side by side, so they may record in either order.
    QStringList opened = RecordedPaths(record, 3).mid(1);
    opened.sort();
    QStringList copies = {first.q(), second.q()};
    copies.sort();
    EXPECT_EQ(opened, copies);
    EXPECT_TRUE(first.q().endsWith(".pdf"));
    EXPECT_FALSE(OpenVersionCopy(document->GetFullPath(), 7)) << "a missing version opens nothing";
}

TEST(DocumentVersionsTest, AFailedVersionCopyIsReportedAndAskedAbout)
{
    InstallRecordingHandler({"application/pdf", "text/plain"});
    TestTreeHost noProjectTree;
    DocumentTree tree;
    // The file went missing outside the program: no version can be copied from it.
    CDokumentendatei* document = tree.Add("Akte", "Akte.pdf", false);
    {
        ScriptedMessageBoxes boxes({IDNO});
        EXPECT_FALSE(document->OpenForEditing());
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().value(0).contains("konnte nicht angelegt werden"));
        EXPECT_EQ(boxes.Shown().at(0).type & MB_YESNO, UINT(MB_YESNO));
    }
    {
        ScriptedMessageBoxes boxes({IDYES});
        EXPECT_TRUE(document->OpenForEditing()) << "the user chose to open the file all the same";
        EXPECT_EQ(boxes.Count(), 1);
    }
    EXPECT_FALSE(QFile::exists(tree.Path("Akte.pdf_0001")));
}
