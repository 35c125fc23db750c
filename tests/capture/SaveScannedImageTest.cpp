/*
 * Checks what becomes of a scanned page handed to SaveScannedImage: where it is written, under
 * which name and in which format, what is shown on refusal, and whether text recognition follows.
 * A page goes to the rescan target, to the folder marked in the tree, or otherwise to the inbox.
 * Tests set options, target or replacement functions first, call Store, then read back the files,
 * the message boxes, the inbox pane and the view. Options, target, tree entry and replacements are
 * global, so the fixture resets them around each test.
 */
#include "capture/SaveScannedImage.h"
#include "capture/RescanTarget.h"
#include "capture/SavePageInFormat.h"
#include "capture/ScanInboxName.h"
#include "documents/CDokumentendatei.h"
#include "documents/ImagePdfWriter.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "platform/GdiplusBitmap.h"
#include "preview/CFoto_1.h"
#include "preview/PixelOperations.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/platform/TwainTestSupport.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestCaptureHost.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CurrentTreeEntry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Matters just for pages of 2 to 8 bits. None goes with 24 bits; on an indexed page it would give
// the coloured palette.
enum class Palette
{
    None,
    Gray,
    Colour
};

// A 6 × 4 page at the bit count: 1 bit is Mono, 2 to 8 bits an 8-bit indexed picture with 2^b entries
// (gray or coloured), 24 bits RGB.
std::unique_ptr<GdiplusBitmap> Page(int bits, Palette palette = Palette::Gray)
{
    QImage image;
    if (bits == 1) {
        image = QImage(6, 4, QImage::Format_Mono);
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        image.fill(1);
    } else if (bits <= 8) {
        image = QImage(6, 4, QImage::Format_Indexed8);
        QList<QRgb> colors;
        for (int i = 0; i < (1 << bits); ++i) {
            // Spreads the entries over the full range: 2 bits give 0, 85, 170 and 255. The
            // coloured palette runs from blue to red over the same levels.
            const int level = i * 255 / ((1 << bits) - 1);
            colors << (palette == Palette::Gray ? qRgb(level, level, level) : qRgb(level, 0, 255 - level));
        }
        image.setColorTable(colors);
        // Fills with palette index 1, not with a colour: level 85 at 2 bits, level 1 at 8 bits.
        image.fill(1);
    } else {
        image = QImage(6, 4, QImage::Format_RGB888);
        image.fill(QColor(200, 30, 40));
    }
    // 11811 dots per metre are 300 dpi.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    return std::make_unique<GdiplusBitmap>(image);
}

// Tells the format from the content, not from the extension, so a page written in another format
// than its name says is noticed.
QByteArray FileFormat(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing";
    // Checked by its first bytes, before the image reader is asked for the other formats.
    if (file.peek(5) == "%PDF-")
        return "pdf";
    return QImageReader(path).format();
}

// Creates missing parent folders and replaces an existing file. The default content "old" marks a
// file that a test expects to stay untouched. A failed ASSERT here ends this function, not the
// calling test.
void Touch(const QString& path, const QByteArray& content = "old")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Gives an empty array for a missing file too, so a comparison with "old" fails both when the file
// was overwritten and when it is gone.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PageStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // directory.
        ASSERT_TRUE(m_Dir.isValid());
        theOptions.ResetToDefaults();
        // Both switches are off, so storing a page starts no recognition unless a test asks for
        // it.
        theOptions.OcrAutoNachScan = 0;
        theOptions.KiAutoNachScan = 0;
        theOptions.Eingangsverzeichnis = CDirectory(Inbox());
        QDir().mkpath(Inbox());
        ClearRescanTarget();
        SetCurrentTreeEntry(nullptr);
        // Uses the real PDF writer; the test of a failed rescan puts a failing one in its place.
        m_Host.convertImageFileToPdf = [](const CString& image, const CString& pdf) {
            return ConvertImageFileToPdf(image, pdf);
        };
        // Records the paths reported for the inbox, so tests can also see that a page stored
        // elsewhere is not reported.
        m_Host.addScannedFile = [this](const CString& path) { m_InboxPane << path.q(); };
        m_View = std::make_unique<CFoto_1>();
        // Registered as a plain pointer; TearDown has to withdraw it before the fixture destroys
        // the view.
        SetDocumentViewPane(m_View.get());
    }
    void TearDown() override
    {
        SetDocumentViewPane(nullptr);
        // Tests install lambdas that refer to their local variables. Those are gone by now, so the
        // lambdas must not stay in place for the next test.
        SetScanImageSaver(nullptr);
        SetScanInboxListing(nullptr);
        SetCurrentTreeEntry(nullptr);
        ClearRescanTarget();
        theOptions.ResetToDefaults();
    }
    QString Inbox() const { return m_Dir.filePath("Scaneingang"); }
    QString InInbox(const QString& name) const { return QDir(Inbox()).filePath(name); }
    QStringList InboxFiles() const { return QDir(Inbox()).entryList(QDir::Files, QDir::Name); }
    bool Store(int bits, Palette palette = Palette::Gray)
    {
        // The same bit count builds the page and is passed along. The page lives until the end of
        // this statement, so the pointer is valid just during the call.
        return SaveScannedImage(nullptr, Page(bits, palette).get(), bits);
    }
    // A fake OCR program that writes "<base>.txt" and notes the image it was given.
    void UseFakeOcr()
    {
        const QString program = m_Dir.filePath("ocr/tesseract");
        // The script appends its first argument to "ocr/images", one line per run, so tests can
        // count the runs and see which image each was given.
        Touch(program, "#!/bin/sh\necho \"$1\" >> \"" + m_Dir.filePath("ocr/images").toUtf8() +
                           "\"\necho Text > \"$2.txt\"\n");
        // A newly written file is not executable, so the script could not be started without this.
        QFile::setPermissions(program,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        theOptions.tesseract = CFilename(program);
        theOptions.Parameter_tesseract = "-l deu";
    }
    // The folder may already hold images of others; tests therefore compare the list before and
    // after instead of expecting it to be empty.
    QStringList TemporaryImages() const
    {
        return QDir(FsPrivateTempFolder()).entryList({"*.tif", "*.jpg"}, QDir::Files);
    }

    TestCaptureHost m_Host;
    QTemporaryDir m_Dir;
    ScriptedMessageBoxes m_Boxes;
    QStringList m_InboxPane;
    // Declared last and so destroyed first, before m_Dir removes the directory with the page the
    // view shows.
    std::unique_ptr<CFoto_1> m_View;
};

} // namespace

TEST_F(PageStore, FormatByColourDepthAndOptions)
{
    struct Case
    {
        int bits;
        Palette palette;
        int blackWhite, gray, colour;
        const char* file;
        QByteArray format;
    };
    // Some rows set an option that must not count: an 8-bit gray page with the colour option at 2
    // is still a JPEG, not a PDF. For gray and colour alike, 0 gives JPEG, 1 TIFF, 2 PDF and 3
    // PNG; gray 7 also gives PNG.
    const Case cases[] = {
        {1, Palette::Gray, 0, 0, 0, "B000001.tif", "tiff"},
        {1, Palette::Gray, 1, 0, 0, "B000001.pdf", "pdf"},
        // Named by the black-and-white option (".TIF"), written by the grayscale one.
        {2, Palette::Gray, 0, 0, 0, "B000001.jpg", "jpeg"},
        {2, Palette::Gray, 0, 3, 0, "B000001.png", "png"},
        {8, Palette::Gray, 0, 0, 2, "B000001.jpg", "jpeg"},
        {8, Palette::Gray, 0, 1, 0, "B000001.tif", "tiff"},
        {8, Palette::Gray, 0, 2, 0, "B000001.pdf", "pdf"},
        {8, Palette::Gray, 0, 3, 0, "B000001.png", "png"},
        {8, Palette::Gray, 0, 7, 0, "B000001.png", "png"},
        // A coloured palette is a colour page.
        {8, Palette::Colour, 0, 1, 0, "B000001.jpg", "jpeg"},
        {8, Palette::Colour, 0, 0, 1, "B000001.tif", "tiff"},
        {24, Palette::None, 0, 1, 0, "B000001.jpg", "jpeg"},
        {24, Palette::None, 0, 0, 1, "B000001.tif", "tiff"},
        {24, Palette::None, 0, 0, 2, "B000001.pdf", "pdf"},
        {24, Palette::None, 0, 0, 3, "B000001.png", "png"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(QString("%1 bits, options %2/%3/%4")
                         .arg(testCase.bits)
                         .arg(testCase.blackWhite)
                         .arg(testCase.gray)
                         .arg(testCase.colour)
                         .toStdString());
        // Each row starts with an empty inbox, so the numbering begins at B000001 again.
        QDir(Inbox()).removeRecursively();
        QDir().mkpath(Inbox());
        m_InboxPane.clear();
        theOptions.Speichern_als = testCase.blackWhite;
        theOptions.Graustufen_Speichern_als = testCase.gray;
        theOptions.Farbe_Speichern_als = testCase.colour;
        ASSERT_TRUE(Store(testCase.bits, testCase.palette));
        EXPECT_EQ(InboxFiles(), QStringList{testCase.file});
        EXPECT_EQ(FileFormat(InInbox(testCase.file)), testCase.format);
        // The reported path has to be that of the file really written, also where the extension
        // changed from ".TIF" to ".jpg".
        EXPECT_EQ(m_InboxPane, QStringList{InInbox(testCase.file)});
        EXPECT_EQ(m_View->GetCurrentFile(), CString(InInbox(testCase.file)));
    }
    EXPECT_EQ(m_Boxes.Count(), 0);
}

TEST_F(PageStore, InboxNumbersTakenInAnyLetterCase)
{
    theOptions.Farbe_Speichern_als = 1;
    // Numbers 1 to 5 are taken in mixed spelling. A case-sensitive comparison would find one of
    // them free on a file system that tells cases apart.
    for (const char* name : {"B000001.TIF", "b000002.tif", "B000003.Tif", "B000004.tif", "B000005.TIF"})
        Touch(InInbox(name));
    // Another extension does not take the number.
    Touch(InInbox("B000006.JPG"));
    ASSERT_TRUE(Store(24, Palette::None));
    EXPECT_TRUE(QFileInfo::exists(InInbox("B000006.tif")));
    EXPECT_EQ(Read(InInbox("B000005.TIF")), "old");
    // The page just stored takes number 6 as well, so this one gets 7.
    ASSERT_TRUE(Store(24, Palette::None));
    EXPECT_TRUE(QFileInfo::exists(InInbox("B000007.tif")));

    // A 2-bit gray page is named ".TIF" but written as JPEG: a JPEG of the number takes it too.
    QDir(Inbox()).removeRecursively();
    Touch(InInbox("B000001.jpg"));
    ASSERT_TRUE(Store(2));
    // Without the check for the written extension, number 1 would look free and the old JPEG would
    // be overwritten.
    EXPECT_EQ(InboxFiles(), (QStringList{"B000001.jpg", "B000002.jpg"}));
    EXPECT_EQ(Read(InInbox("B000001.jpg")), "old");
}

TEST_F(PageStore, NoFreeInboxNameRefusesThePage)
{
    QStringList names;
    for (int number = 1; number <= lastScanInboxNumber; ++number)
        names << ScanInboxName(number, ".TIF").q();
    // Replaces reading the directory, so the full inbox need not exist on disk. The list is
    // captured by reference: removing a name below changes what the next search sees.
    SetScanInboxListing([&names](const CString&) { return names; });
    theOptions.Farbe_Speichern_als = 1;
    EXPECT_FALSE(Store(24, Palette::None));
    EXPECT_EQ(m_Boxes.Texts(),
              QStringList{"Im Scaneingangsverzeichnis sind keine freien Dateinamen mehr verfügbar."});
    EXPECT_TRUE(InboxFiles().isEmpty());
    // The last number is still given when it is free.
    names.removeLast();
    // With the last name removed, B999999 is the one free number, which shows that the range
    // includes its end.
    EXPECT_EQ(NextFreeScanInboxName(CString(Inbox()), ".TIF").q(), InInbox("B999999.TIF"));
}

TEST_F(PageStore, RescansWriteByTheFilesOwnExtensionAndClearTheTarget)
{
    struct Case
    {
        const char* file;
        int bits;
        QByteArray format;
        const char* message;
    };
    // The extension of the existing file decides, not bit count or options: a 1-bit page becomes a
    // JPEG in "Seite.JPG", though the inbox would get it as TIFF or PDF.
    const Case cases[] = {
        // A colour page whose option says JPEG keeps the TIFF of the page.
        {"Seite.tiff", 24, "tiff", nullptr},
        {"Seite.JPG", 1, "jpeg", nullptr},
        {"Seite.png", 8, "png", nullptr},
        {"Seite.pdf", 1, "pdf", nullptr},
        {"Seite.bmp", 24, "old",
         "Die Seite kann nicht erneut gescannt werden: das Format ».bmp« wird vom Scanvorgang nicht "
         "geschrieben."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.file);
        m_Boxes.Clear();
        // A folder per extension, such as "Akte-tiff", so the listing below sees just the file of
        // this row.
        const QString folder = m_Dir.filePath(QString("Akte-") + QFileInfo(testCase.file).suffix());
        const QString path = folder + "/" + testCase.file;
        Touch(path);
        // Set anew for each row, because storing clears the target, after a refusal as well.
        SetRescanTarget(nullptr, CString(path));
        EXPECT_EQ(Store(testCase.bits, Palette::Gray), testCase.message == nullptr);
        EXPECT_FALSE(GetRescanTarget().active);
        // Hidden files are listed too, so a temporary file left beside the page would be noticed.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{testCase.file});
        if (testCase.message) {
            EXPECT_EQ(m_Boxes.Texts(), QStringList{testCase.message});
            EXPECT_EQ(Read(path), "old");
        } else {
            EXPECT_EQ(FileFormat(path), testCase.format);
            EXPECT_EQ(m_Boxes.Count(), 0);
        }
    }
    // A rescan replaces its page in place: nothing goes to the inbox, and nothing is reported to
    // its pane.
    EXPECT_TRUE(m_InboxPane.isEmpty());
    EXPECT_TRUE(InboxFiles().isEmpty());
}

TEST_F(PageStore, FailedRescanKeepsTheOldPage)
{
    // The PDF writer fails after writing half a file.
    m_Host.convertImageFileToPdf = [](const CString&, const CString& pdf) {
        // Writes to the path it is given and then returns 0 for failure. The old page survives
        // only if that path is not the page itself.
        Touch(pdf.q(), "half");
        return 0;
    };
    const QString path = m_Dir.filePath("Akte/Seite.pdf");
    Touch(path);
    SetRescanTarget(nullptr, CString(path));
    EXPECT_FALSE(Store(1));
    EXPECT_EQ(Read(path), "old");
    // The half-written file must be gone as well, hidden or not.
    EXPECT_EQ(QDir(m_Dir.filePath("Akte")).entryList(QDir::Files | QDir::Hidden), QStringList{"Seite.pdf"});
    EXPECT_EQ(m_Boxes.Texts(), QStringList{"Fehler beim Speichern des Dokumentes " + path + "."});
}

TEST_F(PageStore, JpegRefusedAsItIsGoesThroughA24BitCopy)
{
    QList<QImage::Format> offered;
    // Notes the pixel format of each attempt and refuses JPEG for anything but 24-bit RGB; other
    // calls write the file for real.
    SetScanImageSaver([&](GdiplusBitmap* image, const CString& file, const CString& mime) {
        offered << image->GetImage().format();
        if (mime == "image/jpeg" && image->GetImage().format() != QImage::Format_RGB888)
            return false;
        return SaveImageWithEncoder(image, file, mime);
    });
    const QString path = m_Dir.filePath("Akte/Seite.jpg");
    Touch(path);
    SetRescanTarget(nullptr, CString(path));
    ASSERT_TRUE(Store(1));
    // Two attempts in this order: the 1-bit page as it is, then its 24-bit copy. The copy is made
    // only after a refusal.
    EXPECT_EQ(offered, (QList<QImage::Format>{QImage::Format_Mono, QImage::Format_RGB888}));
    EXPECT_EQ(FileFormat(path), "jpeg");
}

TEST_F(PageStore, PdfPageIsRecognisedFromItsTemporaryTiff)
{
    UseFakeOcr();
    theOptions.Speichern_als = 1;
    theOptions.OcrAutoNachScan = 1;
    const QStringList before = TemporaryImages();
    ASSERT_TRUE(Store(1));
    EXPECT_EQ(FileFormat(InInbox("B000001.pdf")), "pdf");
    // Recognition goes on after Store has returned, so its text file has to be waited for. It lies
    // beside the PDF under the same base name.
    ASSERT_TRUE(WaitForCondition([&] { return QFileInfo::exists(InInbox("B000001.txt")); }));
    const QStringList recognised =
        QString::fromUtf8(Read(m_Dir.filePath("ocr/images"))).split('\n', Qt::SkipEmptyParts);
    // One line means one run of the program; it was given the TIFF, not the PDF.
    ASSERT_EQ(recognised.size(), 1);
    EXPECT_TRUE(recognised.first().endsWith(".tif"));
    // The temporary TIFF is gone once recognised.
    EXPECT_TRUE(WaitForCondition([&] { return !QFileInfo::exists(recognised.first()); }));
    EXPECT_EQ(TemporaryImages(), before);
}

TEST_F(PageStore, PdfPageWithoutOcrProgramQueuesNothing)
{
    // Recognition is switched on, but its program does not exist. The PDF is stored all the same,
    // with no message and no temporary TIFF left behind.
    theOptions.tesseract = CFilename(m_Dir.filePath("nirgends/kein-ocr-programm"));
    theOptions.Speichern_als = 1;
    theOptions.OcrAutoNachScan = 1;
    const QStringList before = TemporaryImages();
    ASSERT_TRUE(Store(1));
    EXPECT_EQ(FileFormat(InInbox("B000001.pdf")), "pdf");
    EXPECT_EQ(TemporaryImages(), before);
    EXPECT_EQ(InboxFiles(), QStringList{"B000001.pdf"});
    EXPECT_EQ(m_Boxes.Count(), 0);
}

TEST_F(PageStore, RecognitionFollowsTheTwoSwitches)
{
    UseFakeOcr();
    theOptions.Farbe_Speichern_als = 3;
    // Stored with both switches still off from SetUp, as B000001.png; the next page is stored with
    // recognition on.
    ASSERT_TRUE(Store(24, Palette::None));
    theOptions.KiAutoNachScan = 0;
    theOptions.OcrAutoNachScan = 1;
    ASSERT_TRUE(Store(24, Palette::None));
    ASSERT_TRUE(WaitForCondition([&] { return QFileInfo::exists(InInbox("B000002.txt")); }));
    // Leaves time for a wrongly started recognition of the first page to write its file; checking
    // at once could miss it.
    QTest::qWait(300);
    // Only the page stored with a switch on was recognised.
    EXPECT_FALSE(QFileInfo::exists(InInbox("B000001.txt")));
    // The PNG itself is given to the program, without a temporary copy as for a PDF.
    EXPECT_EQ(QString::fromUtf8(Read(m_Dir.filePath("ocr/images"))).trimmed(), InInbox("B000002.png"));
}

TEST_F(PageStore, MarkedFolderGetsThePageUnderTheNameOfItsEntry)
{
    FolderTestDocument project;
    auto* folder = new COrdner;
    folder->SetVerzeichnis(CDirectory(m_Dir.filePath("Ordner")));
    folder->SetPfad("Ordner");
    project.m_Root->AddFolder(folder);
    // The marked folder takes the place of the inbox as the destination.
    SetCurrentTreeEntry(folder);
    theOptions.Farbe_Speichern_als = 1;
    ASSERT_TRUE(Store(24, Palette::None));
    ASSERT_EQ(folder->GetDocuments()->GetSize(), 1);
    auto* document = static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(0));
    const QString written = document->GetFullPath().q();
    EXPECT_TRUE(written.endsWith(".TIF")) << written.toStdString();
    EXPECT_EQ(FileFormat(written), "tiff");
    // Exactly one TIFF in either spelling, so the page was not also written under a second name.
    EXPECT_EQ(QDir(QFileInfo(written).absolutePath()).entryList({"*.tif", "*.TIF"}, QDir::Files),
              QStringList{QFileInfo(written).fileName()});
    EXPECT_TRUE(InboxFiles().isEmpty());
    EXPECT_TRUE(m_InboxPane.isEmpty());
    EXPECT_EQ(m_View->GetCurrentFile(), CString(written));
    bool modified = false;
    // Other hints may come as well; one "Modify" for this folder is enough.
    for (const auto& hint : project.m_View.m_Hints)
        modified = modified || (hint.first == "Modify" && hint.second == folder);
    EXPECT_TRUE(modified);
    // The project is destroyed at the end of this test, before TearDown runs, so the global entry
    // is cleared while the folder still exists.
    SetCurrentTreeEntry(nullptr);
}

TEST_F(PageStore, RefusalsAreShown)
{
    // A bitmap with an error status and a null pointer are refused with the same message.
    GdiplusBitmap broken;
    broken.SetLastStatus(GdiplusStatus::OutOfMemory);
    EXPECT_FALSE(SaveScannedImage(nullptr, &broken, 24));
    EXPECT_FALSE(SaveScannedImage(nullptr, nullptr, 24));

    theOptions.Eingangsverzeichnis = CDirectory(m_Dir.filePath("fehlt"));
    EXPECT_FALSE(Store(24, Palette::None));

    theOptions.Eingangsverzeichnis = CDirectory(Inbox());
    // Refuses every format, so saving fails although the inbox exists. The message then names the
    // intended file, while for a missing inbox it names the directory.
    SetScanImageSaver([](GdiplusBitmap*, const CString&, const CString&) { return false; });
    EXPECT_FALSE(Store(24, Palette::None));
    // One message per refusal, in the order of the four calls.
    EXPECT_EQ(m_Boxes.Texts(),
              (QStringList{"Das gescannte Bild ist ungültig oder konnte nicht verarbeitet werden.",
                           "Das gescannte Bild ist ungültig oder konnte nicht verarbeitet werden.",
                           "Fehler beim Speichern des Dokumentes " + m_Dir.filePath("fehlt") + "/.",
                           "Fehler beim Speichern des Dokumentes " + InInbox("B000001.jpg") + "."}));
    EXPECT_TRUE(InboxFiles().isEmpty());
}
