// How a document file shows in the tree: icon rules on real files, captions, the scan-date check.

#include "documents/CDokumentendatei.h"
#include "tests/documents/DocumentTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CUpdateVisitior.h"
#include "ui/CApplicationImageList.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// Checks how a document entry presents itself: the icon number from GetImageIndex, the caption,
// and the scan date that insertion into a tree may fill in. SetUp loads the image list, because
// the expected icons are compared through the g_nImage variables, and then writes a temporary
// folder of TIFF files and empty files. The folder entry points at that directory, so a document
// made by AddDocument finds a real file from its bare name. A name with no file behind it
// therefore tests the missing-file rule.
class CDokumentendateiDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureApplicationImageList();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that could not be created.
        ASSERT_TRUE(m_Folder.isValid());
        WriteTiff(Path("eins.tif"), 1);
        WriteTiff(Path("zwei.tif"), 2);
        WriteTiff(Path("Mehrseitig.TIFF"), 2);
        // Empty content is enough here, since these icons depend on the name and on the file being
        // there. The name ".pdf" consists of nothing but its extension and has to fall through to
        // the default icon g_nImage12511.
        for (const char* name : {"brief.docx", "r.PDF", "t.xlsx", "seite.html", ".pdf", "x.doc.pdf",
                                 "notiz.txt", "p.pdf", "Akte.pdf"})
            WriteEmptyFile(Path(name));
    }

    QString Path(const QString& name) const { return m_Folder.path() + "/" + name; }

    CDokumentendatei* AddDocument(const CString& fileName)
    {
        auto* document = AddTo(folder, new CDokumentendatei);
        document->SetDateiname(fileName);
        return document;
    }

    QTemporaryDir m_Folder{TestEnvironment::TemporaryRoot() + "/display-XXXXXX"};
    // Declared after m_Folder because its initialiser reads m_Folder.path(), and members are
    // initialised in declaration order. On destruction the entries go first and the directory
    // after them.
    MockOrdner folder{"Ordner", CString(m_Folder.path())};
};

} // namespace

TEST_F(CDokumentendateiDisplayTest, IconRulesAreTriedInOrderOnRealFiles)
{
    using Setup = std::function<void(CDokumentendatei&)>;
    // Does nothing but is callable; an empty std::function in a row would throw when the loop
    // calls it.
    const Setup none = [](CDokumentendatei&) {};
    // The rows go from the strongest rule to weaker ones. The missing fehlt.pdf with four flags
    // gives g_nImage12512; with fewer flags it gives 12513, then 12514, and with none the absence
    // itself gives 12515. Absence also beats having pages: fehlt.tif with a page stays at 12515,
    // while the existing eins.tif with a page gets 12516. Among the type rules, x.doc.pdf takes
    // the icon of brief.docx, not that of r.PDF.
    const struct
    {
        const char* name;
        Setup setup;
        const int* image;
    } cases[] = {
        {"fehlt.pdf",
         [](CDokumentendatei& d) {
             d.SetLoschen(1);
             d.Setnoch_mal_uberprufen(1);
             d.Setmarkiert(1);
             d.Setuberpruft(1);
         },
         &g_nImage12512},
        {"fehlt.pdf",
         [](CDokumentendatei& d) {
             d.Setnoch_mal_uberprufen(1);
             d.Setmarkiert(1);
         },
         &g_nImage12513},
        {"fehlt.pdf", [](CDokumentendatei& d) { d.Setmarkiert(1); }, &g_nImage12514},
        {"fehlt.pdf", none, &g_nImage12515},
        {"fehlt.tif", [](CDokumentendatei& d) { d.AppendFollowOnPage(new CDokumentendatei); },
         &g_nImage12515},
        {"eins.tif", [](CDokumentendatei& d) { d.AppendFollowOnPage(new CDokumentendatei); }, &g_nImage12516},
        {"brief.docx", none, &g_nImage12518},
        {"x.doc.pdf", none, &g_nImage12518},
        {"r.PDF", none, &g_nImage12519},
        {"t.xlsx", none, &g_nImage12520},
        {"seite.html", none, &g_nImage12521},
        {"zwei.tif", none, &g_nImage12522},
        {"zwei.tif", [](CDokumentendatei& d) { d.Setuberpruft(1); }, &g_nImage12522},
        {"Mehrseitig.TIFF", none, &g_nImage12522},
        {"eins.tif", [](CDokumentendatei& d) { d.Setuberpruft(1); }, &g_nImage12523},
        {"eins.tif", none, &g_nImage12511},
        {".pdf", none, &g_nImage12511},
        {"notiz.txt", none, &g_nImage12511},
    };
    // The 18 rows name 12 different variables, so the set ends with 12 entries only if no two
    // variables hold the same number. The thirteenth variable, g_nImage12517, belongs to follow-on
    // pages and is checked separately at the end.
    std::set<int> images;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        CDokumentendatei* document = AddDocument(row.name);
        row.setup(*document);
        EXPECT_EQ(document->GetImageIndex(), *row.image);
        images.insert(*row.image);
    }
    // The rules name different pictures of the loaded list.
    EXPECT_EQ(images.size(), 13u - 1u);
    // Twelve distinct numbers could still include one -1, which the size check alone would let
    // pass.
    EXPECT_EQ(images.count(-1), 0u);

    // By its name p.pdf would match the PDF rule, but being a page below another document takes
    // precedence. The page has no folder directly above it, so its path has to be found through
    // Akte.pdf.
    CDokumentendatei* document = AddDocument("Akte.pdf");
    auto* page = new CDokumentendatei;
    page->SetDateiname("p.pdf");
    document->AppendFollowOnPage(page);
    EXPECT_EQ(page->GetImageIndex(), g_nImage12517);
    EXPECT_EQ(page->GetFullPath(), CString(Path("p.pdf")));
}

TEST_F(CDokumentendateiDisplayTest, TypeRulesUpperCaseTheNameOneUnitAtATime)
{
    // The long s upper-cases to S on its own; sharp s and dotless i stay one unit.
    const struct
    {
        // Names are given as UTF-8 bytes. The literal with the o umlaut is split in two because
        // the following c is a hex digit and would otherwise be read as part of the escape.
        const char* name;
        const int* image;
    } cases[] = {
        {"a.pDf", &g_nImage12519},
        {"\xc3\x9f.pdf", &g_nImage12519},
        {"x.xl\xc5\xbf", &g_nImage12520},
        {"x.hTm", &g_nImage12521},
        {"Dpdf.PDx", &g_nImage12511},
        {"x.d\xc3\xb6"
         "c",
         &g_nImage12511},
        {".PDF.doc", &g_nImage12518},
        {"P.DF", &g_nImage12511},
        {"x.htmx.pdf", &g_nImage12519},
    };
    // The type text may stand in the middle of a name, and the order of the rules settles double
    // matches: ".PDF.doc" is a doc and "x.htmx.pdf" a pdf. "Dpdf.PDx" and "P.DF" lack a complete
    // ".PDF" and get the default icon.
    for (const auto& row : cases) {
        const QString name = QString::fromUtf8(row.name);
        SCOPED_TRACE(name.toStdString());
        // Without a file on disk each row would end at the missing-file icon before its name was
        // looked at.
        WriteEmptyFile(Path(name));
        EXPECT_EQ(AddDocument(CString(name))->GetImageIndex(), *row.image);
    }
}

TEST_F(CDokumentendateiDisplayTest, CaptionCountsThePagesAndShowsTheGivenDate)
{
    // The date appears only once Datumsangabe is 1. The count includes the document itself, so two
    // follow-on pages give (3). The count part brings its own trailing space and the date part its
    // own leading one, hence two spaces between them and one left over when the date is switched
    // off.
    CDokumentendatei* document = AddDocument("Akte.pdf");
    document->SetBezeichnungText("Akte");
    document->SetDatum(COleDateTime(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(document->GetBezeichnung(), "Akte");
    document->SetDatumsangabe(1);
    EXPECT_EQ(document->GetBezeichnung(), "Akte 01.03.2024");
    document->AppendFollowOnPage(new CDokumentendatei);
    document->AppendFollowOnPage(new CDokumentendatei);
    EXPECT_EQ(document->GetBezeichnung(), "Akte (3)  01.03.2024");
    document->SetDatumsangabe(0);
    EXPECT_EQ(document->GetBezeichnung(), "Akte (3) ");

    // The long text puts the folder title in front of the plain title and carries neither page
    // count nor date.
    EXPECT_EQ(document->GetLongText(), "Ordner, Akte");
    EXPECT_EQ(document->GetHelpFileName(), "FormCDokumentendatei.htm");
}

TEST_F(CDokumentendateiDisplayTest, ScanDateOfFirstJanuary1900IsTakenFromTheFileWhenShown)
{
    CTreeCtrlEx tree;
    CDokumentendatei* placeholder = AddDocument("eins.tif");
    placeholder->SetScandatum(COleDateTime(1900, 1, 1, 0, 0, 0));
    CDokumentendatei* nearly = AddDocument("eins.tif");
    // Day 2.0 of the OLE calendar is 1 January 1900, since day 0 is 30 December 1899. The extra
    // 4.0e-6 days are about 0.35 seconds, and such a value still has to count as the placeholder.
    nearly->SetScandatum(COleDateTime(2.0 + 4.0e-6));
    CDokumentendatei* invalid = AddDocument("eins.tif");
    COleDateTime noDate;
    // An invalid date is not the placeholder and must stay invalid, just as 2 January 1900 must
    // stay unchanged.
    noDate.SetStatus(COleDateTime::invalid);
    invalid->SetScandatum(noDate);
    CDokumentendatei* dated = AddDocument("eins.tif");
    dated->SetScandatum(COleDateTime(1900, 1, 2, 0, 0, 0));

    // Inserting into the tree is the step that replaces the placeholder; setting the date alone
    // does not.
    for (CDokumentendatei* document : {placeholder, nearly, invalid, dated})
        document->InsertIntoTree(&tree, nullptr, 0);

    // SetUp has just written eins.tif, so the date of the file is today. The expected value has no
    // time of day, which means the scan date is taken over as a whole day.
    const QDate today = QDate::currentDate();
    const COleDateTime todayDate(today.year(), today.month(), today.day(), 0, 0, 0);
    EXPECT_EQ(placeholder->GetScandatum(), todayDate);
    EXPECT_EQ(nearly->GetScandatum(), todayDate);
    EXPECT_EQ(invalid->GetScandatum().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(dated->GetScandatum(), COleDateTime(1900, 1, 2, 0, 0, 0));
}

TEST_F(CDokumentendateiDisplayTest, TreeItemShowsCaptionIconAndAnExpandButtonForPages)
{
    CTreeCtrlEx tree;
    CDokumentendatei* document = AddDocument("zwei.tif");
    document->SetBezeichnungText("Scan");
    // The follow-on page changes the icon: zwei.tif alone would give g_nImage12522, with a page it
    // gives 12516.
    document->AppendFollowOnPage(new CDokumentendatei);
    CDokumentendatei* single = AddDocument("notiz.txt");
    single->SetBezeichnungText("Notiz");

    // With a null parent item the documents become top-level items, in the order of the folder's
    // list.
    folder.InsertListIntoTree(&folder.m_Dokumente, &tree, nullptr, 0);

    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* item = tree.topLevelItem(0);
    EXPECT_EQ(item->text(0), "Scan (2) ");
    EXPECT_EQ(item->data(0, kTreeItemImageRole).toInt(), g_nImage12516);
    EXPECT_FALSE(item->icon(0).isNull());
    EXPECT_EQ(tree.GetTreeEntry(item), document);
    // A tree item gets its expand button from having a child, so the document without pages must
    // have none.
    EXPECT_EQ(item->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "Notiz");
    EXPECT_EQ(tree.topLevelItem(1)->data(0, kTreeItemImageRole).toInt(), g_nImage12511);
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 0);
}
