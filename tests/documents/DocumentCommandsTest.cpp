// The commands of a document file's context menu, run through OnTreeCommand on documents of a folder in
// a temporary directory: the PDF of a scanned page, a new document from a template, the recognised
// text, resubmissions, the rescan, the mail through a fake "xdg-email" and the file's path.

#include "documents/CDokumentendatei.h"

#include "capture/RescanTarget.h"
#include "documents/CWiedervorlage.h"
#include "documents/DocumentRecognition.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "tests/support/ProcessLocale.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestDocumentsHost.h"
#include "tests/support/TestTreeHost.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeRequests.h"
#include "ui/CEMailDialog_Dialog.h"
#include "ui/CFehlerFenster.h"
#include "ui/CFehlerFenster_Dialog.h"
#include "ui/CNeuerName_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the script on the first dialog of the class that shows.
template <class Dialog> class WhenShown : public QObject
{
public:
    // Build this before the command that opens the dialog: the timer fires in the event loop that
    // runs while the dialog is up, when the test itself is waiting for the command to return.
    explicit WhenShown(std::function<void(Dialog&)> script) : m_script(std::move(script))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = dynamic_cast<Dialog*>(window);
                // Skips windows of other classes and dialogs that exist but are not visible yet;
                // the next tick looks again.
                if (!dialog || !dialog->isVisible())
                    continue;
                // Stopped before the script runs, because the script's key presses and clicks can
                // process events and a further tick would run it a second time.
                m_poll.stop();
                m_script(*dialog);
                return;
            }
        });
        m_poll.start(5);
    }

private:
    std::function<void(Dialog&)> m_script;
    QTimer m_poll;
};

// Puts the text into the field in one step, without single key presses. A missing field ends only
// this helper, and the script that called it goes on.
void Type(QWidget& dialog, int controlId, const QString& text)
{
    auto* edit = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(&dialog, controlId));
    ASSERT_NE(edit, nullptr) << controlId;
    edit->SetText(CString(text));
}

// A folder that records the new-file requests that reach it.
class TemplateFolder : public MockOrdner
{
public:
    using MockOrdner::MockOrdner;
    // Notes source and name of a new-file request, joined by "|", and then passes every request
    // on, so the folder otherwise behaves like its base class.
    int AcceptToTop(CToTop* request) override
    {
        if (auto* insert = dynamic_cast<CInsertNewFile*>(request))
            m_Requests << (insert->GetSource() + "|" + insert->GetName()).q();
        return MockOrdner::AcceptToTop(request);
    }
    QStringList m_Requests;
};

void WriteImage(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised memory, so it is filled to give a defined white page.
    image.fill(Qt::white);
    // 3937 dots per metre are 100 dots per inch, since 3937 times 0.0254 is 100.
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

class DocumentCommandsTest : public ::testing::Test
{
protected:
    // Target and observer are set through free functions and outlast a test. Left in place, they
    // would point at a document or at local variables that no longer exist.
    void TearDown() override
    {
        ClearRescanTarget();
        SetOcrBatchObserver(nullptr);
    }

    TestDocumentsHost m_Host;
    // No project tree shows the entries.
    TestTreeHost m_TreeHost;
    // Declared after the hosts and therefore destroyed before them, so the hosts are still there
    // while the documents go away.
    DocumentTree tree;
};

} // namespace

TEST_F(DocumentCommandsTest, SaveAsPdfRenamesTheScanWithItsSideFilesAndPutsThePdfFirst)
{
    CDokumentendatei* first = tree.Add("Brief", "Brief.pdf");
    // The last argument keeps the tree from making a file, because a real image is written under
    // that name next.
    CDokumentendatei* scan = tree.Add("Rechnung März", "Rechnung März.tif", false);
    // An A4 page at 100 dpi.
    WriteImage(tree.Path("Rechnung März.tif"), 827, 1169);
    WriteText(tree.Path("Rechnung März.txt"), "Rechnung");
    WriteText(tree.Path("Rechnung März.ki"), "Antwort");
    scan->SetKeywort("Strom");
    ScriptedMessageBoxes boxes;

    {
        // The process locale of a German desktop, decimal comma included.
        const ProcessLocale german(kGermanLocale);
        // The locale holds only for this block. A PDF number needs a dot, so a comma taken from
        // the locale would spoil the page size, which the checks below would show.
        ASSERT_TRUE(german.IsSet()) << kGermanLocale << " is missing; scripts/setup.sh generates it";
        EXPECT_EQ(scan->OnTreeCommand(12540), 0);
    }
    const QString renamed = QString(scan->GetDateiname().q());
    EXPECT_NE(renamed, "Rechnung März.tif") << "the file takes its identifier name first";
    EXPECT_TRUE(QFile::exists(tree.Path(renamed)));
    EXPECT_FALSE(QFile::exists(tree.Path("Rechnung März.tif")));
    // Cuts off ".tif", which leaves the name shared by the image, its text, its AI answer and the
    // PDF.
    const QString base = renamed.chopped(4);
    EXPECT_TRUE(QFile::exists(tree.Path(base + ".txt"))) << "the text moves with the file";
    EXPECT_TRUE(QFile::exists(tree.Path(base + ".ki"))) << "the AI answer moves with the file";

    CObArray* list = &tree.m_Folder->m_Dokumente;
    ASSERT_EQ(list->GetSize(), 3);
    auto* pdf = dynamic_cast<CDokumentendatei*>(list->GetAt(0));
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(list->GetAt(1), first);
    EXPECT_EQ(list->GetAt(2), scan) << "the image document stays beside the PDF";
    // The PDF entry holds its full path, whereas the other documents here hold a bare file name.
    EXPECT_EQ(pdf->GetDateiname(), CString(tree.Path(base + ".pdf")));
    EXPECT_EQ(pdf->GetBezeichnungText(), CString("Rechnung März"));
    EXPECT_EQ(pdf->GetKeywort(), CString("Strom"));
    EXPECT_TRUE(tree.m_View.Entries(HINT_MARK).contains(pdf)) << "the new entry is marked";
    QPdfDocument document;
    ASSERT_EQ(document.load(tree.Path(base + ".pdf")), QPdfDocument::Error::None);
    // 827 pixels give 597.1 points and 1169 give 844.0. The tolerance of 0.05 is tight enough to
    // tell this from a factor of 72, which would give 595.4 for the width.
    EXPECT_NEAR(document.pagePointSize(0).width(), 827 * 72.2 / 100, 0.05);
    EXPECT_NEAR(document.pagePointSize(0).height(), 1169 * 72.2 / 100, 0.05) << "A4, not a default page size";
    QProcess check;
    check.start("qpdf", {"--check", tree.Path(base + ".pdf")});
    ASSERT_TRUE(check.waitForFinished(30000)) << "qpdf (a test dependency) does not run";
    // qpdf ends with 0 only when it finds neither errors nor warnings, and its output is shown if
    // it does.
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_FALSE(scan->CanSaveAsPdf()) << "the PDF now lies beside the image";
}

TEST_F(DocumentCommandsTest, RenamingToTheIdentifierNameKeepsTheFileWhenThatNameIsTaken)
{
    CDokumentendatei* scan = tree.Add("Scan", "Rechnung März.tif");
    scan->RenameToIdentifierName();
    const CString identifier = scan->GetDateiname();
    ASSERT_NE(identifier, CString("Rechnung März.tif"));
    // The second call must change nothing, or each further use would rename the file again.
    scan->RenameToIdentifierName();
    EXPECT_EQ(scan->GetDateiname(), identifier) << "a name already in identifier form stays";

    // The first file has moved away, so its old name is free for another document. Both lead to
    // the same identifier name, which is now taken.
    CDokumentendatei* other = tree.Add("Anderer", "Rechnung März.tif");
    ScriptedMessageBoxes boxes;
    other->RenameToIdentifierName();
    EXPECT_EQ(other->GetDateiname(), CString("Rechnung März.tif"));
    EXPECT_TRUE(QFile::exists(tree.Path("Rechnung März.tif")));
    // Exactly one message, with the full path of the file in the way; document and file keep their
    // old name.
    EXPECT_EQ(boxes.Texts(), QStringList{"Die Datei " + tree.Path(identifier.q()) + " existiert bereits."});
}

TEST_F(DocumentCommandsTest, TemplateCommandRefusesTheUnchangedNameAndSendsTheNewOneUp)
{
    // A folder of its own, because the one in the tree does not record requests. It stands for the
    // same directory, so the source path can be predicted.
    TemplateFolder folder("Vorlagen", CString(tree.m_Directory.path()));
    folder.AttachDocument(&tree.m_Document);
    auto* document = new CDokumentendatei;
    document->SetDateiname("Angebot.docx");
    folder.AddChild(document);

    QStringList errors;
    // Takes the place of the error window and collects its text. The former answerer is put back
    // later, because this one refers to a local list.
    const ErrorWindowAnswerer previous = SetErrorWindowAnswerer([&](CFehlerFenster& record) {
        errors << record.GetDescription().q() + record.GetCaption().q();
        return true;
    });
    {
        // Return alone confirms the suggested name unchanged. The block ends the helper's life
        // before the second command needs a different script.
        WhenShown<CNeuerName_Dialog> keep(
            [](CNeuerName_Dialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
        document->OnTreeCommand(12543);
    }
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.value(0).contains("Bitte einen anderen Dokumentennamen vergeben"));
    // The refused name must not have sent anything up to the folder.
    EXPECT_TRUE(folder.m_Requests.isEmpty());
    {
        WhenShown<CNeuerName_Dialog> rename([](CNeuerName_Dialog& dialog) {
            Type(dialog, CNeuerName_Dialog::IDC_NAME, "Angebot Müller");
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        document->OnTreeCommand(12543);
    }
    SetErrorWindowAnswerer(previous);
    // One request only: the full path of the template, then the typed title with its blank and
    // umlaut and without an extension.
    EXPECT_EQ(folder.m_Requests, QStringList{tree.m_Directory.path() + "/Angebot.docx|Angebot Müller"});
}

TEST_F(DocumentCommandsTest, TextCopyTakesTheRecognisedTextWithoutRecognition)
{
    CDokumentendatei* scan = tree.Add("Scan", "Scan.tif");
    // The blanks at the front and the line ends at the back must not reach the clipboard.
    WriteText(tree.Path("Scan.txt"), "  Sehr geehrte Damen\n\n");
    int batches = 0;
    // Counts recognition runs; zero at the end shows that the existing text file was enough.
    SetOcrBatchObserver([&](const std::vector<OcrRun>&, bool) { ++batches; });
    scan->OnTreeCommand(12551);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("Sehr geehrte Damen"));
    EXPECT_EQ(batches, 0);
}

TEST_F(DocumentCommandsTest, ResubmissionsComeNewestFirstAndAreMarked)
{
    CDokumentendatei* document = tree.Add("Vertrag", "Vertrag.pdf");
    document->OnTreeCommand(12552);
    ASSERT_EQ(document->GetWiedervorlagen()->GetSize(), 1);
    // Kept so that the two resubmissions can be told apart: after the second command the new one
    // stands at index 0 and this one has moved to 1.
    CObject* older = document->GetWiedervorlagen()->GetAt(0);
    document->OnTreeCommand(12552);
    ASSERT_EQ(document->GetWiedervorlagen()->GetSize(), 2);
    EXPECT_EQ(document->GetWiedervorlagen()->GetAt(1), older);
    EXPECT_NE(dynamic_cast<CWiedervorlage*>(document->GetWiedervorlagen()->GetAt(0)), nullptr);
    EXPECT_TRUE(tree.m_View.Entries(HINT_MARK).contains(
        static_cast<CTreeEntry*>(document->GetWiedervorlagen()->GetAt(0))));

    // This document belongs to no folder and no project, so the command must leave its list empty.
    CDokumentendatei loose;
    loose.OnTreeCommand(12552);
    EXPECT_EQ(loose.GetWiedervorlagen()->GetSize(), 0) << "only a document in a project";
}

TEST_F(DocumentCommandsTest, IdsOutsideTheTableLeaveTheDocumentUntouched)
{
    CDokumentendatei* document = tree.Add("Vertrag", "Vertrag.pdf");
    ScriptedMessageBoxes boxes;
    // 12553 comes directly after 12552, the resubmission command, and so tests the upper edge of
    // the table; the others lie further off or below it.
    for (UINT id : {0u, 6062u, 12532u, 12553u, 13100u}) {
        EXPECT_EQ(document->OnTreeCommand(id), 0) << id;
    }
    // No hint of any kind was sent, which is stricter than looking for change hints alone.
    EXPECT_TRUE(tree.m_View.m_Hints.isEmpty());
    EXPECT_EQ(tree.m_Folder->m_Dokumente.GetSize(), 1);
    EXPECT_EQ(document->GetDateiname(), CString("Vertrag.pdf"));
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(DocumentCommandsTest, RescanKeepsItsTargetOnlyWhileAScanStarts)
{
    CDokumentendatei* scan = tree.Add("Scan", "Scan.tif");
    scan->OnTreeCommand(12547);
    EXPECT_FALSE(GetRescanTarget().active) << "no scan start registered: no target left behind";

    RescanTarget during;
    // The target is read while the scan starts, because a failed start clears it before the
    // command returns.
    m_Host.startScan = [&] {
        during = GetRescanTarget();
        return false;
    };
    scan->OnTreeCommand(12547);
    EXPECT_TRUE(during.active);
    EXPECT_EQ(during.filePath, CString(tree.Path("Scan.tif")));
    EXPECT_FALSE(GetRescanTarget().active) << "the scan did not start";

    // A successful start keeps the target, document included, after the command has returned.
    // TearDown then clears it.
    m_Host.startScan = [] { return true; };
    scan->OnTreeCommand(12547);
    EXPECT_TRUE(GetRescanTarget().active);
    EXPECT_EQ(GetRescanTarget().document, scan);
}

TEST_F(DocumentCommandsTest, PathCopyAndFileManagerFallBackToTheFolder)
{
    CDokumentendatei* scan = tree.Add("Scan", "Scan.tif");
    scan->OnTreeCommand(12541);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), tree.Path("Scan.tif"));

    // Registers the recorder for directories, so that opening the folder leaves a trace with its
    // path.
    const QString record = InstallRecordingHandler({"inode/directory"});
    scan->OnTreeCommand(12542);
    EXPECT_EQ(RecordedPaths(record, 1), QStringList{tree.m_Directory.path()})
        << "without a file manager on the session bus its folder opens";
}

namespace {

// Puts a shell script named "xdg-email" at the front of the search path. It writes down its
// arguments and ends with a chosen exit code, so a test sees both what was handed over and how the
// program reacts to success or failure.
class DocumentMailTest : public DocumentCommandsTest
{
protected:
    void SetUp() override
    {
        // Saved because the search path belongs to the whole process; left changed, later tests
        // would find the fake program or no programs at all.
        m_oldPath = qgetenv("PATH");
        m_Host.showCaptionText = [this](const CString& text) { m_Captions << text.q(); };
    }
    void TearDown() override
    {
        qputenv("PATH", m_oldPath);
        DocumentCommandsTest::TearDown();
    }
    // Can be called again in a test: opening the file for writing empties it, so the new exit code
    // replaces the old one.
    void InstallMailProgram(int exitCode)
    {
        QDir(m_bin.path()).mkpath("bin");
        QFile script(m_bin.filePath("bin/xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1\"\nexit %2\n")
                         .arg(m_bin.filePath("args"))
                         .arg(exitCode)
                         .toUtf8());
        // Closed before use, since Linux refuses to run a file that is still open for writing, and
        // the text has to be flushed to disk.
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        // The fake directory comes first and hides an installed program of the same name. The
        // system directories follow for what else is called.
        qputenv("PATH", m_bin.filePath("bin").toLocal8Bit() + ":/bin:/usr/bin");
    }
    QStringList Arguments()
    {
        QFile file(m_bin.filePath("args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        // Each argument ends with a line break, so splitting leaves an empty last piece: "a\nb\n"
        // gives "a", "b" and "". An argument with a line break of its own would appear as several
        // entries.
        lines.removeLast();
        return lines;
    }
    void SendThroughDialog(CDokumentendatei* document)
    {
        // Has to exist before the command, which shows the dialog that this script fills in and
        // confirms.
        WhenShown<CEMailDialog_Dialog> fill([](CEMailDialog_Dialog& dialog) {
            Type(dialog, CEMailDialog_Dialog::IDC_AN, "kunde@example.org");
            Type(dialog, CEMailDialog_Dialog::IDC_BETREFF, "Ihre Rechnung");
            Type(dialog, CEMailDialog_Dialog::IDC_TEXT, "Anbei");
            QTest::mouseClick(
                dynamic_cast<QAbstractButton*>(GetDlgItem(&dialog, CEMailDialog_Dialog::IDC_OK)),
                Qt::LeftButton);
        });
        document->OnTreeCommand(12539);
    }

    QTemporaryDir m_bin;
    QByteArray m_oldPath;
    QStringList m_Captions;
};

} // namespace

TEST_F(DocumentMailTest, TheFileGoesToTheMailProgramAndTheCaptionSaysSentOnlyAfterSuccess)
{
    CDokumentendatei* scan = tree.Add("Scan", "Scan.pdf");
    InstallMailProgram(0);
    ScriptedMessageBoxes boxes;
    SendThroughDialog(scan);
    // The body arrives with a blank after "Anbei" although none was typed, and the address comes
    // last as a mailto address.
    EXPECT_EQ(Arguments(), QStringList({"--subject", "Ihre Rechnung", "--body", "Anbei ", "--attach",
                                        tree.Path("Scan.pdf"), "mailto:kunde@example.org"}));
    EXPECT_EQ(m_Captions,
              QStringList({"Sende E-Mail an kunde@example.org", "Email an kunde@example.org gesendet"}));
    EXPECT_EQ(boxes.Count(), 0);

    struct Case
    {
        int exitCode; // -1: no mail program
        const char* message;
    };
    const Case failures[] = {{1, "Fehler beim Senden"}, {-1, "IMAP api konnte nicht geladen werden"}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.message);
        // The directory "leer" is never made, so no program can be found at all. The other branch
        // finds the script but gets its failing exit code.
        if (c.exitCode < 0)
            qputenv("PATH", m_bin.filePath("leer").toLocal8Bit());
        else
            InstallMailProgram(c.exitCode);
        // Captions and messages of the previous sending are dropped, so the lists below describe
        // this case alone.
        m_Captions.clear();
        boxes.Clear();
        SendThroughDialog(scan);
        EXPECT_EQ(boxes.Texts(), QStringList{c.message});
        // After a failure the second caption is empty, which takes the "Sende" text away again.
        EXPECT_EQ(m_Captions, QStringList({"Sende E-Mail an kunde@example.org", ""}))
            << "no caption claims the mail was sent";
    }
}
