/*
 * Sends binders by mail through a fake mail program and compares the arguments it was started
 * with. The binder's files go through SendBinderAsMail, which turns images other than JPEG into
 * PDF files and hands the list to the program; the script records it in a file that the test waits
 * for. Since the program runs on its own, its result arrives later through the event loop, so the
 * tests wait for it before they count message boxes.
 */
#include "folders/BinderMail.h"
#include "files/CommandLine.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "preview/CAlternateBrowser.h"
#include "preview/CBitmapDisplay.h"
#include "preview/CFoto_1.h"
#include "preview/CVelkPixwaOptions.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A fake "xdg-email" first on PATH: it writes each argument on a line of its own and exits with the
// code in the file "exitcode" beside it (0 without one).
class BinderMailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath("bin");
        QFile script(BinPath("xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The list is written under a temporary name and then renamed, so a test that sees the
        // file "args" can read it whole. An argument containing a line break fills several lines.
        script.write("#!/bin/sh\n"
                     "dir=$(dirname \"$0\")\n"
                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$dir/args.tmp\"\n"
                     "mv \"$dir/args.tmp\" \"$dir/args\"\n"
                     "[ -f \"$dir/exitcode\" ] && exit $(cat \"$dir/exitcode\")\n"
                     "exit 0\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        // The old value stays at the end of PATH because the script itself needs dirname, mv and
        // cat.
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", BinPath("").toLocal8Bit() + ":" + m_oldPath);
    }
    void TearDown() override { qputenv("PATH", m_oldPath); }

    QString BinPath(const QString& name) const { return m_dir.filePath("bin/" + name); }
    // Creates the folders in the relative path first, since saving an image doesn't. The painter
    // has to end before the image is saved.
    QString Picture(const QString& relative, const char* format)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(10, 10, 50, 30, Qt::blue);
        painter.end();
        EXPECT_TRUE(image.save(path, format)) << path.toStdString();
        return path;
    }
    // Waits up to ten seconds while events go on being handled, and returns an empty list if the
    // program never ran.
    QStringList RecordedArguments()
    {
        QFile file(BinPath("args"));
        if (!QTest::qWaitFor([&] { return file.exists(); }, 10000))
            return {};
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        // Every argument ends in a line break, so the split leaves one empty string too many at
        // the end. Empty arguments before it are kept.
        lines.removeLast();
        return lines;
    }
    static void AddItem(CMappe& binder, const QString& file)
    {
        auto* item = new CMappeneintrag;
        item->SetDateiname(CString(file));
        binder.AppendItem(item);
    }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

TEST_F(BinderMailTest, ImagesBecomeOnePdfEachAndTheMailProgramGetsAnArgumentList)
{
    CMappe binder;
    const QString jpg = Picture("a/Foto.jpg", "JPG");
    AddItem(binder, jpg);
    // Two files share the base name Seite and differ in folder and in the case of the extension,
    // so their PDF names collide.
    AddItem(binder, Picture("a/Seite.png", "PNG"));
    AddItem(binder, Picture("b/Seite.PNG", "PNG"));
    AddItem(binder, Picture("b/Scan.tif", "TIFF"));
    ScriptedMessageBoxes boxes;
    SendBinderAsMail(&binder, "anna@example.org?attach=/etc/passwd", "Belege März", "Hallo\nanbei");
    const QStringList arguments = RecordedArguments();
    // Subject and its text are 2 lines, the body 3 because of its line break, the four attachments
    // 8 and the address 1, which makes 14.
    ASSERT_EQ(arguments.size(), 14) << arguments.join('|').toStdString();
    EXPECT_EQ(arguments.mid(0, 4), (QStringList{"--subject", "Belege März", "--body", "Hallo"}));
    // The mail program's body ends in one blank for each attachment.
    EXPECT_EQ(arguments.at(4), "anbei    ");
    EXPECT_EQ(arguments.at(5), "--attach");
    EXPECT_EQ(arguments.at(6), jpg);
    // The question mark is encoded, so the rest stays part of the address. Left plain, it would
    // begin the header fields of the mailto address.
    EXPECT_EQ(arguments.last(), "mailto:anna@example.org%3Fattach%3D%2Fetc%2Fpasswd");
    QStringList pdfs = {arguments.at(8), arguments.at(10), arguments.at(12)};
    EXPECT_EQ(QFileInfo(pdfs.at(0)).fileName(), "Seite.pdf");
    // All PDFs go into one folder, so the second Seite gets a number.
    EXPECT_EQ(QFileInfo(pdfs.at(1)).fileName(), "Seite-2.pdf");
    EXPECT_EQ(QFileInfo(pdfs.at(2)).fileName(), "Scan.pdf");
    EXPECT_EQ(QFileInfo(pdfs.at(0)).path(), QFileInfo(pdfs.at(2)).path());
    // The folder above the one with the PDFs must not be readable by other users, as the documents
    // may be private.
    EXPECT_EQ(QFile::permissions(QFileInfo(QFileInfo(pdfs.at(0)).path()).path()) & QFile::ReadOther,
              QFile::Permissions());
    for (const QString& pdf : pdfs) {
        QPdfDocument document;
        EXPECT_EQ(document.load(pdf), QPdfDocument::Error::None) << pdf.toStdString();
        EXPECT_EQ(document.pageCount(), 1) << pdf.toStdString();
    }
    // Gives a late failure message time to appear before the boxes are counted.
    QTest::qWait(100);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(BinderMailTest, AFailingMailProgramShowsTheMessageAndAnUnreadableImageIsLeftOut)
{
    QFile code(BinPath("exitcode"));
    ASSERT_TRUE(code.open(QIODevice::WriteOnly));
    code.write("3");
    code.close();
    const QString broken = m_dir.filePath("kaputt.tif");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Bild");
    file.close();
    CMappe binder;
    AddItem(binder, broken);
    AddItem(binder, m_dir.filePath("Vertrag.pdf"));
    ScriptedMessageBoxes boxes;
    SendBinderAsMail(&binder, "bernd@example.org", "", "");
    // The unreadable image is gone from the list, so the empty body gets a single blank for the
    // one attachment left. The PDF is passed on by its path alone; the test never creates it.
    EXPECT_EQ(RecordedArguments(), (QStringList{"--subject", "", "--body", " ", "--attach",
                                                m_dir.filePath("Vertrag.pdf"), "mailto:bernd@example.org"}));
    // The first message comes from making the PDF, the second only after the program has ended
    // with code 3, so the test has to wait for both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.Count() == 2; }, 10000));
    EXPECT_EQ(boxes.Texts(),
              (QStringList{"Fehler beim Erstellen der PDF-Datei aus der Bitmap.", "Fehler beim Senden"}));
}

TEST_F(BinderMailTest, TheDocumentViewLetsTheShownPictureGoBeforeTheMailProgramReadsIt)
{
    SetCommandLineText("/NOWEBVIEWER");
    ForgetWebViewAvailability();
    QMainWindow window;
    CVelkPixwaOptions options;
    auto* pane = new CFoto_1(&window);
    pane->SetViewOptions(&options);
    window.addDockWidget(Qt::LeftDockWidgetArea, pane);
    SetDocumentViewPane(pane);
    window.show();
    const QString png = Picture("Beleg.png", "PNG");
    pane->ShowFile(CString(png));
    // Without a picture loaded here, the check for an empty one at the end would prove nothing.
    ASSERT_FALSE(pane->GetViewer()->GetWorkingImage()->IsNull());

    CMappe binder;
    AddItem(binder, png);
    ScriptedMessageBoxes boxes;
    SendBinderAsMail(&binder, "carla@example.org", "Beleg", "");
    // The window owns the pane and destroys it at the end of the test, so the shared pointer must
    // be cleared first.
    SetDocumentViewPane(nullptr);
    EXPECT_EQ(RecordedArguments().size(), 7);
    EXPECT_TRUE(pane->GetViewer()->GetWorkingImage()->IsNull());
    EXPECT_EQ(boxes.Count(), 0);
}

} // namespace
