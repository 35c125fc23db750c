// The template pane: which files of the template folder it lists, the preview on selection, and a new
// document from a template through "Neuer Name", into a recording folder and into a real folder.

#include "panes/CVorlagen.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "panes/CVorlagenListctrl.h"
#include "preview/CFoto_1.h"
#include "projects/CProjekt.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ParentOnlyLink.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeRequests.h"
#include "ui/CNeuerName_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A failed assertion leaves only this helper, not its caller. The failure is still reported, but
// the code after the call goes on without the file.
void WriteFile(const QString& path, const QByteArray& content = "Vorlage")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// Answers the next "Neuer Name" dialog: types the name and presses Enter, or Escape for an empty name.
class NewNameAnswer : public QObject
{
public:
    // Has to exist before the dialog opens, because the call that opens it does not return until
    // the dialog is answered. The timer keeps firing inside the dialog's own event loop and gives
    // the answer from there.
    explicit NewNameAnswer(QString name) : m_name(std::move(name))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (!m_dialog || !m_dialog->isVisible())
                return;
            // Stopped before the keys are sent, so that a dialog is answered once even if handling
            // the keys runs the event loop again.
            m_poll.stop();
            auto* edit = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(m_dialog, CNeuerName_Dialog::IDC_NAME));
            // Taken before the name is typed, so it holds what the dialog itself proposed.
            m_shown = edit->GetWindowText().q();
            m_dialogRect = m_dialog->geometry();
            if (m_name.isEmpty()) {
                QTest::keyClick(m_dialog, Qt::Key_Escape);
                return;
            }
            edit->SetText(CString(m_name));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        m_poll.start(2);
        qApp->installEventFilter(this);
    }
    ~NewNameAnswer() override { qApp->removeEventFilter(this); }
    // The guarded pointer becomes null once the dialog is deleted. The text recorded while
    // answering then still tells that there was one.
    bool Shown() const { return !m_dialog.isNull() || !m_shown.isNull(); }
    QString m_shown;
    QRect m_dialogRect;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Watches the whole application, since the test has no pointer to a dialog created inside
        // the call. The first one shown is kept, and the event is passed on in any case.
        if (event->type() == QEvent::Show && !m_dialog) {
            if (auto* dialog = dynamic_cast<CNeuerName_Dialog*>(watched))
                m_dialog = dialog;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_name;
    QTimer m_poll;
    QPointer<CNeuerName_Dialog> m_dialog;
};

// A folder that records the new-file requests that reach it.
class RecordingFolder : public MockOrdner
{
public:
    using MockOrdner::MockOrdner;
    // Takes the new-file request and reports it as handled, so no file is created and the test can
    // check the source and name it carried. The class id is compared before the cast; other
    // requests, and a null one, go to the base class.
    int AcceptToTop(CToTop* request) override
    {
        if (request && request->GetClassId() == CInsertNewFile::StaticClassId()) {
            auto* insert = static_cast<CInsertNewFile*>(request);
            m_Requests << qMakePair(insert->GetSource().q(), insert->GetName().q());
            return 1;
        }
        return MockOrdner::AcceptToTop(request);
    }
    QList<QPair<QString, QString>> m_Requests;
};

class CVorlagenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options are global, so the whole object is saved here and put back in TearDown, not
        // just the template folder.
        m_saved = theOptions;
        theOptions.SetVorlagen_Verzeichnis(CString(m_templates.path()));
        WriteFile(m_templates.path() + "/Angebot.docx");
        WriteFile(m_templates.path() + "/~$Angebot.docx");
        WriteFile(m_templates.path() + "/Preview_Angebot.pdf");
        WriteFile(m_templates.path() + "/Brief.txt");
        WriteFile(m_templates.path() + "/LIESMICH");
        // A folder with the extension of a listed type: its name alone would let it in, so leaving
        // it out needs a check for the kind of entry.
        QDir(m_templates.path()).mkdir("Alt.pdf");
    }
    void TearDown() override
    {
        SetCurrentTreeEntry(nullptr);
        theOptions = m_saved;
    }

    void SelectRow(CVorlagenListctrl* list, const QString& text)
    {
        // Sets the state of each row, so an earlier selection is cleared as well. If no row has
        // the text, nothing is selected.
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetRowSelected(row, list->GetItemText(row, 0).q() == text);
    }

    COptions m_saved;
    QTemporaryDir m_templates{TestEnvironment::TemporaryRoot() + "/vorlagen-XXXXXX"};
};

QStringList Rows(CVorlagenListctrl* list)
{
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows << list->GetItemText(row, 0).q();
    return rows;
}

} // namespace

TEST_F(CVorlagenTest, TheListLeavesOutLockFilesPreviewsFoldersAndOtherExtensions)
{
    struct Case
    {
        const char* extensions;
        QStringList rows;
    };
    // LIESMICH has no extension and is listed whatever the filter says. With ".pdf" it is alone,
    // since Preview_Angebot.pdf drops out by its prefix and Alt.pdf as a folder. The rows show the
    // extension in capitals, not as it is on disk.
    const Case cases[] = {
        {".tif .jpg .jpeg .doc .gif .htm .html .jnt .odt .png .pdf .docx .xls .xlsx .msg",
         {"Angebot.DOCX", "LIESMICH"}},
        {".txt", {"Brief.TXT", "LIESMICH"}},
        {".pdf", {"LIESMICH"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemplateRows(CString(m_templates.path()), c.extensions), c.rows) << c.extensions;
    }
    EXPECT_TRUE(TemplateRows(CString(m_templates.path() + "/fehlt"), ".docx").isEmpty());

    CVorlagen pane;
    EXPECT_EQ(pane.GetList()->GetItemCount(), 0) << "the list is empty until it is filled";
    // The free function fills whichever pane is registered. The pane is local to the test, so it
    // is taken out again right after.
    SetTemplatePane(&pane);
    FillTemplateList();
    SetTemplatePane(nullptr);
    EXPECT_EQ(Rows(pane.GetList()), QStringList({"Angebot.DOCX", "LIESMICH"}));
    EXPECT_EQ(pane.GetList()->headerItem()->text(0), "Name");
}

TEST_F(CVorlagenTest, SelectingATemplateShowsItInTheDocumentView)
{
    CFoto_1 view;
    SetDocumentViewPane(&view);
    CVorlagen pane;
    pane.FillTemplateList();
    SelectRow(pane.GetList(), "Angebot.DOCX");
    QApplication::processEvents();
    SetDocumentViewPane(nullptr);
    // The row reads "Angebot.DOCX" but the file is "Angebot.docx". Where file names are
    // case-sensitive the row text alone would not find it, so the view must get the spelling on
    // disk.
    EXPECT_EQ(QDir::cleanPath(view.GetCurrentFile().q()),
              QDir::cleanPath(m_templates.path() + "/Angebot.docx"))
        << "the file as it is named on disk";
}

TEST_F(CVorlagenTest, TakingOverAskForANameAndSendsTheRequestUpFromTheCurrentEntry)
{
    CVorlagen pane;
    pane.resize(400, 300);
    pane.FillTemplateList();
    RecordingFolder folder("Ordner", CString(m_templates.path()));
    auto* document = new CDokumentendatei;
    // The current entry will be this document and not the folder, so the request has to climb from
    // the child to its parent to be recorded.
    folder.AddChild(document);

    {
        NewNameAnswer answer("Kunde.Nr");
        pane.GetList()->NewDocumentFromTemplate();
        EXPECT_FALSE(answer.Shown()) << "no row, no dialog";
    }
    SelectRow(pane.GetList(), "Angebot.DOCX");
    {
        NewNameAnswer answer("Kunde.Nr");
        pane.GetList()->NewDocumentFromTemplate();
        // The dialog proposes the template's name without its extension. It is shown even though
        // no entry is current; the request is dropped only after the name has been given.
        EXPECT_EQ(answer.m_shown, "Angebot");
        EXPECT_TRUE(folder.m_Requests.isEmpty()) << "without a current entry the request is dropped";
    }
    SetCurrentTreeEntry(document);
    {
        NewNameAnswer cancelled{QString()};
        pane.GetList()->NewDocumentFromTemplate();
        EXPECT_TRUE(folder.m_Requests.isEmpty()) << "cancelled";
    }
    {
        NewNameAnswer answer("Kunde.Nr");
        // A double click on the row takes the same path as the direct call. Row 0 is Angebot.DOCX,
        // which sorts before LIESMICH.
        QTest::mouseDClick(pane.GetList()->viewport(), Qt::LeftButton, {},
                           pane.GetList()->visualItemRect(pane.GetList()->topLevelItem(0)).center());
        ASSERT_EQ(folder.m_Requests.size(), 1);
        EXPECT_EQ(QDir::cleanPath(folder.m_Requests[0].first),
                  QDir::cleanPath(m_templates.path() + "/Angebot.DOCX"));
        // The name travels as typed, with its dot. Making it fit for a file is left to the folder
        // that accepts the request.
        EXPECT_EQ(folder.m_Requests[0].second, "Kunde.Nr");
    }
}

TEST_F(CVorlagenTest, ATemplateTakenOverBecomesADocumentOfARealFolder)
{
    QTemporaryDir target(TestEnvironment::TemporaryRoot() + "/ordner-XXXXXX");
    CTreeDocument treeDocument;
    CProjekt project;
    project.AttachDocument(&treeDocument);
    COrdner folder;
    // Gives the folder its project as parent without making it a child there. Both are locals of
    // this test, so the link is undone at the end before either is destroyed.
    LinkParentOnly(folder, &project);
    folder.SetVerzeichnis(CString(target.path()));
    folder.AttachDocument(&treeDocument);
    SetCurrentTreeEntry(&folder);

    CVorlagen pane;
    pane.FillTemplateList();
    SelectRow(pane.GetList(), "Angebot.DOCX");
    NewNameAnswer answer("Kunde.Nr");
    pane.GetList()->NewDocumentFromTemplate();
    SetCurrentTreeEntry(nullptr);

    // The dot in "Kunde.Nr" becomes an underscore, so "Nr" cannot be read as an extension. The
    // template's own extension follows in the capitals of the list.
    EXPECT_TRUE(QFile::exists(target.path() + "/Kunde_Nr.DOCX"));
    ASSERT_EQ(folder.GetDocuments()->GetSize(), 1);
    auto* document = static_cast<CDokumentendatei*>(folder.GetDocuments()->GetAt(0));
    EXPECT_EQ(document->GetDateiname(), CString("Kunde_Nr.DOCX"));
    EXPECT_EQ(document->GetBezeichnungText(), CString("Kunde_Nr"));
    EXPECT_TRUE(QFile::exists(m_templates.path() + "/Angebot.docx")) << "the template stays";
    LinkParentOnly(folder, nullptr);
}

TEST_F(CVorlagenTest, EditingOpensTheTemplateItselfAndTheFolderCommandOpensTheFolder)
{
    const QString record =
        InstallRecordingHandler({"inode/directory", "text/plain",
                                 "application/vnd.openxmlformats-officedocument.wordprocessingml.document"});
    CVorlagen pane;
    pane.FillTemplateList();
    // Called with no row selected. Had it opened something, that path would come first in the
    // record and the check on index 0 would fail.
    pane.GetList()->OnCommand(CVorlagenListctrl::ID_VORLAGE_BEARBEITEN);
    SelectRow(pane.GetList(), "Angebot.DOCX");
    pane.GetList()->OnCommand(CVorlagenListctrl::ID_VORLAGE_BEARBEITEN);
    EXPECT_EQ(QDir::cleanPath(RecordedPaths(record, 1).value(0)),
              QDir::cleanPath(m_templates.path() + "/Angebot.docx"))
        << "without a row nothing opens; with one the template itself, not a copy";
    pane.GetList()->OnCommand(CVorlagenListctrl::ID_VORLAGENORDNER_OFFNEN);
    // Waits for two recorded paths and looks at the second, as the record still holds the template
    // opened before. If it is missing, value gives an empty string and the comparison fails.
    EXPECT_EQ(QDir::cleanPath(RecordedPaths(record, 2).value(1)), QDir::cleanPath(m_templates.path()));
}
