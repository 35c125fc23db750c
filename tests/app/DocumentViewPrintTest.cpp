// Printing the document view from the "Datei" menu on a machine without a printer: "Drucken..." says
// so, the print dialog of "Druckereinstellungen" offers a PDF file instead, and what is picked there
// (orientation, copies) prints and is found again after a restart. What is printed is what the pane
// shows now: the picture, or the pages of the PDF (an office document's preview too), each fitted to
// the page with its proportions kept.

#include "app/CMainFrame.h"
#include "preview/CFoto_1.h"
#include "tests/app/RunningApplication.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"

#include "options/COptions.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DocumentViewPrintTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The print system is pointed at a server that does not exist, so no printer of the machine is seen.
        m_PreviousServer = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", m_Folder.filePath("keine-cups.sock").toUtf8());
        ASSERT_TRUE(QPrinterInfo::availablePrinters().isEmpty() && QPrinterInfo::defaultPrinter().isNull());
        QImage page(60, 40, QImage::Format_RGB32);
        page.fill(Qt::darkBlue);
        ASSERT_TRUE(page.save(m_Folder.filePath("Seite.png")));
    }
    void TearDown() override { qputenv("CUPS_SERVER", m_PreviousServer); }

    void ShowPage(CMainFrame* frame)
    {
        DropStartupShow();
        frame->Foto()->ShowFile(CString(m_Folder.filePath("Seite.png")));
        ASSERT_EQ(frame->Foto()->GetCurrentFile().q(), m_Folder.filePath("Seite.png"));
    }

    // The start-up shows "empty.pdf" a moment later; here the documents of the test are shown instead.
    static void DropStartupShow() { GetJobList().RemoveAll(); }

    // "Druckereinstellungen" answered as the user does: the PDF printer with a file, optionally the
    // orientation (picked in the dialog's properties) and the copies.
    void PickPdfFile(CMainFrame* frame, const QString& file, QPageLayout::Orientation orientation, int copies)
    {
        WhenShown<QPrintDialog> pick([&](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>("printers");
            auto* name = dialog.findChild<QLineEdit*>("filename");
            auto* count = dialog.findChild<QSpinBox*>("copies");
            if (!printers || !name || !count)
                return false;
            // Qt puts its PDF printer last.
            printers->setCurrentIndex(printers->count() - 1);
            name->setText(file);
            count->setValue(copies);
            dialog.printer()->setPageOrientation(orientation);
            dialog.accept();
            return true;
        });
        frame->RunCommand(6034);
        ASSERT_TRUE(pick.Ran());
    }

    QTemporaryDir m_Folder{TestEnvironment::TemporaryRoot() + "/druck-XXXXXX"};
    QByteArray m_PreviousServer;
};

struct PdfPages
{
    int count = 0;
    bool landscape = false;
};

PdfPages PagesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF"))
        return {};
    const QString text = QString::fromLatin1(bytes);
    PdfPages pages;
    pages.count = static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)").match(text);
    pages.landscape = box.hasMatch() && box.captured(1).toDouble() > box.captured(2).toDouble();
    return pages;
}

// The first page of a PDF file as a picture of its size in points; null when it cannot be read.
QImage FirstPageOf(const QString& path)
{
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() < 1)
        return QImage();
    QImage page(pdf.pagePointSize(0).toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, pdf.render(0, page.size()));
    return page;
}

// Where the page has ink, in parts of the page's width and height; empty on a blank page.
QRectF InkOf(const QImage& page)
{
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) > 160)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRectF();
    return QRectF(double(left) / page.width(), double(top) / page.height(),
                  double(right - left + 1) / page.width(), double(bottom - top + 1) / page.height());
}

// Whether the printed page shows the document's page: ink at about the same place of the page, of
// about the same proportions.
::testing::AssertionResult PrintsLike(const QImage& printed, const QImage& document)
{
    const QRectF ink = InkOf(printed);
    const QRectF expected = InkOf(document);
    if (ink.isEmpty() || expected.isEmpty())
        return ::testing::AssertionFailure() << "a page without ink";
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.08; };
    const double aspect = ink.width() * printed.width() / (ink.height() * printed.height());
    const double expectedAspect =
        expected.width() * document.width() / (expected.height() * document.height());
    if (near(ink.left(), expected.left()) && near(ink.top(), expected.top()) &&
        near(ink.right(), expected.right()) && near(ink.bottom(), expected.bottom()) &&
        std::abs(aspect / expectedAspect - 1) < 0.1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "printed ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height()
           << " (aspect " << aspect << "), the document's " << expected.x() << "," << expected.y() << " "
           << expected.width() << "x" << expected.height() << " (aspect " << expectedAspect << ")";
}

// Whether some pixel of the page is clearly blue: the picture shown before the document.
bool HasBlue(const QImage& page)
{
    for (int y = 0; y < page.height(); y += 2) {
        for (int x = 0; x < page.width(); x += 2) {
            const QColor colour(page.pixel(x, y));
            if (colour.blue() > 100 && colour.red() < 60 && colour.green() < 60)
                return true;
        }
    }
    return false;
}

// An A4 PDF of two pages, each with a black bar in its upper left part.
void WriteLetter(const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.fillRect(QRectF(60, 80, 250, 120), Qt::black);
    writer.newPage();
    painter.fillRect(QRectF(300, 600, 200, 100), Qt::black);
}

} // namespace

TEST_F(DocumentViewPrintTest, WithoutAPrinterDruckenSaysSoAndAPdfFilePrints)
{
    auto frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    ShowPage(frame.get());
    {
        ScriptedMessageBoxes boxes;
        frame->RunCommand(6042);
        EXPECT_EQ(boxes.Texts(), QStringList{"kein Drucker gefunden"});
    }
    const QString output = m_Folder.filePath("Seite.pdf");
    PickPdfFile(frame.get(), output, QPageLayout::Portrait, 1);
    ScriptedMessageBoxes boxes;
    frame->RunCommand(6042);
    EXPECT_EQ(boxes.Count(), 0);
    const PdfPages pages = PagesOf(output);
    EXPECT_EQ(pages.count, 1);
    EXPECT_FALSE(pages.landscape);
}

TEST_F(DocumentViewPrintTest, OrientationAndCopiesPrintAndComeBackAfterARestart)
{
    const QString output = m_Folder.filePath("Quer.pdf");
    {
        RunningApplication velk;
        ASSERT_TRUE(velk.Started());
        ASSERT_TRUE(velk.WaitForDelayedStartup());
        ShowPage(velk.Frame());
        PickPdfFile(velk.Frame(), output, QPageLayout::Landscape, 2);
        velk.Frame()->RunCommand(6042);
        ASSERT_TRUE(velk.CloseFrame());
    }
    const PdfPages pages = PagesOf(output);
    EXPECT_EQ(pages.count, 2);
    EXPECT_TRUE(pages.landscape);

    RunningApplication velk;
    ASSERT_TRUE(velk.Started());
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    QPageLayout::Orientation shownOrientation = QPageLayout::Portrait;
    int shownCopies = 0;
    WhenShown<QPrintDialog> look([&](QPrintDialog& dialog) {
        auto* count = dialog.findChild<QSpinBox*>("copies");
        if (!count)
            return false;
        shownOrientation = dialog.printer()->pageLayout().orientation();
        shownCopies = count->value();
        dialog.reject();
        return true;
    });
    velk.Frame()->RunCommand(6034);
    ASSERT_TRUE(look.Ran());
    EXPECT_EQ(shownOrientation, QPageLayout::Landscape);
    EXPECT_EQ(shownCopies, 2);
}

TEST_F(DocumentViewPrintTest, ThePdfShownIsPrintedNotThePictureShownBefore)
{
    auto frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    const QString letter = m_Folder.filePath("Brief.pdf");
    WriteLetter(letter);
    ShowPage(frame.get());
    frame->Foto()->ShowFile(CString(letter));
    ASSERT_EQ(frame->Foto()->IsBrowserPageShown(), 1);

    const QString output = m_Folder.filePath("Druck.pdf");
    PickPdfFile(frame.get(), output, QPageLayout::Portrait, 1);
    frame->RunCommand(6042);
    QPdfDocument printed;
    ASSERT_EQ(printed.load(output), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 2);
    const QImage page = FirstPageOf(output);
    EXPECT_FALSE(HasBlue(page));
    EXPECT_TRUE(PrintsLike(page, FirstPageOf(letter)));
}

TEST_F(DocumentViewPrintTest, APictureKeepsItsProportionsOnThePage)
{
    auto frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    // Wide, black on white with a frame of white around a black middle.
    QImage picture(300, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(30, 10, 240, 80, Qt::black);
    const QString path = m_Folder.filePath("Quer.png");
    ASSERT_TRUE(picture.save(path));
    DropStartupShow();
    frame->Foto()->ShowFile(CString(path));

    const QString output = m_Folder.filePath("Bild.pdf");
    PickPdfFile(frame.get(), output, QPageLayout::Portrait, 1);
    frame->RunCommand(6042);
    const QImage page = FirstPageOf(output);
    ASSERT_FALSE(page.isNull());
    const QRectF ink = InkOf(page);
    ASSERT_FALSE(ink.isEmpty());
    // 240 by 80 on a portrait page: three times as wide as high, in the middle of the page's height.
    EXPECT_NEAR(ink.width() * page.width() / (ink.height() * page.height()), 3.0, 0.15);
    EXPECT_NEAR(ink.center().y(), 0.5, 0.03);
}

TEST_F(DocumentViewPrintTest, AnOfficeDocumentPrintsItsPreview)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice.isEmpty()) << "soffice is missing: scripts/setup.sh installs LibreOffice, which "
                                       "the office previews need";
    auto frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    theOptions.SetLibreOffice_Dokumente_konvertieren(1);
    // A text document made by LibreOffice itself from plain text.
    const QString text = m_Folder.filePath("Vertrag.txt");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Mietvertrag\n\nZwischen den Parteien wird folgendes vereinbart.\n");
    }
    QProcess convert;
    convert.setWorkingDirectory(m_Folder.path());
    convert.start(soffice, {"-env:UserInstallation=file://" + m_Folder.filePath("profil"), "--headless",
                            "--convert-to", "odt", "--outdir", m_Folder.path(), text});
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QString document = m_Folder.filePath("Vertrag.odt");
    ASSERT_TRUE(QFileInfo::exists(document));
    QFile::remove(text);

    ShowPage(frame.get());
    frame->Foto()->ShowFile(CString(document));
    const QString preview = m_Folder.filePath("Preview_Vertrag.pdf");
    ASSERT_TRUE(QFileInfo::exists(preview));
    const QString output = m_Folder.filePath("Druck.pdf");
    PickPdfFile(frame.get(), output, QPageLayout::Portrait, 1);
    frame->RunCommand(6042);
    const QImage page = FirstPageOf(output);
    EXPECT_FALSE(HasBlue(page));
    EXPECT_TRUE(PrintsLike(page, FirstPageOf(preview)));
    theOptions.ResetToDefaults();
}
