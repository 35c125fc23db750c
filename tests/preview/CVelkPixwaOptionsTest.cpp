/*
 * Checks the answers the preview gets from the program's settings, the popup menu built for the
 * shown document, and what the popup's commands do. The settings are global, so tests that change
 * them write theOptions, ask a CVelkPixwaOptions object and reset to the defaults at the end. The
 * popup depends on two inputs: the shown object and the current tree entry, from which a request
 * climbs to the folders above. The command tests run in the document-view fixture, where a test
 * host and a recording opener catch what would otherwise reach the user.
 */
#include "preview/CVelkPixwaOptions.h"

#include "documents/CDokumentendatei.h"
#include "options/COptions.h"
#include "tests/preview/DocumentViewFixture.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestPreviewHost.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeRequests.h"
#include "ui/MenuResource.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Only what follows the last dot of the file name counts, so "Bericht.docx.gz" is judged as gz and
// is no office document. A dot in a folder name does not count either: "C:\Ordner.docx\Datei" has
// no extension, which also shows that the backslash separates folders here.
TEST(CVelkPixwaOptionsTest, ExtensionsAreJudgedByTheLastOneInAnyCase)
{
    struct Case
    {
        const char* name;
        bool office;
        bool microsoftOffice;
        bool outlook;
    };
    const std::vector<Case> cases = {
        {"/daten/Bericht.DOCX", true, true, false},
        {"Tabelle.xls", true, true, false},
        {"Brief.odt", true, false, false},
        {"Liste.Ods", true, false, false},
        {"archiv.tar.gz", false, false, false},
        {"Bericht.docx.gz", false, false, false},
        {"Nachricht.MSG", false, false, true},
        {"ohne-endung", false, false, false},
        {"C:\\Ordner.docx\\Datei", false, false, false},
    };
    CVelkPixwaOptions options;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(options.IsOfficeDocument(test.name), test.office);
        EXPECT_EQ(options.IsMicrosoftOfficeDocument(test.name), test.microsoftOffice);
        EXPECT_EQ(options.IsOutlookMessage(test.name), test.outlook);
    }
}

// Each answer is the office switch combined with the switch of its own kind. In the first row all
// three kinds are 1 but the office switch is 0, so nothing is converted; in the third, office 1
// with excel 0 turns off Excel alone.
TEST(CVelkPixwaOptionsTest, TheOfficeSwitchTurnsAllThreeOfficeConversionsOff)
{
    struct Case
    {
        int office;
        int word;
        int excel;
        int outlook;
        bool convertWord;
        bool convertExcel;
        bool convertOutlook;
    };
    const std::vector<Case> cases = {
        {0, 1, 1, 1, false, false, false},
        {1, 1, 1, 1, true, true, true},
        {1, 1, 0, 1, true, false, true},
        {1, 0, 1, 0, false, true, false},
    };
    CVelkPixwaOptions options;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.office << test.word << test.excel << test.outlook);
        theOptions.SetMicrosoft_Office_fur_Preview_konvertieren(test.office);
        theOptions.SetWord_Dokumente_fur_Preview_konvertieren(test.word);
        theOptions.SetExcel_Dokumente_fur_Preview_konvertieren(test.excel);
        theOptions.SetOutlook_Msg_Dateien_fur_Preview_konvertieren(test.outlook);
        EXPECT_EQ(options.ConvertWord(), test.convertWord);
        EXPECT_EQ(options.ConvertExcel(), test.convertExcel);
        EXPECT_EQ(options.ConvertOutlook(), test.convertOutlook);
    }
    theOptions.ResetToDefaults();
}

// A folder that can take new document files.
class InsertingFolder : public MockOrdner
{
public:
    int AcceptToTop(CToTop* request) override
    {
        // The class id is compared before the cast, since requests of other classes arrive here
        // too; those go on to the base class. The answer 1 makes the popup offer the template
        // command.
        if (request && request->GetClassId() == CCanInsertNewFile::StaticClassId()) {
            static_cast<CCanInsertNewFile*>(request)->SetAnswer(1);
            return 1;
        }
        return MockOrdner::AcceptToTop(request);
    }
};

// Item 2000 is there in every case, 2001 needs a shown document file, and 2002 needs a folder
// above the marked entry that agrees to take a new file. The expected ids also fix the order of
// the items.
TEST(CVelkPixwaOptionsTest, ThePopupHoldsTheItemsThatApply)
{
    InsertingFolder inserting;
    CTreeEntry* insertingChild = inserting.AddChild(new CTreeEntry);
    MockOrdner refusing;
    CTreeEntry* refusingChild = refusing.AddChild(new CTreeEntry);
    CDokumentendatei document;
    CTreeEntry otherEntry;

    struct Case
    {
        const char* name;
        CObject* shown;
        CTreeEntry* marked;
        std::vector<UINT> ids;
    };
    const std::vector<Case> cases = {
        {"no document, nothing marked", nullptr, nullptr, {2000}},
        {"a document file", &document, nullptr, {2000, 2001}},
        {"another entry is no document file", &otherEntry, nullptr, {2000}},
        {"the folder above answers", nullptr, insertingChild, {2000, 2002}},
        {"no folder above answers", &document, refusingChild, {2000, 2001}},
        {"all three", &document, insertingChild, {2000, 2001, 2002}},
    };
    CVelkPixwaOptions options;
    QMenu paneMenu;
    // An item already in the pane's menu must be gone afterwards: the menu is expected to hold
    // nothing but the popup, however often it is built.
    paneMenu.addAction("alt");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetCurrentTreeEntry(test.marked);
        ASSERT_TRUE(options.BuildContextMenu(&paneMenu, "/daten/Bericht.pdf", test.shown));
        ASSERT_EQ(paneMenu.actions().size(), 1);
        EXPECT_EQ(paneMenu.actions().first()->text(), "Popupmenu");
        QMenu* popup = paneMenu.actions().first()->menu();
        // The options object hands out the popup it has just put into the menu. The loop builds it
        // six times with one options object, so items left from an earlier case would show up as
        // extra ids.
        ASSERT_EQ(popup, options.GetPopupMenu());
        std::vector<UINT> ids;
        for (QAction* action : popup->actions())
            ids.push_back(ActionCommandId(action));
        EXPECT_EQ(ids, test.ids);
    }
    // The marked entries belong to folders local to this test, so the global mark must not outlive
    // them.
    SetCurrentTreeEntry(nullptr);

    // The popup still holds the items of the last case, the one in which all three apply; that is
    // why the texts can be checked here.
    const QList<QAction*> items = options.GetPopupMenu()->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Im externen Editor öffnen");
    EXPECT_EQ(items[1]->text(), "Neue Version des Dokumentes erstellen");
    EXPECT_EQ(items[2]->text(), "Dokument als Vorlage für ein neues Dokument verwenden");
}

// The options object is made before the settings are written, so its answers must be read from the
// settings when asked and not kept from its construction.
TEST(CVelkPixwaOptionsTest, AnswersFromTheSettings)
{
    CVelkPixwaOptions options;
    theOptions.SetErweiterungen_Schnellansicht(".pdf .png");
    theOptions.SetMit__Zoom_auf_Seitenbreite__starten(0);
    theOptions.SetLibreOffice_Dokumente_konvertieren(1);
    theOptions.SetKonvertieren_mit_Convert_Bat_Datei(0);
    EXPECT_EQ(options.GetShownExtensions(), ".pdf .png");
    EXPECT_FALSE(options.StartWithPageWidth());
    EXPECT_TRUE(options.ConvertLibreOffice());
    EXPECT_FALSE(options.ConvertWithBatchFile());

    theOptions.ResetToDefaults();
}

TEST(CVelkPixwaOptionsTest, LibreOfficeIsTheSettingElseFoundOnThePath)
{
    const QString folder = QDir(TestEnvironment::TemporaryRoot()).filePath("programme");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile program(QDir(folder).filePath("soffice"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // With this folder as the whole PATH, an installed LibreOffice cannot be found in place of the
    // script. The script needs its execute permission, as a search for programs passes over files
    // that cannot be run.
    qputenv("PATH", folder.toLocal8Bit());

    CVelkPixwaOptions options;
    theOptions.SetLibreOffice(CString());
    EXPECT_EQ(options.GetDefaultLibreOfficePath(), QDir(folder).filePath("soffice"));
    // A path in the settings goes before the search and is returned as it stands; here it wins
    // although the PATH still leads to a soffice.
    theOptions.SetLibreOffice(CString("/opt/office/soffice"));
    EXPECT_EQ(options.GetDefaultLibreOfficePath(), "/opt/office/soffice");

    qputenv("PATH", QByteArray());
    theOptions.SetLibreOffice(CString());
    EXPECT_TRUE(options.GetDefaultLibreOfficePath().IsEmpty());
    // The environment belongs to the whole test process, so the old PATH has to come back for
    // tests that look for real programs.
    qputenv("PATH", oldPath);
    theOptions.ResetToDefaults();
}

// A folder that takes the new document the popup's third command asks for.
class CreatingFolder : public InsertingFolder
{
public:
    int AcceptToTop(CToTop* request) override
    {
        // Notes the source file and the new name and reports the request as handled. Other
        // requests fall through to InsertingFolder, which still answers whether a new file can be
        // inserted.
        if (request && request->GetClassId() == CInsertNewFile::StaticClassId()) {
            auto* insert = static_cast<CInsertNewFile*>(request);
            created.push_back({insert->GetSource().q(), insert->GetName().q()});
            return 1;
        }
        return InsertingFolder::AcceptToTop(request);
    }
    std::vector<std::pair<QString, QString>> created;
};

class PopupCommandTest : public DocumentViewFixture
{
protected:
    void TearDown() override
    {
        // Tests mark entries of folders that live only in the test body, so the mark is taken away
        // before the next test starts.
        SetCurrentTreeEntry(nullptr);
        DocumentViewFixture::TearDown();
    }

    TestPreviewHost m_Host;
};

TEST_F(PopupCommandTest, TheExternalEditorGetsOnlyAReadableFile)
{
    const QString record = InstallRecordingOpener();
    const QString file = MakeFile("Notiz.txt", "Notiz");
    m_pane->ShowFile(file);
    m_options.OnMenuCommand(CVelkPixwaOptions::OpenInExternalEditorId, nullptr);
    EXPECT_EQ(RecordedOpens(record), QStringList{file});
    // The view let go of the file first.
    EXPECT_TRUE(m_pane->GetBrowser()->GetCurrentAddress().q().endsWith("/empty.htm"));

    // Now the label names a file that does not exist while the browser stands on one that does.
    // The command goes by the label: nothing is opened, and the browser keeps its page instead of
    // being sent to the empty one.
    m_pane->SetLabelText(PathOf("weg.txt"));
    m_pane->GetBrowser()->Navigate(CString(file));
    m_options.OnMenuCommand(CVelkPixwaOptions::OpenInExternalEditorId, nullptr);
    EXPECT_EQ(m_pane->GetBrowser()->GetCurrentAddress().q(), QUrl::fromLocalFile(file).toString());
    // The opener runs as a process of its own, so a wrong open would be recorded late; the pause
    // gives it time to appear before the list is compared again.
    QTest::qWait(300);
    EXPECT_EQ(RecordedOpens(record), QStringList{file});
}

// Four commands lead to a single request: another kind of entry, no object at all and the unknown
// command 1999 are passed over without reaching the host.
TEST_F(PopupCommandTest, ANewVersionIsAskedOfADocumentFileOnly)
{
    std::vector<CObject*> asked;
    m_Host.openForEditing = [&](CObject* document) { asked.push_back(document); };
    CDokumentendatei document;
    CTreeEntry other;
    m_options.OnMenuCommand(CVelkPixwaOptions::NewVersionId, &other);
    m_options.OnMenuCommand(CVelkPixwaOptions::NewVersionId, nullptr);
    m_options.OnMenuCommand(CVelkPixwaOptions::NewVersionId, &document);
    m_options.OnMenuCommand(1999, &document);
    EXPECT_EQ(asked, std::vector<CObject*>{&document});
}

TEST_F(PopupCommandTest, TheShownFileBecomesTheTemplateOfANewDocument)
{
    CreatingFolder folder;
    CTreeEntry* marked = folder.AddChild(new CTreeEntry);
    const QString templateFile = MakeFile("Vorlage Brief.odt");
    m_pane->ShowFile(templateFile);
    std::vector<QString> proposed;
    bool accept = true;
    // The callback changes the name whether or not it accepts, so the refused round shows that the
    // return value decides and not the changed text.
    m_Host.editNewName = [&](CString& name) {
        proposed.push_back(name.q());
        name = "Brief an Meier";
        return accept;
    };

    // Nothing marked: the name is asked, nothing is created.
    m_options.OnMenuCommand(CVelkPixwaOptions::UseAsTemplateId, nullptr);
    SetCurrentTreeEntry(marked);
    accept = false;
    m_options.OnMenuCommand(CVelkPixwaOptions::UseAsTemplateId, nullptr);
    EXPECT_TRUE(folder.created.empty());
    accept = true;
    m_options.OnMenuCommand(CVelkPixwaOptions::UseAsTemplateId, nullptr);
    // The proposal is the file name without folder and extension, and it is made in all three
    // rounds, also with nothing marked. A document is created only in the last one, with a marked
    // entry and an accepted name.
    EXPECT_EQ(proposed, std::vector<QString>(3, "Vorlage Brief"));
    const std::vector<std::pair<QString, QString>> expected = {{templateFile, "Brief an Meier"}};
    EXPECT_EQ(folder.created, expected);
}

} // namespace
