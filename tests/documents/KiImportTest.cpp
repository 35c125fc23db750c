// "KI-Daten übernehmen": the side file under the identifier name, then under the own name, then the
// clipboard; a bad date refused with its warning.

#include "documents/KiImport.h"

#include "documents/DocumentAnalysis.h"
#include "documents/DocumentOcrText.h"
#include "files/PathFunctions.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/TestTreeHost.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/TreeHintNumbers.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Opening without the Text flag writes the bytes exactly as given, so the encoding cases reach the
// import unaltered. A failed open returns from this helper alone; the calling test still runs on.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(KiImport, SideFileContentsAndTheirEffect)
{
    // Each case starts from the title "Alt" and the comment "alter Kommentar", so an expectation
    // equal to these values means that the import left the field alone.
    struct Case
    {
        const char* what;
        QByteArray contents;
        CString title;
        CString comment;
        int dateGiven;
        int boxes;
    };
    // In "two lines" the underscore of "Neuer_Titel" becomes a blank, the second line reaches
    // neither field, and the old comment is cleared. The empty file clears the comment too but
    // keeps the title. In "bad date" 31.02.2024 has the right form but is no calendar day, and
    // title and comment both stay, so a refused date must leave no half-applied answer. The
    // Latin-1 literal is split because the hex escape would otherwise take in the following "e".
    const std::vector<Case> cases = {
        {"empty file", "", "Alt", "", 0, 0},
        {"two lines", "Neuer_Titel\nname", "Neuer Titel", "", 0, 0},
        {"full", "Titel\nname\n03.04.2024\nA\nB", "Titel", "A\r\nB\r\n", 1, 0},
        {"bad date", "Titel\nname\n31.02.2024\nA", "Alt", "alter Kommentar", 0, 1},
        {"Latin-1",
         "Gr\xF6\xDF"
         "e",
         "Größe", "", 0, 0},
        {"UTF-8 with mark", "\xEF\xBB\xBF\xE2\x80\x9EZitat\xE2\x80\x9C", "„Zitat“", "", 0, 0},
    };
    TestTreeHost noProjectTree;
    for (const Case& c : cases) {
        // A new tree for each case keeps the title, the comment and the side file of one case out
        // of the next.
        DocumentTree tree;
        CDokumentendatei* document = tree.Add("Alt", "scan.png");
        document->SetKommentar("alter Kommentar");
        WriteBytes(tree.Path("scan.ki"), c.contents);
        ScriptedMessageBoxes boxes;
        ImportKiAnswer(*document);
        EXPECT_EQ(document->GetBezeichnungText(), c.title) << c.what;
        EXPECT_EQ(document->GetKommentar(), c.comment) << c.what;
        EXPECT_EQ(document->GetDatumsangabe(), c.dateGiven) << c.what;
        EXPECT_EQ(boxes.Count(), c.boxes) << c.what;
        // Taking the front text needs a box to have been shown, so the cases that expect none skip
        // it.
        if (c.boxes) {
            EXPECT_TRUE(boxes.Texts().front().contains("Zeile 3 enthält kein gültiges Datum")) << c.what;
        }
    }
}

// All three sources carry different texts, so the resulting title tells which one was used. The
// sources are added from the middle of the order outwards, and nothing is deleted in between.
TEST(KiImport, NameOrderThenClipboardAndTwiceAnnouncesOnce)
{
    TestTreeHost noProjectTree;
    DocumentTree tree;
    // A blank in the name: the identifier form differs from the own name.
    CDokumentendatei* document = tree.Add("Alt", "mein scan.png");
    const QString identifierFile = ChangeExtension(GetDocumentIdentifierPath(*document), "ki").q();
    // If both names were equal, the later write to the identifier file would just replace the
    // first side file, and the test would say nothing about the order.
    ASSERT_NE(identifierFile, tree.Path("mein scan.ki"));
    // The page-group analysis writes under the own name.
    ASSERT_TRUE(WriteKiSideFile(CString(tree.Path("mein scan.ki")), "Eigener Name"));
    // The clipboard is filled before the first import, so the side file has to win against a
    // usable clipboard text.
    QGuiApplication::clipboard()->setText("Aus der Zwischenablage");
    ImportKiAnswer(*document);
    EXPECT_EQ(document->GetBezeichnungText(), CString("Eigener Name"));
    // The count is taken after the first import has made its change; the second import brings the
    // same values and must add no further hint.
    const int hints = tree.m_View.Count(HINT_MODIFY);
    ImportKiAnswer(*document);
    EXPECT_EQ(tree.m_View.Count(HINT_MODIFY), hints);

    // The identifier name comes first.
    WriteBytes(identifierFile, "Bezeichnerform");
    ImportKiAnswer(*document);
    EXPECT_EQ(document->GetBezeichnungText(), CString("Bezeichnerform"));

    // Without any side file: the clipboard.
    CDokumentendatei* other = tree.Add("Alt", "ohne.png");
    ImportKiAnswer(*other);
    EXPECT_EQ(other->GetBezeichnungText(), CString("Aus der Zwischenablage"));
}

} // namespace
