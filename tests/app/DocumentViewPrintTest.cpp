// Printing the document view from the "Datei" menu on a machine without a printer: "Drucken..." says
// so, the print dialog of "Druckereinstellungen" offers a PDF file instead, and what is picked there
// (orientation, copies) prints and is found again after a restart.

#include "app/CMainFrame.h"
#include "preview/CFoto_1.h"
#include "tests/app/RunningApplication.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSpinBox>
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
        frame->Foto()->ShowFile(CString(m_Folder.filePath("Seite.png")));
        ASSERT_EQ(frame->Foto()->GetCurrentFile().q(), m_Folder.filePath("Seite.png"));
    }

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
