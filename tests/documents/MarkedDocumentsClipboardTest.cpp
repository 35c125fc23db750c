// "Alle markierten Dokumente kopieren": the marked document files of a project as one file list on the
// clipboard.

#include "documents/MarkedDocumentsClipboard.h"

#include "tests/documents/DocumentTreeFixture.h"
#include "ui/ClipboardFunctions.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The document of the fixture answers the walk with its folder.
class FolderDocument : public CTreeDocument
{
public:
    // Keeps a plain pointer without owning it, so the folder must outlive this object. A visitor
    // sent to the document is passed straight on to the folder and reaches the entries from there.
    explicit FolderDocument(CTreeEntry* root) : m_Root(root) {}
    void Accept(CSpider* visitor) override { m_Root->Accept(visitor); }
    CTreeEntry* m_Root;
};

} // namespace

TEST(MarkedDocumentsClipboardTest, MarkedFilesGoOnInTreeOrderAndNoneGiveAnEmptyDrop)
{
    DocumentTree tree;
    CDokumentendatei* letter = tree.Add("Brief", "Brief.pdf");
    CDokumentendatei* scan = tree.Add("Scan", "Scan.tif");
    CDokumentendatei* page = tree.AddPage(scan, "Seite 2", "Scan-02.tif");
    tree.Add("Notiz", "Notiz.txt");
    FolderDocument document(tree.m_Folder.get());

    // A mark on the folder does not stand for the files inside it, so the copy runs with nothing
    // to list.
    tree.m_Folder->m_Markiert = 1;
    CopyMarkedDocumentsToClipboard(&document);
    // The data belongs to the clipboard and may be replaced by the next copy, so it is fetched
    // anew after each one. Here a drop without files still replaces the earlier clipboard content.
    const QMimeData* empty = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->data(DropFilesMimeType()).size(), 22)
        << "a marked folder alone gives a drop of no files";
    EXPECT_TRUE(empty->urls().isEmpty());

    // The page is marked before the letter, against their order in the tree, so the expected list
    // cannot come from the order of marking. The page's parent "Scan.tif" is unmarked and must
    // stay out.
    page->Setmarkiert(1);
    letter->Setmarkiert(1);
    CopyMarkedDocumentsToClipboard(&document);
    const QStringList expected{tree.Path("Brief.pdf"), tree.Path("Scan-02.tif")};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(ReadDropFilesBlock(data->data(DropFilesMimeType())), expected);
    // The same files are offered a second time as URLs, and both forms have to agree in content
    // and order.
    EXPECT_EQ(data->urls(),
              QList<QUrl>({QUrl::fromLocalFile(expected[0]), QUrl::fromLocalFile(expected[1])}));
    // A null project leaves the clipboard alone, unlike a project without marked files, which puts
    // an empty drop there.
    CopyMarkedDocumentsToClipboard(nullptr);
    EXPECT_EQ(ReadDropFilesBlock(QGuiApplication::clipboard()->mimeData()->data(DropFilesMimeType())),
              expected)
        << "without a project the clipboard stays";
}
