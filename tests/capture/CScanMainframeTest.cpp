/*
 * Runs scans through CScanMainframe and checks the resulting files, the preview and the recognised
 * text. Two tests drive a SANE test device through its source dialog, one with the feeder and one
 * with the flatbed. The third replaces the device with a fake manager that hands over hand-built
 * bitmaps. Transfers go on in the event loop after the starting call has returned, so the tests
 * wait for files or documents before they check anything. Options, preview pane, source answer and
 * marked tree entry are global, so the fixture sets them up and puts them back around each test.
 */
#include "capture/CScanMainframe.h"
#include "documents/CDokumentendatei.h"
#include "documents/ImagePdfWriter.h"
#include "options/COptions.h"
#include "platform/DibHeader.h"
#include "platform/TwainSelectionDialog.h"
#include "platform/TwainSourceDialog.h"
#include "preview/CFoto_1.h"
#include "tests/capture/FakeTwainManager.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/platform/SaneTestConfig.h"
#include "tests/platform/TwainTestSupport.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestCaptureHost.h"
#include "tree/CurrentTreeEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A packed bitmap: header, the table (colour entries or masks) and the rows as given.
QByteArray Bitmap(int width, int bitCount, DWORD compression, DWORD colorsUsed, const QByteArray& table,
                  const QByteArray& rows)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // With a height of one row it makes no difference whether rows are stored bottom-up or
    // top-down, so the tests can list pixels from left to right.
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bitCount);
    header.biCompression = compression;
    header.biClrUsed = colorsUsed;
    // The parts are joined without any padding, so the caller has to pad the row to a multiple of
    // four bytes itself.
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + table + rows;
}

class MainframeScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        theOptions.ResetToDefaults();
        theOptions.Eingangsverzeichnis = CDirectory(Inbox());
        QDir().mkpath(Inbox());
        const QString program = m_Dir.filePath("ocr/tesseract");
        QDir().mkpath(m_Dir.filePath("ocr"));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script ignores the image and writes a fixed word to its second argument plus ".txt",
        // so a text file beside a page shows that recognition ran for it.
        script.write("#!/bin/sh\necho Text > \"$2.txt\"\n");
        script.close();
        // A newly written file is not executable, and without this permission the script could not
        // be started as a program.
        QFile::setPermissions(program,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        theOptions.tesseract = CFilename(program);
        theOptions.OcrAutoNachScan = 1;
        m_Host.convertImageFileToPdf = [](const CString& image, const CString& pdf) {
            return ConvertImageFileToPdf(image, pdf);
        };
        m_View = std::make_unique<CFoto_1>();
        SetDocumentViewPane(m_View.get());
        m_Frame = std::make_unique<CScanMainframe>();
        m_Frame->show();
        // Answers the source selection with the first entry, so SelectSource does not wait for a
        // user.
        SetTwainSelectionAnswerer([](const QStringList&, int) { return 0; });
    }
    void TearDown() override
    {
        // The frame goes while the preview pane is still registered and alive; m_View itself is
        // destroyed later, with the fixture.
        m_Frame.reset();
        SetDocumentViewPane(nullptr);
        SetTwainSelectionAnswerer(nullptr);
        SetCurrentTreeEntry(nullptr);
        theOptions.ResetToDefaults();
    }
    QString Inbox() const { return m_Dir.filePath("Scaneingang"); }
    QStringList InboxFiles(const QString& pattern) const
    {
        return QDir(Inbox()).entryList({pattern}, QDir::Files, QDir::Name);
    }
    // Opens the test device's window the way the scan command does and presses "Scannen".
    void ScanWithDialog(const QString& feeder)
    {
        ASSERT_TRUE(m_Frame->OpenSourceManager(m_Frame.get()));
        ASSERT_TRUE(m_Frame->SelectSource());
        m_Frame->CloseSource();
        ASSERT_TRUE(m_Frame->OpenSource());
        ASSERT_TRUE(m_Frame->Acquire(-1));
        // Acquire returns while the dialog is still open. The click below only starts the scan, so
        // callers must wait for the pages themselves.
        TwainSourceDialog* dialog = VisibleSourceDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->FeederList()->setCurrentText(feeder);
        QTest::mouseClick(dialog->ScanButton(), Qt::LeftButton);
    }

    TestCaptureHost m_Host;
    QTemporaryDir m_Dir;
    ScriptedMessageBoxes m_Boxes;
    std::unique_ptr<CFoto_1> m_View;
    std::unique_ptr<CScanMainframe> m_Frame;
};

} // namespace

TEST_F(MainframeScan, FeederPagesGoIntoTheInboxShownAndRecognised)
{
    SaneTestConfig sane;
    ScanWithDialog("Automatic Document Feeder");
    // A page's text can only come after its image, so ten text files mean that all ten pages have
    // been stored. On a timeout the inbox content is printed.
    ASSERT_TRUE(WaitForCondition([&] { return InboxFiles("*.txt").size() == 10; }))
        << InboxFiles("*").join(' ').toStdString();
    QStringList pages;
    // The number is padded with zeros to six digits: 1 gives B000001.jpg and 10 gives B000010.jpg,
    // which also keeps name order equal to page order.
    for (int number = 1; number <= 10; ++number)
        pages << QString("B%1.jpg").arg(number, 6, 10, QChar('0'));
    EXPECT_EQ(InboxFiles("*.jpg"), pages);
    // The expected size follows from 20 / 25.4 * 300 = 236.2 and 10 / 25.4 * 300 = 118.1, without
    // the fractions.
    const QImage page(QDir(Inbox()).filePath("B000001.jpg"));
    // 20 × 10 mm at 300 dpi, the resolution of a device's first use.
    EXPECT_EQ(page.size(), QSize(236, 118));
    EXPECT_EQ(qGray(page.pixel(5, 5)), 0);
    EXPECT_EQ(m_View->GetCurrentFile(), CString(QDir(Inbox()).filePath("B000010.jpg")));
    // The source stays enabled after the last page, so another scan can be started from the same
    // dialog.
    EXPECT_TRUE(m_Frame->IsSourceEnabled());
    EXPECT_EQ(m_Boxes.Count(), 0);
}

TEST_F(MainframeScan, FlatbedPageGoesIntoTheMarkedFolder)
{
    SaneTestSettings settings;
    settings.mode = "Color";
    SaneTestConfig sane(settings);
    FolderTestDocument project;
    auto* folder = new COrdner;
    folder->SetVerzeichnis(CDirectory(m_Dir.filePath("Ordner")));
    folder->SetPfad("Ordner");
    project.m_Root->AddFolder(folder);
    SetCurrentTreeEntry(folder);
    theOptions.Farbe_Speichern_als = 1;

    ScanWithDialog("Flatbed");
    ASSERT_TRUE(WaitForCondition([&] { return folder->GetDocuments()->GetSize() == 1; }));
    const QString written =
        static_cast<CDokumentendatei*>(folder->GetDocuments()->GetAt(0))->GetFullPath().q();
    QString text = written;
    // Cuts off the three letters of the extension but keeps the dot, so adding "txt" gives the
    // name of the text file.
    text.chop(3);
    ASSERT_TRUE(WaitForCondition([&] { return QFileInfo::exists(text + "txt"); })) << written.toStdString();
    EXPECT_EQ(QImage(written).size(), QSize(236, 118));
    EXPECT_EQ(m_View->GetCurrentFile(), CString(written));
    // With a folder marked, neither the page nor its text may pass through to the inbox.
    EXPECT_TRUE(InboxFiles("*").isEmpty());
    // The project is local to this test and is gone before TearDown runs, so the global entry must
    // let go of the folder here.
    SetCurrentTreeEntry(nullptr);
}

TEST_F(MainframeScan, BitmapRowsStartAfterMasksOrTheFullColourTable)
{
    FakeTwainManager fake;
    fake.pending = 2;
    // 24 bits with BI_BITFIELDS: three masks before the pixels (red, then blue, padded to 8 bytes).
    const QByteArray masks("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF\x00\x00\x00", 12);
    fake.bitmaps << Bitmap(2, 24, BI_BITFIELDS, 0, masks, QByteArray("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8));
    // 8 bits with biClrUsed 0: 256 entries; entry 5 is (10, 20, 30).
    QByteArray table(256 * 4, '\0');
    // Colour entries are stored as blue, green, red and a spare byte. Entry 5 therefore starts at
    // byte 20, and (10, 20, 30) is written in reverse.
    table[5 * 4] = 30;
    table[5 * 4 + 1] = 20;
    table[5 * 4 + 2] = 10;
    // The row is one index byte, 5, padded to four. If a colour count of 0 were taken as an empty
    // table, the pixels would be read from the table itself.
    fake.bitmaps << Bitmap(1, 8, BI_RGB, 0, table, QByteArray("\x05\x00\x00\x00", 4));
    theOptions.Farbe_Speichern_als = 3;

    // The fake has to be in place before the manager is opened, since opening already goes through
    // the entry point.
    m_Frame->SetEntryPoint(FakeTwainManager::Entry());
    ASSERT_TRUE(m_Frame->OpenSourceManager(m_Frame.get()));
    ASSERT_TRUE(m_Frame->Acquire(-1));
    // No dialog is involved here; this event tells the frame that the fake has pages ready and so
    // sets off the transfer.
    QCoreApplication::postEvent(m_Frame.get(), new QEvent(FakeTwainManager::ReadyEventType()));
    ASSERT_TRUE(WaitForCondition([&] { return InboxFiles("*.png").size() == 2; }));
    const QImage first(QDir(Inbox()).filePath("B000001.png"));
    EXPECT_EQ(first.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(first.pixel(1, 0), qRgb(0, 0, 255));
    const QImage second(QDir(Inbox()).filePath("B000002.png"));
    EXPECT_EQ(second.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(fake.calls.filter("NATIVEXFER").size(), 2);
}
