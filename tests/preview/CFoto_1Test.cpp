/*
 * Drives the document pane m_pane through its public calls, its buttons and window messages, and
 * checks what becomes visible: the picture viewer or the browser page, the label, the page
 * buttons, the printed PDF and the files handed to the opener. Tests write real files through the
 * fixture's helpers and read the result back from the pane. A new file is also announced to the
 * main window, where an event filter counts it. The job list, the current tree entry, the options
 * and the application's printer defaults lie outside the fixture, so changes to them can outlast a
 * test unless they are undone.
 */
#include "preview/CFoto_1.h"

#include "documents/CDokumentendatei.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "platform/RegisteredMessage.h"
#include "preview/CBitmapDisplay.h"
#include "preview/NeighbourDocumentStepper.h"
#include "tests/preview/DocumentViewFixture.h"
#include "tests/preview/PreviewTestImages.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestPreviewHost.h"
#include "tree/CJobList.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "ui/ApplicationPrinter.h"
#include "ui/WindowFunctions.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Counts the announcements of a new file that reach the main window.
class AnnouncementCounter : public QObject
{
public:
    // Returns false so that the window still handles the event itself; the filter merely listens.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // The message number is registered at run time under its name, so the event type has to be
        // computed from the name and cannot be a constant.
        if (event->type() == MessageEventType(RegisterWindowMessage("TORANDOCUMENTPREVIEWCHANGED")))
            ++count;
        return false;
    }
    int count = 0;
};

// Adds the announcement counter to the shared fixture. The filter object needs no explicit
// removal: Qt drops a destroyed QObject from the objects it was watching.
class CFoto_1Test : public DocumentViewFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first because the next line already uses m_window.
        DocumentViewFixture::SetUp();
        m_window->installEventFilter(&m_announcements);
    }
    void TearDown() override
    {
        // The neighbour test makes a local entry the current one, and that entry is gone once the
        // test body ends. Resetting the pointer here keeps it from being followed during the base
        // tear-down or by the next test.
        SetCurrentTreeEntry(nullptr);
        // Removal jobs for temporary copies would otherwise stay in the shared list and be counted
        // by a later test that looks at its size.
        GetJobList().RemoveAll();
        DocumentViewFixture::TearDown();
    }

    TestPreviewHost m_Host;
    AnnouncementCounter m_announcements;
};

// Runs one ShowFile call per kind of name on the same pane, so each case also proves that the pane
// leaves the state of the case before.
TEST_F(CFoto_1Test, ShowFileDispatchesByKind)
{
    WritePicture(PathOf("Foto.JpEg"), 40, 30);
    WritePicture(PathOf("Scan.png"), 40, 30);
    // Spelled with two f, the extension does not count as a picture, unlike .tif, so this existing
    // file ends at the notice page.
    MakeFile("Scan.tiff");
    MakeFile("Notiz", "Notiztext");
    MakeFile("Seite.html", "<p>Seitentext</p>");
    // Just a PDF header and no page, which is why its case compares the address and the copy but
    // no text.
    MakeFile("Beleg.pdf", "%PDF-1.4");

    // The ways a name can take: the viewer, the file's own URL in the browser, a copy in the
    // private temporary folder, the name itself as an address, or a generated notice page.
    enum Road
    {
        Picture,
        InPlace,
        Copy,
        Address,
        Notice
    };
    struct Case
    {
        QString name;
        Road road;
        const char* text; // what the browser's text shows, when it matters
    };
    const std::vector<Case> cases = {
        {PathOf("Foto.JpEg"), Picture, nullptr},
        {PathOf("Scan.png"), Picture, nullptr},
        {PathOf("Scan.tiff"), Notice, "Das Dokument wird nicht in der Vorschau angezeigt."},
        {PathOf("Notiz"), Copy, "Notiztext"},
        {PathOf("Seite.html"), InPlace, "Seitentext"},
        {PathOf("Beleg.pdf"), Copy, nullptr},
        {"https://www.example.invalid/seite", Address, nullptr},
        {PathOf("fehlt.pdf"), Notice, "Das Dokument existiert nicht. Eventuell wurde es extern gelöscht."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name.toStdString());
        // The counter runs on through the whole table, so the check is for one more than before
        // and not for a fixed number.
        const int before = m_announcements.count;
        m_pane->ShowFile(test.name);
        EXPECT_EQ(m_pane->GetCurrentFile(), CString(test.name));
        EXPECT_EQ(m_pane->GetLabelText(), CString(test.name));
        EXPECT_EQ(m_announcements.count, before + 1);
        EXPECT_EQ(m_pane->IsBrowserPageShown(), test.road == Picture ? 0 : 1);
        const QString address = BrowserAddress();
        switch (test.road) {
        case Picture:
            EXPECT_FALSE(m_pane->GetViewer()->GetWorkingImage()->IsNull());
            break;
        case InPlace:
            EXPECT_EQ(address, QUrl::fromLocalFile(test.name).toString());
            break;
        case Copy: {
            const QString copy = QUrl(address).toLocalFile();
            EXPECT_TRUE(copy.startsWith(FsPrivateTempFolder())) << address.toStdString();
            EXPECT_NE(copy, test.name);
            // The copy gets another name but keeps the extension; for "Notiz" both suffixes are
            // empty.
            EXPECT_EQ(QFileInfo(copy).suffix(), QFileInfo(test.name).suffix());
            EXPECT_TRUE(QFileInfo::exists(copy));
            break;
        }
        case Address:
            EXPECT_EQ(address, test.name);
            break;
        case Notice:
            // A notice is itself a file in the private temporary folder, so it has to be told from
            // a copy by its .htm ending and its text.
            EXPECT_TRUE(QUrl(address).toLocalFile().startsWith(FsPrivateTempFolder()))
                << address.toStdString();
            EXPECT_TRUE(address.endsWith(".htm"));
            break;
        }
        if (test.text) {
            EXPECT_TRUE(BrowserText().contains(QString::fromUtf8(test.text))) << BrowserText().toStdString();
        }
    }
    // The copies are removed by the job list a few seconds later.
    EXPECT_GE(GetJobList().GetCount(), 1);
}

// Showing the current file again does nothing new while its first page is visible. From a later
// page, or after another page has taken the browser, the file is loaded afresh and announced
// again. The count therefore goes 1, 1, 2, 3.
TEST_F(CFoto_1Test, TheSameFileIsRedrawnOnItsFirstPageAndReloadedFromLaterPages)
{
    const QString scan = PathOf("Zwei.tif");
    WriteMultiPageTiff(scan, {{30, 20, Qt::red}, {30, 20, Qt::blue}});
    m_pane->ShowFile(scan);
    ASSERT_EQ(m_pane->GetViewer()->GetPageCount(), 2);
    EXPECT_EQ(m_announcements.count, 1);

    // Still on page index 0, so no second announcement follows.
    m_pane->ShowFile(scan);
    EXPECT_EQ(m_announcements.count, 1);

    m_pane->NextPage();
    ASSERT_EQ(m_pane->GetViewer()->GetPageIndex(), 1);
    EXPECT_TRUE(m_pane->CanGoToPreviousPage());
    // Page index 1 is showing, so this call reloads the scan and returns to index 0.
    m_pane->ShowFile(scan);
    EXPECT_EQ(m_pane->GetViewer()->GetPageIndex(), 0);
    EXPECT_EQ(m_announcements.count, 2);

    // A page shown from outside replaces the picture: the file is loaded again afterwards.
    m_pane->ShowInBrowser(MakeFile("Hinweis.html"));
    m_pane->ShowFile(scan);
    EXPECT_EQ(m_pane->IsBrowserPageShown(), 0);
    // ShowInBrowser and the ShowFile after it add one announcement between them.
    EXPECT_EQ(m_announcements.count, 3);
}

// The nine buttons show their pictures; the two page buttons work only where there is a page to go to.
TEST_F(CFoto_1Test, TheButtonsShowPicturesAndThePageButtonsFollowThePages)
{
    // Yields null when the id is missing or belongs to something other than a push button; the
    // assertion in the check below stops before such a pointer is used.
    const auto button = [this](int id) { return qobject_cast<QPushButton*>(GetDlgItem(m_pane, id)); };
    // A failed ASSERT inside the lambda leaves the lambda, not the test, so later steps still run.
    const auto check = [&](const char* step) {
        for (int id = 1000; id <= 1008; ++id) {
            ASSERT_TRUE(button(id)) << id;
            EXPECT_TRUE(button(id)->text().isEmpty()) << step << " " << id;
            EXPECT_FALSE(button(id)->icon().isNull()) << step << " " << id;
        }
    };
    check("created");
    // Reloading the texts must not put captions back on buttons that show pictures.
    m_pane->ReloadTexts();
    check("texts reloaded");

    const QString scan = PathOf("Drei.tif");
    WriteMultiPageTiff(scan, {{30, 20, Qt::red}, {30, 20, Qt::green}, {30, 20, Qt::blue}});
    const QString single = WritePicture(PathOf("Eins.png"), 30, 20);
    struct Case
    {
        const char* step;
        std::function<void()> action;
        bool next;
        bool previous;
    };
    // The steps build on each other and must keep their order. From the first scan page the index
    // goes 0, 1, 2, stays at 2 for the click on the disabled button, and returns to 1.
    const Case cases[] = {
        {"nothing shown", [] {}, false, false},
        {"one page", [&] { m_pane->ShowFile(single); }, false, false},
        {"first of three", [&] { m_pane->ShowFile(scan); }, true, false},
        {"next clicked", [&] { QTest::mouseClick(button(1000), Qt::LeftButton); }, true, true},
        {"next clicked again", [&] { QTest::mouseClick(button(1000), Qt::LeftButton); }, false, true},
        // A disabled button does nothing.
        {"next clicked on the last", [&] { QTest::mouseClick(button(1000), Qt::LeftButton); }, false, true},
        {"previous clicked", [&] { QTest::mouseClick(button(1001), Qt::LeftButton); }, true, true},
        {"file gone", [&] { QFile::remove(scan); }, false, false},
    };
    for (const Case& testCase : cases) {
        testCase.action();
        // The states are recomputed explicitly because an action need not touch the pane: "file
        // gone" just deletes the file on disk, and both page buttons must then be off.
        m_pane->UpdateButtonStates();
        EXPECT_EQ(button(1000)->isEnabled(), testCase.next) << testCase.step;
        EXPECT_EQ(button(1001)->isEnabled(), testCase.previous) << testCase.step;
        // The other seven buttons do not depend on the pages or on a file being shown.
        for (int id = 1002; id <= 1008; ++id)
            EXPECT_TRUE(button(id)->isEnabled()) << testCase.step << " " << id;
    }
    // Deleting the file turned the buttons off but left the viewer on the page reached by the last
    // click.
    EXPECT_EQ(m_pane->GetViewer()->GetPageIndex(), 1);
}

TEST_F(CFoto_1Test, ANameIsCutBeforeItsHashMark)
{
    // Without an extension every name is shown in the browser; the part from "#" on is no file name.
    MakeFile("Notiz", "erste Notiz");
    // Both files exist with different texts, so the text in the browser tells which of them was
    // opened.
    const QString marked = MakeFile("Notiz#2", "zweite Notiz");
    m_pane->ShowFile(marked);
    EXPECT_TRUE(BrowserText().contains("erste Notiz")) << BrowserText().toStdString();
}

TEST_F(CFoto_1Test, PicturesAndQuickViewFilesAreToldByTheirExtension)
{
    struct Case
    {
        const char* name;
        bool picture;
        bool quickView;
    };
    const std::vector<Case> cases = {
        {"/a/Bild.png", true, true},   {"/a/Bild.JPEG", true, false},  {"/a/Bild.jpg", true, true},
        {"/a/Bild.Bmp", true, false},  {"/a/Bild.TIF", true, true},    {"/a/Bild.tiff", false, false},
        {"/a/Seite.htm", false, true}, {"/a/Seite.ht", false, true},   {"/a/ohne", false, true},
        {"/a.b/ohne", false, true},    {"/a/Brief.doc", false, false}, {"/a/Beleg.PDF", false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CFoto_1::IsImageFile(test.name), test.picture);
        EXPECT_EQ(m_pane->IsQuickViewFile(test.name), test.quickView);
    }
    // The option extends the built-in quick view extensions: .doc was refused in the table above
    // and is now accepted, again regardless of case.
    theOptions.SetErweiterungen_Schnellansicht(".doc");
    EXPECT_TRUE(m_pane->IsQuickViewFile("/a/Brief.DOC"));
}

// The project tree as a tree widget whose items carry their entries.
class WidgetNavigator : public ProjectTreeNavigator
{
public:
    // A null parent creates a top-level item. Qt's item tree owns the items, while the entries
    // stay with the caller and must outlive the navigator's use.
    QTreeWidgetItem* Add(QTreeWidgetItem* parent, CTreeEntry* entry)
    {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        m_entries[item] = entry;
        return item;
    }
    // The map is keyed by item, so the way back from entry to item is a linear search; null means
    // the entry is not in the tree.
    void* FindTreeItem(CTreeEntry* entry) override
    {
        for (auto& [item, itemEntry] : m_entries) {
            if (itemEntry == entry)
                return item;
        }
        return nullptr;
    }
    // An item that did not come from Add yields null, because operator[] inserts an empty value
    // for it.
    CTreeEntry* EntryOf(void* item) override { return m_entries[static_cast<QTreeWidgetItem*>(item)]; }
    bool HasChildren(void* item) override { return static_cast<QTreeWidgetItem*>(item)->childCount() > 0; }
    bool IsExpanded(void* item) override { return static_cast<QTreeWidgetItem*>(item)->isExpanded(); }
    void Expand(void* item) override { static_cast<QTreeWidgetItem*>(item)->setExpanded(true); }
    // Follows the rows as displayed: children of a collapsed item are passed over, and null marks
    // the end of the tree.
    void* NextVisible(void* item) override { return tree.itemBelow(static_cast<QTreeWidgetItem*>(item)); }
    void* PreviousVisible(void* item) override { return tree.itemAbove(static_cast<QTreeWidgetItem*>(item)); }
    // Records the call without moving a selection, so a test can compare the whole sequence of
    // marked entries.
    void Mark(CTreeEntry* entry) override { marked.push_back(entry); }

    QTreeWidget tree;
    std::vector<CTreeEntry*> marked;

private:
    std::map<QTreeWidgetItem*, CTreeEntry*> m_entries;
};

// Steps from document to document in display order. Folders are passed over without being opened,
// while a document with follow-on pages is expanded so that its pages take part.
TEST_F(CFoto_1Test, TheNeighbourStepGoesThroughFollowOnPages)
{
    // Folder A: document 1 with pages 1a, 1b; a collapsed folder B with document 3; document 2.
    CTreeEntry folderA, folderB;
    CDokumentendatei one, pageA, pageB, two, three;
    WidgetNavigator navigator;
    QTreeWidgetItem* a = navigator.Add(nullptr, &folderA);
    QTreeWidgetItem* first = navigator.Add(a, &one);
    navigator.Add(first, &pageA);
    navigator.Add(first, &pageB);
    QTreeWidgetItem* b = navigator.Add(a, &folderB);
    navigator.Add(b, &three);
    navigator.Add(a, &two);
    // With A open and the rest collapsed the rows are A, one, B, two.
    a->setExpanded(true);
    bool treePresent = false;
    m_Host.projectTree = [&]() -> ProjectTreeNavigator* { return treePresent ? &navigator : nullptr; };
    // The message goes to the viewer's parent window, so the test takes the route through the
    // message handler instead of calling the stepper directly.
    QWidget* viewerParent = m_pane->GetViewer()->parentWidget();
    // The direction is 1 or -1. WPARAM is unsigned, so -1 arrives as a huge value that the
    // receiver has to turn back into a signed number. A nonzero result means that a neighbour was
    // found.
    auto step = [&](CTreeEntry* from, int direction) {
        m_pane->SetDocumentEntry(from);
        return SendMessage(viewerParent, CBitmapDisplay::NeighbourDocumentMessage,
                           static_cast<WPARAM>(direction), 0);
    };

    // Without a project tree nothing moves.
    EXPECT_FALSE(step(&one, 1));
    treePresent = true;
    // Document one gets expanded, and its first page, pageA, is the next entry.
    EXPECT_TRUE(step(&one, 1));
    EXPECT_TRUE(first->isExpanded());
    // From pageB the next row is folder B, which stays closed, so its document three is skipped
    // and two is marked.
    EXPECT_TRUE(step(&pageB, 1));
    EXPECT_FALSE(b->isExpanded());
    // Two is the last row, so the step fails and marks nothing.
    EXPECT_FALSE(step(&two, 1));
    first->setExpanded(false);
    // Going back passes folder B and reaches the collapsed document one; it is expanded and its
    // last page, pageB, is marked.
    EXPECT_TRUE(step(&two, -1));
    // Above one there is just folder A, which is no document, so the step fails.
    EXPECT_TRUE(step(&one, -1) == false);
    // Without a document entry the marked tree entry is the start.
    SetCurrentTreeEntry(&two);
    EXPECT_TRUE(step(nullptr, -1));
    // One mark per successful step; the three failed steps leave no trace.
    const std::vector<CTreeEntry*> expected = {&pageA, &two, &pageB, &pageB};
    EXPECT_EQ(navigator.marked, expected);
}

TEST_F(CFoto_1Test, APictureIsPrintedFittedToThePageWithItsProportions)
{
    // Wide and in two colours: red on top, blue below.
    QImage picture(200, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The temporary painter ends with this statement, so the picture is no longer being painted on
    // when it is saved.
    QPainter(&picture).fillRect(0, 25, 200, 25, Qt::blue);
    const QString path = PathOf("Quer.png");
    ASSERT_TRUE(picture.save(path));
    m_pane->ShowFile(path);

    const QString output = PathOf("Druck.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    m_pane->PrintPicture(&printer);

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(output), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QSizeF points = pdf.pagePointSize(0);
    // Rendered at one pixel per point, so an A4 page becomes roughly 595 by 842 pixels.
    const QImage rendered = pdf.render(0, points.toSize());
    ASSERT_FALSE(rendered.isNull());
    // On paper: where nothing is printed the page stays white.
    QImage page(rendered.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, rendered);
    // The wide picture fills the portrait page's width in a band across its middle: red just above the
    // middle, blue just below, the paper white above and below the band.
    const int x = page.width() / 2;
    // At 4 to 1 the picture is at most a quarter of the page width high, about 149 of 595 pixels,
    // centred on row 421. This value is half of that, 74, and half of it again puts the samples at
    // rows 384 and 458, well inside their colours. The white samples at rows 168 and 673 lie far
    // outside the band.
    const int band = page.width() / 8;
    const QColor above(page.pixel(x, page.height() / 2 - band / 2));
    const QColor below(page.pixel(x, page.height() / 2 + band / 2));
    // Limits instead of exact colours leave room for small shifts from scaling and rendering.
    EXPECT_TRUE(above.red() > 200 && above.blue() < 60);
    EXPECT_TRUE(below.blue() > 200 && below.red() < 60);
    EXPECT_EQ(QColor(page.pixel(x, page.height() / 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(page.pixel(x, page.height() * 4 / 5)), QColor(Qt::white));
}

TEST_F(CFoto_1Test, NothingIsPrintedWithoutAPicture)
{
    // An HTML file goes to the browser, so the viewer has no picture to print.
    m_pane->ShowFile(MakeFile("Text.html"));
    const QString output = PathOf("Leer.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    m_pane->PrintPicture(&printer);
    // A print job that had begun would have created the output file, so its absence shows that
    // none was started.
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(CFoto_1Test, WithoutAPrinterTheUserIsTold)
{
    // The print system is pointed at a server that does not exist, so no printer of the machine is seen.
    qputenv("CUPS_SERVER", PathOf("keine-cups.sock").toUtf8());
    // Ends the test before PrintPicture could reach a real printer.
    ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty() && QPrinterInfo::defaultPrinter().isNull())
        << "a printer is still found with CUPS_SERVER pointing nowhere";
    // Must exist before PrintPicture runs, so that the message is recorded here.
    ScriptedMessageBoxes boxes;
    WritePicture(PathOf("Bild.png"), 10, 10);
    m_pane->ShowFile(PathOf("Bild.png"));
    m_pane->PrintPicture();
    EXPECT_EQ(boxes.Texts(), QStringList{"kein Drucker gefunden"});
}

// The document's own "Drucken" asks the pane to print without a printer: the pane's printer starts from
// the application's stored orientation and copies, as the main window's print does.
TEST_F(CFoto_1Test, APrintWithoutAGivenPrinterStartsFromTheApplicationsSettings)
{
    // As the checks below show, the first number stands for landscape and the second is the count
    // of copies.
    SetApplicationPrinterDefaults({2, 3});
    qputenv("CUPS_SERVER", PathOf("keine-cups.sock").toUtf8());
    ScriptedMessageBoxes boxes;
    WritePicture(PathOf("Bild.png"), 10, 10);
    m_pane->ShowFile(PathOf("Bild.png"));
    m_pane->PrintPicture();
    // The pane has its printer object even though no printer is installed; the following lines
    // dereference it.
    ASSERT_NE(m_pane->GetPrinter(), nullptr);
    EXPECT_EQ(m_pane->GetPrinter()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(m_pane->GetPrinter()->copyCount(), 3);
    // Printer() hands out the same object and does not create another one.
    EXPECT_EQ(&m_pane->Printer(), m_pane->GetPrinter());
    // The defaults are shared by the application, so they are withdrawn again for the tests that
    // follow.
    ForgetApplicationPrinterDefaults();
}

// The open command looks for an office file with the same base name beside the PDF. Here both a
// .docx and an .rtf exist, and the .docx is opened.
TEST_F(CFoto_1Test, OpenPrefersTheOfficeOriginalAndEmptiesTheLabel)
{
    const QString record = InstallRecordingOpener();
    const QString pdf = MakeFile("Brief.pdf", "%PDF-1.4");
    const QString original = MakeFile("Brief.docx", "Brieftext");
    MakeFile("Brief.rtf", "Brieftext");

    m_pane->ShowFile(pdf);
    EXPECT_TRUE(m_pane->OnCommand(CFoto_1::OpenCommandId));
    EXPECT_TRUE(m_pane->GetLabelText().IsEmpty());
    EXPECT_EQ(RecordedOpens(record), QStringList{original});

    // Neither original nor file: nothing is opened, the label is emptied all the same.
    m_pane->SetLabelText(PathOf("weg.pdf"));
    EXPECT_TRUE(m_pane->OnCommand(CFoto_1::OpenCommandId));
    EXPECT_TRUE(m_pane->GetLabelText().IsEmpty());
    // An unwanted open might be recorded with a delay; the wait gives it time to appear before the
    // list is compared.
    QTest::qWait(300);
    EXPECT_EQ(RecordedOpens(record), QStringList{original});
}

// Adds the candidates one after the other: none gives an empty result, then the .rtf is found,
// then the .docx takes precedence over it. The .PDF in capitals is accepted as well.
TEST_F(CFoto_1Test, OfficeOriginalsAreFoundInTheirOrder)
{
    const QString pdf = MakeFile("Angebot.PDF", "%PDF-1.4");
    EXPECT_TRUE(FindOfficeOriginal(pdf).IsEmpty());
    const QString rtf = MakeFile("Angebot.rtf");
    EXPECT_EQ(FindOfficeOriginal(pdf), CString(rtf));
    const QString docx = MakeFile("Angebot.docx");
    EXPECT_EQ(FindOfficeOriginal(pdf), CString(docx));
    // The search starts from PDFs: a .docx has no original, although an .rtf of the same name lies
    // beside it.
    EXPECT_TRUE(FindOfficeOriginal(docx).IsEmpty());
    EXPECT_TRUE(FindOfficeOriginal(PathOf("fehlt.pdf")).IsEmpty());
}

TEST_F(CFoto_1Test, TheNoticePageMatchesItsForm)
{
    // The name holds all the characters that need escaping in HTML. The file is never created, so
    // the page has no line with a modification date.
    const QString missing = PathOf("Fehlt & \"Co\" <1>.pdf");
    const CString page = CFoto_1::BuildNoticePage(missing, "Dokument", "A < B & 'C'");
    // PathOf is given the already escaped name, which works as long as the test folder's own path
    // contains no character that needs escaping. The apostrophes in the message stay as they are.
    const QString expected =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n<style>\n"
        "  * { box-sizing: border-box; }\n"
        "  html, body { margin: 0; padding: 0; width: 100%; height: 100%; background: #f3f3f3; font-family: "
        "'Segoe UI', system-ui, -apple-system, sans-serif; color: #1b1b1b; }\n"
        "  body { display: flex; align-items: flex-start; justify-content: center; padding: 28px 20px; }\n"
        "  .card { width: 100%; max-width: 680px; background: #ffffff; border: 1px solid #e0e0e0; "
        "border-radius: "
        "8px; padding: 24px 28px; box-shadow: 0 2px 8px rgba(0,0,0,0.04); }\n"
        "  .header { display: flex; align-items: center; gap: 12px; margin-bottom: 16px; }\n"
        "  .badge { width: 32px; height: 32px; border-radius: 50%; background: #fff4ce; color: #9d5d00; "
        "display: "
        "flex; align-items: center; justify-content: center; font-weight: 600; font-size: 16px; flex-shrink: "
        "0; }\n"
        "  h1 { margin: 0; font-size: 18px; font-weight: 600; color: #1b1b1b; }\n"
        "  .path { background: #f6f8fa; border: 1px solid #e5e7eb; border-radius: 6px; padding: 10px 12px; "
        "font-family: 'Cascadia Mono', Consolas, monospace; font-size: 12.5px; color: #24292f; word-break: "
        "break-all; margin: 0 0 14px 0; }\n"
        "  .meta { font-size: 13px; color: #4b5563; margin: 0 0 12px 0; }\n"
        "  .msg { font-size: 13.5px; color: #616161; margin: 0; line-height: 1.5; }\n"
        "</style></head><body><div class=\"card\">\n"
        "  <div class=\"header\"><div class=\"badge\">!</div><h1>Dokument</h1></div>\n"
        "  <div class=\"path\">" +
        PathOf("Fehlt &amp; &quot;Co&quot; &lt;1&gt;.pdf") +
        "</div>\n"
        "  <p class=\"msg\">A &lt; B &amp; 'C'</p>\n"
        "</div></body></html>\n";
    EXPECT_EQ(page.q(), expected);

    const QString present = MakeFile("Da.odt");
    // For an existing file the page gains the date line. Its beginning alone is compared, since
    // the time depends on when the test runs.
    const QString withDate = CFoto_1::BuildNoticePage(present, "Dokument", "x").q();
    EXPECT_TRUE(withDate.contains("  <div class=\"meta\"><strong>letzte Änderung: "))
        << withDate.toStdString();
}

} // namespace
