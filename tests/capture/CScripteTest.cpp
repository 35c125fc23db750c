/*
 * Tests the pane that turns prompt templates and the text of the marked document into a prompt,
 * which is copied to the clipboard or sent to Ollama. Templates are text files in a temporary
 * folder, and documents are entries with a small file and perhaps a text file beside it. Most
 * tests write a template, call Choose to list and select it and mark a document, then press a
 * button or call the pane directly. A local server plays Ollama and can hold its answers back,
 * which makes the running state observable. Answers arrive through the event loop, so results are
 * awaited with WaitFor. Message boxes are scripted, and modal dialogs are filled in by timers
 * queued beforehand.
 */
#include "capture/CScripte.h"

#include "capture/CNewKiPromptDialog.h"
#include "capture/COllamaResultFrame.h"
#include "capture/CScripteinfoListCtrl.h"
#include "capture/KiTemplateJob.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentOcrText.h"
#include "files/CommandLine.h"
#include "options/COptions.h"
#include "preview/CAlternateBrowser.h"
#include "tests/capture/LocalAiServer.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestCaptureHost.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CurrentTreeEntry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <system_error>

namespace {

// A failed assertion leaves only this helper: the test is marked as failed, but its caller carries
// on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QStringList Rows(const CScripteinfoListCtrl* list)
{
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows.append(list->GetItemText(row, 0).q());
    return rows;
}

// Hidden frames are left out, so a window that has been closed but not yet destroyed no longer
// counts.
QList<COllamaResultFrame*> ResultWindows()
{
    QList<COllamaResultFrame*> frames;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* frame = dynamic_cast<COllamaResultFrame*>(widget); frame && frame->isVisible())
            frames.append(frame);
    }
    return frames;
}

void CloseResultWindows()
{
    for (COllamaResultFrame* frame : ResultWindows())
        frame->close();
    // Deferred deletions are delivered at once, so frames that delete themselves on closing do not
    // linger into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets events through until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is checked first, so one that already holds costs no time. processEvents
    // returns early when nothing is pending, which makes this a polling loop.
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more, so a condition that came true during the last round of events still counts
    // although the time is up.
    return condition();
}

// Provides a visible window with the pane docked in it, a folder with one recognised document, and
// a host that answers text requests from the files.
class CScripteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetCommandLineText("/NOWEBVIEWER");
        ForgetWebViewAvailability();
        theOptions.SetPythonScriptVerzeichnis(CDirectory(m_scripts.path()));
        // The spaces around the model name must be trimmed by the code under test: the analysis
        // test expects the bare "qwen3:8b" in both the request and the window title.
        theOptions.SetKiOllamaModel(" qwen3:8b ");
        // An entry that is no document, such as a folder, yields an empty text.
        m_host.getDocumentOcrText = [](CTreeEntry* entry) {
            auto* document = dynamic_cast<CDokumentendatei*>(entry);
            return document ? GetDocumentOcrText(*document) : CString();
        };
        // The request is only noted and no text is produced, so the recognised flags stay as the
        // test set them.
        m_host.ocrUnrecognizedDocuments = [this](CTreeEntry* entry, bool oneBatch) {
            m_recognitions.append({entry, oneBatch});
        };
        // The window is the pane's Qt parent and deletes it. A test may also delete the pane
        // earlier, since it then removes itself from its parent.
        m_pane = new CScripte(&m_window);
        m_window.addDockWidget(Qt::LeftDockWidgetArea, m_pane);
        m_window.resize(700, 500);
        m_window.show();
        m_document = AddDocument("Rechnung.png", "Rechnungstext", "Rechnung Müller");
    }

    void TearDown() override
    {
        // The marked entry belongs to the fixture's folder, so the global pointer is cleared while
        // that folder still exists.
        SetCurrentTreeEntry(nullptr);
        // The starter is static and would otherwise carry over into later tests.
        CScripte::SetThreadStarter(nullptr);
        theOptions.SetPythonScriptVerzeichnis(CDirectory());
        CloseResultWindows();
    }

    // A recognised document of the folder; with a text, its ".txt" beside it.
    CDokumentendatei* AddDocument(const QString& fileName, const QByteArray& text, const CString& title,
                                  CDokumentendatei* under = nullptr)
    {
        auto* document = new CDokumentendatei;
        document->SetDateiname(fileName);
        document->SetBezeichnungText(title);
        // Set even when no text is given, so a document without text counts as recognised and
        // empty, not as waiting for recognition.
        document->Setwurde_mit_Texterkennung_bearbeitet(1);
        // A follow-on page hangs below its document and not directly in the folder; its text
        // becomes part of that document's prompt.
        if (under)
            under->AppendFollowOnPage(document);
        else
            m_ordner.AddChild(document);
        WriteFile(m_documents.filePath(fileName), "page");
        // Only the last extension is replaced, so "Rechnung-2.png" gets "Rechnung-2.txt". With an
        // empty text no file is created at all.
        if (!text.isEmpty())
            WriteFile(m_documents.filePath(QFileInfo(fileName).completeBaseName() + ".txt"), text);
        return document;
    }

    void AddTemplate(const QString& name, const QByteArray& text)
    {
        WriteFile(m_scripts.filePath(name), text);
    }

    // The template listed, selected, and the document marked.
    void Choose(const QString& name, CTreeEntry* entry)
    {
        // The list must be read again first, because a template file written just before has no
        // row to select yet. The button states come last, as they depend on both the selection and
        // the marked entry.
        m_pane->RefreshList();
        m_pane->GetList()->SelectByName(CString(name));
        ASSERT_EQ(m_pane->GetList()->GetSelectedName().q(), name);
        SetCurrentTreeEntry(entry);
        m_pane->UpdateCommandStates();
    }

    bool Enabled(int controlId) const { return m_pane->GetButton(controlId)->isEnabled(); }

    QTemporaryDir m_scripts{TestEnvironment::TemporaryRoot() + "/scripts-XXXXXX"};
    QTemporaryDir m_documents{TestEnvironment::TemporaryRoot() + "/documents-XXXXXX"};
    // Uses the path of m_documents and must therefore be declared after it.
    MockOrdner m_ordner{"Akten", CString(m_documents.path())};
    CDokumentendatei* m_document = nullptr;
    TestCaptureHost m_host;
    // Declared after the host and the folder, so it is destroyed before them and the pane inside
    // it goes while both still exist.
    QMainWindow m_window;
    CScripte* m_pane = nullptr;
    QList<QPair<CTreeEntry*, bool>> m_recognitions;
};

TEST_F(CScripteTest, ListIsFilledSortedFromTheFolderAndEmptyWithoutSetting)
{
    AddTemplate("b.txt", "x");
    AddTemplate("A.TXT", "x");
    AddTemplate("Zeta.Txt", "x");
    AddTemplate("notiz.md", "x");
    AddTemplate("v1.2.txt", "x");
    // A directory whose name ends in ".txt" must not be taken for a template.
    ASSERT_TRUE(QDir(m_scripts.path()).mkdir("ordner.txt"));
    m_pane->RefreshList();
    // Upper and lower case do not matter for the extension or the order; by character code "Zeta"
    // would come before "b". Only the last extension is removed, so "v1.2.txt" shows as "v1.2".
    EXPECT_EQ(Rows(m_pane->GetList()), (QStringList{"A", "b", "v1.2", "Zeta"}));
    EXPECT_EQ(m_pane->GetList()->GetRowBackColor(0, 0), RGB(255, 255, 128));
    EXPECT_EQ(m_pane->GetList()->headerItem()->text(0), "KI-Prompt-Vorlage");
    m_pane->ReloadTexts();
    EXPECT_EQ(m_pane->GetButton(CScripte::IDC_COPY)->text(), "Prompt kopieren");
    EXPECT_EQ(m_pane->GetButton(CScripte::IDC_ANALYSE)->text(), "Mit Ollama analysieren");
    EXPECT_EQ(m_pane->GetButton(CScripte::IDC_NEW)->text(), "Neu");
    EXPECT_EQ(m_pane->windowTitle(), "KI-Analysen");

    theOptions.SetPythonScriptVerzeichnis(CDirectory());
    m_pane->RefreshList();
    EXPECT_TRUE(Rows(m_pane->GetList()).isEmpty());
}

TEST_F(CScripteTest, PromptIsBuiltFromTemplateAndDocumentText)
{
    AddDocument("Rechnung-2.png", "Seite zwei", "", m_document);
    // Flagged as recognised but without a text file, so its placeholder is replaced by nothing.
    CDokumentendatei* blank = AddDocument("Leer.png", "", "Leer");
    // Each row gives a template, a document and the expected prompt. Page texts are joined by a
    // line break, and a template without "#Text#" gets the document text after exactly one empty
    // line. Blanks at the ends are trimmed: "Für #Text#" with no text becomes "Für". If nothing
    // remains, no prompt is built.
    const struct
    {
        const char* what;
        QByteArray templateText;
        CDokumentendatei* document;
        bool built;
        QString prompt;
    } cases[] = {
        {"no placeholder: text after an empty line", "Fasse zusammen:\r\n", m_document, true,
         "Fasse zusammen:\r\n\r\nRechnungstext\r\nSeite zwei"},
        {"placeholder twice", "A: #Text#\r\nB: #Text#", m_document, true,
         "A: Rechnungstext\r\nSeite zwei\r\nB: Rechnungstext\r\nSeite zwei"},
        {"placeholder in other case is kept", "#text#", blank, true, "#text#"},
        {"blank template and no text", "   \r\n  ", blank, false, ""},
        {"only the placeholder and no text", " #Text# ", blank, false, ""},
        {"Windows-1252 template", "F\xfcr #Text#", blank, true, QString::fromUtf8("Für")},
        {"UTF-8 template", "F\xc3\xbcr #Text#", blank, true, QString::fromUtf8("Für")},
    };
    for (const auto& entry : cases) {
        // The same file is overwritten in each round. Its encoding must be recognised from the
        // bytes: a lone 0xFC is not valid UTF-8 and has to be read as Windows-1252.
        AddTemplate("Vorlage.txt", entry.templateText);
        Choose("Vorlage", entry.document);
        CString prompt, name, designation;
        EXPECT_EQ(m_pane->BuildTemplatePrompt(prompt, name, designation), entry.built) << entry.what;
        EXPECT_EQ(prompt.q(), entry.prompt) << entry.what;
        if (entry.built) {
            EXPECT_EQ(name.q(), "Vorlage") << entry.what;
            EXPECT_EQ(designation, entry.document->GetBezeichnungText()) << entry.what;
        }
    }
    // The flag decides about recognition, not the text: even the document without a text file
    // asked for none.
    EXPECT_TRUE(m_recognitions.isEmpty());
}

TEST_F(CScripteTest, RecognitionRunsFirstWhenTextIsMissing)
{
    AddTemplate("Vorlage.txt", "#Text#");
    CDokumentendatei* page = AddDocument("Rechnung-2.png", "Seite zwei", "", m_document);
    CString prompt, name, designation;

    Choose("Vorlage", m_document);
    m_pane->BuildTemplatePrompt(prompt, name, designation);
    EXPECT_TRUE(m_recognitions.isEmpty()) << "all recognised";

    // One unrecognised follow-on page is enough, and the request then names the whole document,
    // not the page, as one batch.
    page->Setwurde_mit_Texterkennung_bearbeitet(0);
    m_pane->BuildTemplatePrompt(prompt, name, designation);
    ASSERT_EQ(m_recognitions.size(), 1) << "a follow-on page without text";
    EXPECT_EQ(m_recognitions[0].first, m_document);
    EXPECT_TRUE(m_recognitions[0].second);

    // The page is set back, so the second request can only be caused by the document itself.
    // Entries add up in m_recognitions, hence index 1 below.
    page->Setwurde_mit_Texterkennung_bearbeitet(1);
    m_document->Setwurde_mit_Texterkennung_bearbeitet(0);
    m_pane->BuildTemplatePrompt(prompt, name, designation);
    ASSERT_EQ(m_recognitions.size(), 2) << "the document without text";
    EXPECT_EQ(m_recognitions[1].first, m_document);
}

TEST_F(CScripteTest, ButtonsFollowDocumentTemplateAndRunningAnalysis)
{
    AddTemplate("Vorlage.txt", "Frage: #Text#");
    m_pane->RefreshList();
    SetCurrentTreeEntry(nullptr);
    m_pane->UpdateCommandStates();
    EXPECT_FALSE(Enabled(CScripte::IDC_COPY));
    EXPECT_FALSE(Enabled(CScripte::IDC_ANALYSE));
    // A new template needs neither a document nor a selected template.
    EXPECT_TRUE(Enabled(CScripte::IDC_NEW));

    SetCurrentTreeEntry(m_document);
    m_pane->UpdateCommandStates();
    EXPECT_FALSE(Enabled(CScripte::IDC_COPY)) << "no template selected";
    EXPECT_FALSE(Enabled(CScripte::IDC_ANALYSE));

    Choose("Vorlage", &m_ordner);
    EXPECT_FALSE(Enabled(CScripte::IDC_COPY)) << "a folder is no document";

    Choose("Vorlage", m_document);
    EXPECT_TRUE(Enabled(CScripte::IDC_COPY));
    EXPECT_TRUE(Enabled(CScripte::IDC_ANALYSE));

    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    // Without the hold the answer could arrive before the button states of a running analysis have
    // been checked.
    server.HoldAnswers();
    QTest::mouseClick(m_pane->GetButton(CScripte::IDC_ANALYSE), Qt::LeftButton);
    // Waits until the first request has reached the server, so the count at the end cannot be met
    // by the second attempt instead.
    ASSERT_TRUE(server.WaitForGenerateRequests(1, 30000));
    EXPECT_TRUE(m_pane->IsRunning());
    EXPECT_TRUE(Enabled(CScripte::IDC_COPY));
    EXPECT_FALSE(Enabled(CScripte::IDC_ANALYSE));
    EXPECT_TRUE(Enabled(CScripte::IDC_NEW));
    // A direct call gets past the disabled button, so the method has to refuse a second analysis
    // itself.
    m_pane->AnalyseWithTemplate();
    server.ReleaseAnswers();
    ASSERT_TRUE(WaitFor([&] { return !m_pane->IsRunning(); }));
    EXPECT_EQ(server.GenerateRequests().size(), 1) << "one analysis at a time";
    EXPECT_TRUE(Enabled(CScripte::IDC_ANALYSE));
}

TEST_F(CScripteTest, CopyButtonAndDoubleClickCopyThePrompt)
{
    AddTemplate("Brief.txt", "Antworte auf: #Text#");
    Choose("Brief", m_document);
    // The first round uses the button, the second a double click on the row; both must give the
    // same prompt and message.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Emptied in each round, so the double click cannot pass on what the button left behind.
        QApplication::clipboard()->clear();
        ScriptedMessageBoxes boxes;
        if (attempt == 0) {
            QTest::mouseClick(m_pane->GetButton(CScripte::IDC_COPY), Qt::LeftButton);
        } else {
            CScripteinfoListCtrl* list = m_pane->GetList();
            // The item's rectangle is in viewport coordinates, so the double click must go to the
            // viewport and not to the list itself.
            const QRect row = list->visualItemRect(list->topLevelItem(0));
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        }
        EXPECT_EQ(QApplication::clipboard()->text(), "Antworte auf: Rechnungstext") << attempt;
        ASSERT_EQ(boxes.Count(), 1) << attempt;
        EXPECT_EQ(
            boxes.Texts().first(),
            QString::fromUtf8("Der KI-Prompt für die Vorlage 'Brief' wurde in die Zwischenablage kopiert.\n\n"
                              "Wechseln Sie nun in einen KI-Chat, fügen Sie den Inhalt der Zwischenablage "
                              "dort ein (Strg+V) und aktivieren Sie die KI."));
        EXPECT_EQ(boxes.Shown().front().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    }

    // The list is not refreshed, so the row stays selected while its file is gone.
    QFile::remove(m_scripts.filePath("Brief.txt"));
    ScriptedMessageBoxes boxes;
    QApplication::clipboard()->setText("vorher");
    m_pane->CopyTemplatePrompt();
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher") << "a vanished template gives no reaction";
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(CScripteTest, AnalysisOpensTheResultWindow)
{
    AddTemplate("Zusammenfassung.txt", "Fasse zusammen: #Text#");
    Choose("Zusammenfassung", m_document);
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("## Ergebnis\n- **Betrag**: 120 EUR");
    ScriptedMessageBoxes boxes;
    QTest::mouseClick(m_pane->GetButton(CScripte::IDC_ANALYSE), Qt::LeftButton);
    // The request runs outside this call and its answer is delivered through the event loop, so
    // the window cannot be expected right after the click.
    ASSERT_TRUE(WaitFor([] { return !ResultWindows().isEmpty(); }));
    const QList<COllamaResultFrame*> windows = ResultWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->windowTitle(), "Ollama Analyse-Ergebnis (Zusammenfassung - qwen3:8b)");
    EXPECT_TRUE(windows[0]->IsBrowserView());
    // The answer keeps its Markdown source although the window shows the browser view.
    EXPECT_EQ(windows[0]->GetAnswer().q(), "## Ergebnis\n- **Betrag**: 120 EUR");
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_EQ(boxes.Count(), 0);

    const QList<RecordedRequest> requests = server.GenerateRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].body.contains("\"prompt\":\"Fasse zusammen: Rechnungstext\""))
        << requests[0].body.toStdString();
    EXPECT_TRUE(requests[0].body.contains("\"model\":\"qwen3:8b\""));
    // The whole prompt travels in "prompt"; no separate system instruction is sent.
    EXPECT_FALSE(requests[0].body.contains("\"system\""));
}

TEST_F(CScripteTest, FailedAnalysisShowsTheErrorAndNoWindow)
{
    AddTemplate("Vorlage.txt", "#Text#");
    Choose("Vorlage", m_document);
    // Nothing answers at that port, so the connection fails without a server having to play the
    // error.
    PointAiClientAt(ClosedLocalPort());
    ScriptedMessageBoxes boxes;
    m_pane->AnalyseWithTemplate();
    ASSERT_TRUE(WaitFor([&] { return !m_pane->IsRunning(); }));
    // The error must already have been shown when IsRunning turns false, since no further events
    // are let through before this check.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().first().startsWith("Keine Verbindung zu Ollama"))
        << boxes.Texts().first().toStdString();
    EXPECT_EQ(boxes.Shown().front().type & MB_ICONMASK, UINT(MB_ICONERROR));
    EXPECT_TRUE(ResultWindows().isEmpty());
}

TEST_F(CScripteTest, ThreadThatCannotStartFreesThePane)
{
    AddTemplate("Vorlage.txt", "#Text#");
    Choose("Vorlage", m_document);
    // Throws the kind of exception std::thread throws when the system has no thread to give.
    CScripte::SetThreadStarter([](KiTemplateJob*) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    ScriptedMessageBoxes boxes;
    m_pane->AnalyseWithTemplate();
    // Checked without letting events through: the running state must be undone before
    // AnalyseWithTemplate returns, or the button would stay disabled.
    EXPECT_FALSE(m_pane->IsRunning());
    EXPECT_TRUE(Enabled(CScripte::IDC_ANALYSE));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().first().startsWith("Die KI-Analyse konnte nicht gestartet werden."));

    // Passing null brings back the ordinary start, so the same pane can show that the failure left
    // nothing blocked.
    CScripte::SetThreadStarter(nullptr);
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    m_pane->AnalyseWithTemplate();
    ASSERT_TRUE(WaitFor([] { return !ResultWindows().isEmpty(); })) << "the next analysis runs";
}

TEST_F(CScripteTest, AnswerForAGonePaneIsDropped)
{
    AddTemplate("Vorlage.txt", "#Text#");
    Choose("Vorlage", m_document);
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Antwort");
    server.HoldAnswers();
    m_pane->AnalyseWithTemplate();
    ASSERT_TRUE(server.WaitForGenerateRequests(1, 30000));
    // The request is still held by the server here, so its answer comes back when there is no pane
    // to receive it.
    delete m_pane;
    m_pane = nullptr;
    server.ReleaseAnswers();
    // That something does not happen can only be checked after some time; qWait keeps events
    // running so that a late answer has the chance to open a window.
    QTest::qWait(300);
    EXPECT_TRUE(ResultWindows().isEmpty());
}

TEST_F(CScripteTest, NewTemplateNeedsTheFolderSettingAndSelectsTheSavedTemplate)
{
    // A setting of blanks alone counts as no folder, so the user is sent to the options and no
    // dialog opens.
    theOptions.SetPythonScriptVerzeichnis(CDirectory("   "));
    {
        ScriptedMessageBoxes boxes;
        QTest::mouseClick(m_pane->GetButton(CScripte::IDC_NEW), Qt::LeftButton);
        EXPECT_EQ(boxes.Texts(),
                  QStringList{"Bitte konfigurieren Sie zuerst das Script-Verzeichnis in den Optionen."});
    }

    // This folder does not exist yet; saving the template has to create it.
    const QString folder = m_scripts.path() + "/neu";
    theOptions.SetPythonScriptVerzeichnis(CDirectory(folder));
    // Lands in the parent folder, so it must not appear in the list of the new one.
    AddTemplate("Aaa.txt", "x");
    // Queued before NewTemplate, which blocks in a modal dialog; the timer fires inside that
    // dialog's own event loop. If no dialog is open it does nothing, and the checks below fail.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CNewKiPromptDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->findChild<QLineEdit*>()->setText("Mein Prompt");
        dialog->OnSave();
    });
    m_pane->NewTemplate();
    EXPECT_TRUE(QFile::exists(folder + "/Mein Prompt.txt"));
    EXPECT_EQ(Rows(m_pane->GetList()), QStringList{"Mein Prompt"});
    EXPECT_EQ(m_pane->GetList()->GetSelectedName().q(), "Mein Prompt");
}

TEST_F(CScripteTest, ContextMenuEditsAndDeletesTheSelectedTemplate)
{
    AddTemplate("Alt.txt", "Alter Text\nzweite Zeile");
    AddTemplate("Bleibt.txt", "x");
    m_pane->RefreshList();
    CScripteinfoListCtrl* list = m_pane->GetList();

    // The caller owns the returned menu. The visible entries sit in a submenu under its first
    // action.
    std::unique_ptr<QMenu> menu(list->CreateContextMenu());
    ASSERT_NE(menu, nullptr);
    QMenu* popup = menu->actions().first()->menu();
    ASSERT_NE(popup, nullptr);
    QStringList items;
    for (QAction* action : popup->actions()) {
        items.append(action->isSeparator() ? "-" : action->text());
        if (!action->isSeparator()) {
            // No template is selected yet, so each command must be disabled, while separators are
            // only recorded for their position.
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
    }
    EXPECT_EQ(items, (QStringList{"KI-Prompt in die Zwischenablage", "Mit Ollama analysieren", "-",
                                  "Bearbeiten...", QString::fromUtf8("Löschen")}));
    // Lower case finds "Alt", so selecting by name ignores case.
    list->SelectByName("alt");
    // Built anew because the menu made earlier keeps the states from before the selection.
    menu.reset(list->CreateContextMenu());
    for (QAction* action : menu->actions().first()->menu()->actions())
        EXPECT_TRUE(action->isEnabled());

    QString shownPrompt;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CNewKiPromptDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Read before the name is changed and saved, to show that the dialog opened with the
        // file's content.
        shownPrompt = dialog->findChild<QPlainTextEdit*>()->toPlainText();
        EXPECT_EQ(dialog->windowTitle(), "KI-Prompt-Vorlage bearbeiten");
        dialog->findChild<QLineEdit*>()->setText("Neu");
        dialog->OnSave();
    });
    list->OnCommand(CScripteinfoListCtrl::ID_EDIT);
    EXPECT_EQ(shownPrompt, "Alter Text\nzweite Zeile");
    // Saving under another name renames the template: the old file goes, and the selection follows
    // to the new name.
    EXPECT_FALSE(QFile::exists(m_scripts.filePath("Alt.txt")));
    EXPECT_TRUE(QFile::exists(m_scripts.filePath("Neu.txt")));
    EXPECT_EQ(Rows(list), (QStringList{"Bleibt", "Neu"}));
    EXPECT_EQ(list->GetSelectedName().q(), "Neu");

    {
        // Answering no must leave the file in place, so the next block can delete the same
        // template.
        ScriptedMessageBoxes boxes{IDNO};
        list->OnCommand(CScripteinfoListCtrl::ID_DELETE);
        EXPECT_EQ(boxes.Texts(), QStringList{QString::fromUtf8(
                                     "Möchten Sie die KI-Prompt-Vorlage 'Neu' wirklich löschen?")});
        EXPECT_TRUE(QFile::exists(m_scripts.filePath("Neu.txt")));
    }
    {
        ScriptedMessageBoxes boxes{IDYES};
        list->OnCommand(CScripteinfoListCtrl::ID_DELETE);
        EXPECT_FALSE(QFile::exists(m_scripts.filePath("Neu.txt")));
        EXPECT_EQ(Rows(list), QStringList{"Bleibt"});
        EXPECT_EQ(boxes.Count(), 1);
    }

    list->SelectByName("Bleibt");
    // Removed behind the list's back, so the commands below still find a selected row but no file.
    QFile::remove(m_scripts.filePath("Bleibt.txt"));
    {
        ScriptedMessageBoxes boxes;
        list->OnCommand(CScripteinfoListCtrl::ID_EDIT);
        EXPECT_EQ(boxes.Texts(), QStringList{"Die Vorlagendatei wurde nicht gefunden."});
    }
    {
        ScriptedMessageBoxes boxes{IDYES};
        list->OnCommand(CScripteinfoListCtrl::ID_DELETE);
        // Box 0 is the question and box 1 the error. value() gives an empty text if the second box
        // is missing, so the check fails instead of reading past the end.
        EXPECT_EQ(boxes.Texts().value(1), "Die Vorlage konnte nicht gelöscht werden.");
    }
}

} // namespace
