// Renaming a document file on a temporary folder: the file, its side files and its follow-on pages move
// to the new name; a taken name is refused and a failed move keeps the old names.

#include "documents/DocumentRename.h"
#include "files/ThreadTest.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/TreeHintNumbers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// One rename with its outcome. The new name is given without an extension and as a user would type
// it; the expected file name has the old extension and the characters replaced.
struct TitleCase
{
    const char* title;
    const char* fileName;
    const char* newName;
    const char* expectedTitle;
    const char* expectedFileName;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// TitleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TitleCase& c, std::ostream* out)
{
    *out << c.fileName << " -> " << c.newName;
}

class DocumentRenameTest : public ::testing::TestWithParam<TitleCase>
{
};

} // namespace

// The title is changed along with the file only if it was the same as the file name without its
// extension. A title the user chose independently stays.
TEST_P(DocumentRenameTest, TitleFollowsOnlyWhenItEqualledTheFileTitle)
{
    const TitleCase& c = GetParam();
    RecordMainThread();
    DocumentTree tree;
    CDokumentendatei* document = tree.Add(c.title, c.fileName);
    CString newPath;
    ASSERT_TRUE(RenameDocumentFile(document, c.newName, newPath));
    EXPECT_EQ(document->GetBezeichnungText(), CString(c.expectedTitle));
    EXPECT_EQ(document->GetDateiname(), CString(c.expectedFileName));
    EXPECT_EQ(newPath, CString(tree.Path(c.expectedFileName)));
    EXPECT_TRUE(QFile::exists(tree.Path(c.expectedFileName)));
    EXPECT_FALSE(QFile::exists(tree.Path(c.fileName)));
    // The tree is told to redraw the entry only when its title changed: once for Brief and scan,
    // not at all for Rechnung Mai. Turning one side into a CString makes this a comparison of text
    // and not of pointers.
    EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), c.expectedTitle == CString(c.newName) ? 1 : 0);
    EXPECT_TRUE(tree.m_Document.IsModified()) << "the new name must reach the project file";
}

// Umlauts are written out, and a space, hyphen or bracket becomes one underscore each, without
// merging neighbours: "Rechnung (Mai)" turns into "Rechnung__Mai_". Its title "Rechnung Mai"
// differs from B000001 and so is kept. The title itself takes the new name unconverted, as the
// first case shows.
INSTANTIATE_TEST_SUITE_P(Names, DocumentRenameTest,
                         ::testing::Values(TitleCase{"Brief", "Brief.docx", "Brief an Müller-Lüdenscheidt",
                                                     "Brief an Müller-Lüdenscheidt",
                                                     "Brief_an_Mueller_Luedenscheidt.docx"},
                                           TitleCase{"Rechnung Mai", "B000001.tif", "Rechnung (Mai)",
                                                     "Rechnung Mai", "Rechnung__Mai_.tif"},
                                           TitleCase{"scan", "scan.pdf", "Antrag", "Antrag", "Antrag.pdf"}));

// Pages are numbered with the document itself as number one, so the first page becomes Vertrag_02
// and the second Vertrag_03. The text file of a page moves with that page.
TEST(DocumentRenameSideFilesTest, SideFilesAndFollowOnPagesMoveWithTheDocument)
{
    DocumentTree tree;
    CDokumentendatei* document = tree.Add("Akte", "Akte.tif");
    WriteText(tree.Path("Akte.txt"), "Text");
    WriteText(tree.Path("Akte.ki"), "{}");
    WriteText(tree.Path("Preview_Akte.pdf"), "%PDF");
    // This preview is not among the files that move. It is expected below under its old name.
    WriteText(tree.Path("Preview_Akte.html"), "<html/>");
    WriteText(tree.Path("Preview_Akte.pdf.quelle"), "Akte.tif");
    CDokumentendatei* second = tree.AddPage(document, "Akte_2", "Akte_2.tif");
    CDokumentendatei* third = tree.AddPage(document, "Seite drei", "Akte_3.tif");
    WriteText(tree.Path("Akte_2.txt"), "Seite");

    CString newPath;
    ASSERT_TRUE(RenameDocumentFile(document, "Vertrag", newPath));

    // The names must stand in the order QDir::Name gives, because the two lists are compared
    // element by element. A full listing also shows that no file was left under an old name.
    const QStringList expected = {
        "Ordner.inf",     "Preview_Akte.html", "Preview_Vertrag.pdf", "Preview_Vertrag.pdf.quelle",
        "Vertrag.ki",     "Vertrag.tif",       "Vertrag.txt",         "Vertrag_02.tif",
        "Vertrag_02.txt", "Vertrag_03.tif"};
    QStringList present = QDir(tree.m_Directory.path()).entryList(QDir::Files, QDir::Name);
    // Ordner.inf is taken out of both lists, so the result does not depend on whether the folder
    // has one.
    present.removeAll("Ordner.inf");
    QStringList withoutInf = expected;
    withoutInf.removeAll("Ordner.inf");
    EXPECT_EQ(present, withoutInf);
    // The record of what the preview was made from names the renamed file.
    QFile record(tree.Path("Preview_Vertrag.pdf.quelle"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), QByteArray("Vertrag.tif"));
    // The title Akte_2 matched its file name and follows, but with a hyphen where the file has an
    // underscore. "Seite drei" matched nothing and stays.
    EXPECT_EQ(second->GetBezeichnungText(), CString("Vertrag-02"));
    EXPECT_EQ(second->GetDateiname(), CString("Vertrag_02.tif"));
    EXPECT_EQ(third->GetBezeichnungText(), CString("Seite drei"));
    EXPECT_EQ(third->GetDateiname(), CString("Vertrag_03.tif"));
}

// The page at index i gets the number i + 2, since the document is number one. With 99 pages the
// last index is 98 and its number 100, the first that no longer fits into two digits.
TEST(DocumentRenameSideFilesTest, PageNumbersAboveNinetyNineHaveThreeDigits)
{
    DocumentTree tree;
    CDokumentendatei* document = tree.Add("A", "A.tif");
    for (int i = 0; i < 99; ++i)
        tree.AddPage(document, "p", CString(QString("p%1.tif").arg(i)));
    CString newPath;
    ASSERT_TRUE(RenameDocumentFile(document, "B", newPath));
    auto* last = static_cast<CDokumentendatei*>(document->GetFollowOnPages()->GetAt(98));
    EXPECT_EQ(last->GetDateiname(), CString("B_100.tif"));
}

TEST(DocumentRenameFailureTest, ATakenNameIsRefusedAndNothingMoves)
{
    ScriptedMessageBoxes boxes({IDOK});
    DocumentTree tree;
    CDokumentendatei* document = tree.Add("Akte", "Akte.pdf");
    WriteText(tree.Path("Akte.txt"), "Text");
    WriteText(tree.Path("Vertrag.pdf"), "anderer Inhalt");

    CString newPath;
    EXPECT_FALSE(RenameDocumentFile(document, "", newPath)) << "an empty name renames nothing";
    // Checked between the two calls: the empty name must return without a message, and the single
    // scripted answer is still there for the taken name.
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(RenameDocumentFile(document, "Vertrag", newPath));
    EXPECT_EQ(boxes.Texts(), QStringList({"Die Datei " + tree.Path("Vertrag.pdf") + " existiert bereits."}));
    EXPECT_EQ(document->GetDateiname(), CString("Akte.pdf"));
    EXPECT_EQ(document->GetBezeichnungText(), CString("Akte"));
    // The side file has to stay too. Vertrag.txt would have been free, so a check made file by
    // file during the move could have separated it from its document.
    EXPECT_TRUE(QFile::exists(tree.Path("Akte.txt")));
    // The content is read because the mere existence of Vertrag.pdf would not show whether it had
    // been overwritten.
    QFile other(tree.Path("Vertrag.pdf"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("anderer Inhalt"));
    EXPECT_FALSE(tree.m_Document.IsModified());
}

// After the failure entry and disk must agree again: the entry keeps its old names, so the side
// file has to return to its old name as well. Otherwise the document would no longer find its
// text.
TEST(DocumentRenameFailureTest, AFailedMoveKeepsTheOldNamesAndIsReported)
{
    ScriptedMessageBoxes boxes({IDOK});
    DocumentTree tree;
    // The file is missing, so its move fails after the side file was moved.
    CDokumentendatei* document = tree.Add("Akte", "Akte.pdf", false);
    WriteText(tree.Path("Akte.txt"), "Text");

    CString newPath;
    EXPECT_FALSE(RenameDocumentFile(document, "Vertrag", newPath));
    EXPECT_EQ(boxes.Texts(), QStringList({"Fehler beim Umbenennen."}));
    EXPECT_EQ(document->GetDateiname(), CString("Akte.pdf"));
    EXPECT_EQ(document->GetBezeichnungText(), CString("Akte"));
    EXPECT_TRUE(QFile::exists(tree.Path("Akte.txt"))) << "the side file is moved back";
    EXPECT_FALSE(QFile::exists(tree.Path("Vertrag.txt")));
}
