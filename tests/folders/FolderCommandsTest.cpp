// The commands of the folder's context menu, on real folders in a temporary folder.

#include "capture/CaptureMessages.h"
#include "documents/CDokumentendatei.h"
#include "files/PathFunctions.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "folders/CRegister_Optionen.h"
#include "folders/CRegister_Optionen_Dialog.h"
#include "folders/IndexTabNames.h"
#include "options/COptions.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "resources/StringTable.h"
#include "tests/capture/CaptureMessageRecorder.h"
#include "tests/capture/LocalAiServer.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFolderHost.h"
#include "tree/TreeRequests.h"
#include "ui/CCheckBox.h"
#include "ui/CEingabe_Ordnername_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <climits>

namespace {

// Creates missing parent directories and replaces an existing file.
void WriteFile(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Runs the script on the first visible top-level widget of the class once it shows.
template <class Widget> void WhenShown(std::function<void(Widget&)> script)
{
    // Has to be set up before the call that opens the widget, because that call blocks and the
    // timer runs in its event loop. The script is copied into the timer, but what it captures by
    // reference must live until the blocking call returns.
    QTimer::singleShot(5, [script] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = dynamic_cast<Widget*>(widget); found && found->isVisible()) {
                script(*found);
                return;
            }
        }
        // Nothing suitable was visible yet, so the search is queued again. It ends once the script
        // has run.
        WhenShown<Widget>(script);
    });
}

// Keeps the order of the folder's list, so the tests can check positions along with names.
QStringList SubfolderNames(COrdner* folder)
{
    QStringList names;
    for (CObject* element : *folder->GetSubfolders())
        names << static_cast<COrdner*>(element)->GetBezeichner().q();
    return names;
}

// Equal bounds without texts, as 3 and 3, give no names, and neither does 5 to 3. From 8 to 11 the
// numbers are padded to the width of the upper bound, "08" to "11". The last row ends at INT_MAX,
// where a counter that is stepped once more after the final name would overflow.
TEST(IndexTabNames, NameTables)
{
    EXPECT_EQ(LetterTabNames().size(), 26);
    EXPECT_EQ(LetterTabNames().first(), "A");
    EXPECT_EQ(LetterTabNames().last(), "Z");
    const QStringList months = MonthTabNames();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), "Januar");
    EXPECT_EQ(months[2], QString::fromUtf8("März"));
    EXPECT_EQ(months.last(), "Dezember");
    const struct
    {
        int from;
        int to;
        const char* before;
        const char* after;
        QStringList expected;
    } cases[] = {
        {3, 3, "", "", {}},
        {5, 3, "", "", {}},
        {8, 11, "", "", {"08", "09", "10", "11"}},
        {0, 10, "", "", {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}},
        {1, 3, "Band", "", {"Band1", "Band2", "Band3"}},
        {-1, 1, "", " Teil", {"-1 Teil", "0 Teil", "1 Teil"}},
        {INT_MAX - 1, INT_MAX, "", "", {"2147483646", "2147483647"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(NumberTabNames(test.from, test.to, test.before, test.after), test.expected) << test.from;
}

// Pins the stored form of an untouched record byte for byte, since existing files depend on it.
// Then every field is given a value other than its default, so that one forgotten by Clone would
// show up.
TEST(CRegister_Optionen, DefaultRecordAndClone)
{
    CRegister_Optionen options;
    CMemFile file;
    {
        // The archive is closed by the end of this scope, so that everything it buffers has
        // reached the memory file before the bytes are compared.
        CArchive archive(&file, CArchive::store);
        options.Serialize(archive);
    }
    // The length is passed along because the literal holds zero bytes, at the first of which it
    // would otherwise end.
    const QByteArray expected("\x01\0\0\0"
                              "\0\0\0\0"
                              "\0\0\0\0"
                              "\xFF\xFE\xFF\x00"
                              "\0\0\0\0"
                              "\x0A\0\0\0"
                              "\xFF\xFE\xFF\x00"
                              "\0\0\0\0",
                              32);
    EXPECT_EQ(file.GetData().toHex(), expected.toHex());

    options.SetAlphabetisch(1);
    options.SetZahlen(1);
    options.SetText_vor("Band ");
    options.SetVon(-4);
    options.SetBis(12);
    options.SetText_nach(QString::fromUtf8(" – Ü"));
    options.SetMonatsnamen(1);
    std::unique_ptr<CRegister_Optionen> copy(options.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetAlphabetisch(), 1);
    EXPECT_EQ(copy->GetZahlen(), 1);
    EXPECT_EQ(copy->GetText_vor().q(), "Band ");
    EXPECT_EQ(copy->GetVon(), -4);
    EXPECT_EQ(copy->GetBis(), 12);
    EXPECT_EQ(copy->GetText_nach().q(), QString::fromUtf8(" – Ü"));
    EXPECT_EQ(copy->GetMonatsnamen(), 1);
    EXPECT_EQ(copy->GetCurrentVersion(), 1);
    EXPECT_EQ(copy->GetStoreVersion(), 1);
    copy->ResetToDefaults();
    EXPECT_EQ(copy->GetBis(), 10);
    EXPECT_EQ(copy->GetZahlen(), 0);
    EXPECT_TRUE(copy->GetText_nach().IsEmpty());
}

QWidget* Control(QWidget& dialog, int id)
{
    return GetDlgItem(&dialog, id);
}

// Uses a real mouse click, so the dialog reacts as it does to a user and can clear the other
// boxes.
void Toggle(QWidget& dialog, int id)
{
    QTest::mouseClick(static_cast<CCheckBox*>(Control(dialog, id)), Qt::LeftButton);
}

bool IsChecked(QWidget& dialog, int id)
{
    return static_cast<CCheckBox*>(Control(dialog, id))->GetCheck() != 0;
}

void Click(QWidget& dialog, int id)
{
    static_cast<QPushButton*>(Control(dialog, id))->click();
}

using Dialog = CRegister_Optionen_Dialog;

// The script runs while EditRegisterOptions blocks and only records what it sees; the comparison
// follows after the dialog has closed. Each newly ticked kind clears the one before, and a second
// click on the months leaves no kind at all.
TEST(CRegister_Optionen_Dialog, KindsExcludeEachOtherAndZahlenEnablesItsFields)
{
    CRegister_Optionen options;
    QList<bool> enabledAfter;
    QList<QList<bool>> checks;
    WhenShown<Dialog>([&](Dialog& dialog) {
        const auto state = [&] {
            checks.append({IsChecked(dialog, Dialog::IDC_ALPHABETISCH), IsChecked(dialog, Dialog::IDC_ZAHLEN),
                           IsChecked(dialog, Dialog::IDC_MONATSNAMEN)});
        };
        // The number fields start disabled, as no kind is chosen yet.
        enabledAfter << Control(dialog, Dialog::IDC_VON)->isEnabled();
        Toggle(dialog, Dialog::IDC_ALPHABETISCH);
        state();
        Toggle(dialog, Dialog::IDC_ZAHLEN);
        state();
        enabledAfter << Control(dialog, Dialog::IDC_VON)->isEnabled()
                     << Control(dialog, Dialog::IDC_TEXT_NACH_LABEL)->isEnabled();
        Toggle(dialog, Dialog::IDC_MONATSNAMEN);
        state();
        Toggle(dialog, Dialog::IDC_MONATSNAMEN);
        state();
        // Ticked again before the fields are filled, because they can be used only with this kind.
        Toggle(dialog, Dialog::IDC_ZAHLEN);
        static_cast<CNotifyChangeEdit*>(Control(dialog, Dialog::IDC_TEXT_VOR))->SetText("Band");
        static_cast<CNotifyChangeEdit*>(Control(dialog, Dialog::IDC_VON))->SetText("5");
        static_cast<CNotifyChangeEdit*>(Control(dialog, Dialog::IDC_BIS))->SetText("3");
        Click(dialog, Dialog::IDC_OK);
    });
    EXPECT_EQ(EditRegisterOptions(&options), 1);
    const QList<QList<bool>> expected = {
        {true, false, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(checks, expected);
    EXPECT_EQ(enabledAfter, (QList<bool>{false, true, true}));
    EXPECT_EQ(options.GetZahlen(), 1);
    EXPECT_EQ(options.GetAlphabetisch(), 0);
    EXPECT_EQ(options.GetText_vor().q(), "Band");
    // The dialog checks no order of the bounds.
    EXPECT_EQ(options.GetVon(), 5);
    EXPECT_EQ(options.GetBis(), 3);
}

// "1,5" is refused with a message and the dialog stays open. The box ticked afterwards must not
// reach the options, since the dialog is then left by cancelling.
TEST(CRegister_Optionen_Dialog, NoIntegerKeepsTheDialogOpenAndCancelAnswersZero)
{
    CRegister_Optionen options;
    ScriptedMessageBoxes boxes;
    bool stayedOpen = false;
    WhenShown<Dialog>([&](Dialog& dialog) {
        static_cast<CNotifyChangeEdit*>(Control(dialog, Dialog::IDC_VON))->SetText("1,5");
        Click(dialog, Dialog::IDC_OK);
        // Recorded at this point, because the dialog is closed by the time the results are
        // checked.
        stayedOpen = dialog.isVisible();
        Toggle(dialog, Dialog::IDC_ALPHABETISCH);
        Click(dialog, Dialog::IDC_ABBRECHEN);
    });
    EXPECT_EQ(EditRegisterOptions(&options), 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(options.GetAlphabetisch(), 0);
    EXPECT_EQ(options.GetVon(), 0);
    EXPECT_EQ(options.GetBis(), 10);
}

// One top-level folder whose directory exists on disk, for the commands to work on. Unlike the
// folder, the extension list belongs to the global options, so it is saved for each test and put
// back afterwards.
class FolderCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Folder = new COrdner;
        m_Folder->SetBezeichner("Ablage");
        m_Folder->SetPfad("ablage");
        m_Folder->SetVerzeichnis(CDirectory(CString(m_Dir.filePath("ablage"))));
        m_Document.m_Root->AddFolder(m_Folder);
        QDir().mkpath(m_Dir.filePath("ablage"));
        m_Extensions = theOptions.Erweiterungen;
    }

    void TearDown() override { theOptions.Erweiterungen = m_Extensions; }

    QString Path(const QString& name) const { return m_Dir.filePath("ablage/" + name); }

    QTemporaryDir m_Dir;
    FolderTestDocument m_Document;
    COrdner* m_Folder = nullptr;
    CString m_Extensions;
};

// An existing "a" does not stand for "A", so the first run adds all 26 letters after it. The
// second run finds every name and adds nothing, which leaves 27 folders with the old one still
// first.
TEST_F(FolderCommandsTest, LetterTabsRunTwiceCreateEachFolderOnceAndTheSkipIsCaseSensitive)
{
    COrdner* small = AddSubfolder(m_Folder, "a", "a");
    m_Folder->CreateLetterTabs();
    m_Folder->CreateLetterTabs();
    QStringList expected{"a"};
    expected += LetterTabNames();
    EXPECT_EQ(SubfolderNames(m_Folder), expected);
    EXPECT_EQ(m_Folder->GetSubfolders()->GetAt(0), small);
    EXPECT_TRUE(QFile::exists(Path("A/Ordner.inf")));
    EXPECT_TRUE(QFile::exists(Path("Z/Ordner.inf")));
}

// The months are compared before the extra folder is added, as it would be a thirteenth name in
// the same list. The number tabs then go below that folder, with the bounds and the text taken
// from the options.
TEST_F(FolderCommandsTest, MonthAndNumberTabs)
{
    m_Folder->CreateMonthTabs();
    EXPECT_EQ(SubfolderNames(m_Folder), MonthTabNames());
    COrdner* volumes = AddSubfolder(m_Folder, "baende", "Bände");
    CRegister_Optionen options;
    options.SetZahlen(1);
    options.SetText_vor("Band");
    options.SetVon(1);
    options.SetBis(3);
    volumes->CreateNumberTabs(options);
    EXPECT_EQ(SubfolderNames(volumes), (QStringList{"Band1", "Band2", "Band3"}));
}

// "Liste.abc" adds its extension to the list. "Zwei.ABC" differs from it only in case and "ohne"
// has none, so neither changes the list again.
TEST_F(FolderCommandsTest, ImportCopiesTheFileAndExtendsTheExtensionsOnce)
{
    theOptions.Erweiterungen = ".pdf .tif";
    const QString outside = m_Dir.filePath("aussen");
    WriteFile(outside + "/Liste.abc", "eins");
    WriteFile(outside + "/Zwei.ABC", "zwei");
    WriteFile(outside + "/ohne", "drei");
    for (const char* name : {"Liste.abc", "Zwei.ABC", "ohne"}) {
        WhenShown<QFileDialog>([&](QFileDialog& dialog) {
            dialog.selectFile(outside + "/" + QString(name));
            // QFileDialog declares accept as protected, while the base class has it public.
            // Through the base the call still reaches the override.
            static_cast<QDialog&>(dialog).accept();
        });
        m_Folder->ImportDocument();
    }
    EXPECT_EQ(theOptions.Erweiterungen.q(), ".pdf .tif .abc");
    ASSERT_EQ(m_Folder->GetDocuments()->GetSize(), 3);
    // New documents go to the front: the last import is at position 0 and the first one at
    // position 2.
    auto* first = static_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(0));
    EXPECT_EQ(first->GetDateiname().q(), "ohne");
    auto* last = static_cast<CDokumentendatei*>(m_Folder->GetDocuments()->GetAt(2));
    EXPECT_EQ(last->GetDateiname().q(), "Liste.abc");
    EXPECT_EQ(last->GetBezeichnungText().q(), "Liste");
    QFile copy(Path("Liste.abc"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "eins");
}

// A file of the same name in the folder is refused and keeps its content, and a source that does
// not exist is refused as well. Both cases name the full path in the message and add no document.
TEST_F(FolderCommandsTest, ImportRefusesAMissingSourceAndAnExistingTarget)
{
    WriteFile(m_Dir.filePath("aussen/Brief.docx"), "neu");
    WriteFile(Path("Brief.docx"), "alt");
    ScriptedMessageBoxes boxes;
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(m_Dir.filePath("aussen/Brief.docx"));
        static_cast<QDialog&>(dialog).accept();
    });
    m_Folder->ImportDocument();
    CString exists;
    exists.Format(StringTableText(12006), CString(Path("Brief.docx")));
    EXPECT_EQ(boxes.Texts(), QStringList{exists.q()});
    EXPECT_EQ(m_Folder->GetDocuments()->GetSize(), 0);
    QFile kept(Path("Brief.docx"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "alt");

    // The recorded texts add up, so the first message is dropped before the second case.
    boxes.Clear();
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(m_Dir.filePath("aussen/fehlt.pdf"));
        static_cast<QDialog&>(dialog).accept();
    });
    m_Folder->ImportDocument();
    CString missing;
    missing.Format(StringTableText(12007), CString(m_Dir.filePath("aussen/fehlt.pdf")));
    EXPECT_EQ(boxes.Texts(), QStringList{missing.q()});
    EXPECT_EQ(m_Folder->GetDocuments()->GetSize(), 0);
}

// While the folder's directory exists, a notice comes before the question. Once the directory is
// gone, only the question is left. The answer No keeps the entry and Yes removes it.
TEST_F(FolderCommandsTest, DeleteShowsTheDirectoryNoticeFirstAndNoKeepsEverything)
{
    COrdner* inner = AddSubfolder(m_Folder, "innen", "Innen");
    QDir().mkpath(Path("innen"));
    ScriptedMessageBoxes boxes({IDOK, IDNO});
    inner->AskAndDelete();
    EXPECT_EQ(boxes.Texts(), (QStringList{StringTableText(12014).q(), StringTableText(19050).q()}));
    EXPECT_EQ(m_Folder->GetSubfolders()->GetSize(), 1);
    // This second script takes the boxes from here on, although the first is still in scope.
    ScriptedMessageBoxes yes({IDYES});
    QDir().rmdir(Path("innen"));
    // After the Yes the entry is no longer in its parent's list, so inner is not used again.
    inner->AskAndDelete();
    EXPECT_EQ(yes.Texts(), QStringList{StringTableText(19050).q()});
    EXPECT_EQ(m_Folder->GetSubfolders()->GetSize(), 0);
}

// The existing binder moves from the first to the second place.
TEST_F(FolderCommandsTest, NewBinderGoesFirstAndIsSelected)
{
    auto* old = new CMappe;
    m_Folder->AppendBinder(old);
    m_Folder->OnTreeCommand(12052);
    ASSERT_EQ(m_Folder->GetBinders()->GetSize(), 2);
    CObject* created = m_Folder->GetBinders()->GetAt(0);
    EXPECT_NE(created, old);
    // Either hint will do, as long as it names the new binder and not the old one.
    EXPECT_TRUE(m_Document.m_View.m_Hints.contains({"Mark", static_cast<CTreeEntry*>(created)}) ||
                m_Document.m_View.m_Hints.contains({"AddChild", static_cast<CTreeEntry*>(created)}));
}

// Must be called before the command that asks for the name, since that command waits for the
// dialog.
void AnswerFolderName(const QString& name)
{
    WhenShown<CEingabe_Ordnername_Dialog>([name](CEingabe_Ordnername_Dialog& dialog) {
        static_cast<CNotifyChangeEdit*>(GetDlgItem(&dialog, CEingabe_Ordnername_Dialog::IDC_NAME))
            ->SetText(CString(name));
        static_cast<QPushButton*>(GetDlgItem(&dialog, CEingabe_Ordnername_Dialog::IDC_OK))->click();
    });
}

// The title keeps its umlaut and blank, while the Pfad and the directory become "Pruefung_1". The
// second command is given to the new folder, but its result has to appear beside that folder in
// m_Folder and not inside it.
TEST_F(FolderCommandsTest, NewSubfolderAndParallelFolderWriteTheirInfoFiles)
{
    AnswerFolderName(QString::fromUtf8("Prüfung 1"));
    m_Folder->OnTreeCommand(12053);
    ASSERT_EQ(SubfolderNames(m_Folder), QStringList{QString::fromUtf8("Prüfung 1")});
    auto* created = static_cast<COrdner*>(m_Folder->GetSubfolders()->GetAt(0));
    EXPECT_EQ(created->GetPfad().q(), "Pruefung_1");
    EXPECT_TRUE(QFile::exists(Path("Pruefung_1/Ordner.inf")));

    AnswerFolderName("Nachbar");
    created->OnTreeCommand(12054);
    EXPECT_EQ(SubfolderNames(m_Folder), (QStringList{QString::fromUtf8("Prüfung 1"), "Nachbar"}));
    EXPECT_TRUE(QFile::exists(Path("Nachbar/Ordner.inf")));
}

// Plays a directory entry as the parent of folders. It offers its child list under the name
// "Ordner" and completes the paths of the folders below it, which is what making a neighbour
// folder needs from a parent.
class MockVerzeichnis : public CTreeEntry
{
    DECLARE_DYNAMIC(MockVerzeichnis)
public:
    // The array holds plain pointers and does not delete them, so the folders handed over through
    // AdoptChild are freed here.
    ~MockVerzeichnis() override
    {
        for (CObject* folder : m_Ordner)
            delete folder;
    }
    CObArray* GetChildList(const CString& typeName) override
    {
        return typeName == "Ordner" ? &m_Ordner : nullptr;
    }
    int AcceptToTop(CToTop* request) override;
    bool IsDirectory() const override { return true; }
    CString m_Directory;
    CObArray m_Ordner;
};

// Carries the name "CVerzeichnis", so a lookup of the runtime class by that name finds this one.
CRuntimeClass MockVerzeichnis::classMockVerzeichnis = {
    "CVerzeichnis", static_cast<int>(sizeof(MockVerzeichnis)), 0xFFFF, nullptr, RUNTIME_CLASS(CTreeEntry)};

CRuntimeClass* MockVerzeichnis::GetRuntimeClass() const
{
    return RUNTIME_CLASS(MockVerzeichnis);
}

// Registered while the program starts, before any test runs. The variable exists only for that
// call and is not read.
[[maybe_unused]] const bool registeredVerzeichnis = RegisterRuntimeClass(RUNTIME_CLASS(MockVerzeichnis));

// The path grows from the inside out: each request arrives with the part collected so far, and the
// directory is put in front. With "erster" collected, the result is the directory, a slash and
// "erster". The 1 tells that the request was answered; other requests go to the base class.
int MockVerzeichnis::AcceptToTop(CToTop* request)
{
    if (request && request->GetClassId() == CttPfadstring::StaticClassId()) {
        auto* path = static_cast<CttPfadstring*>(request);
        path->SetResult(m_Directory + "/" + path->GetResult());
        return 1;
    }
    return CTreeEntry::AcceptToTop(request);
}

// The parent here is a directory entry instead of a folder, so the new neighbour has to land in
// that entry's list and on disk below its directory.
TEST_F(FolderCommandsTest, ParallelFolderUnderADirectoryEntry)
{
    MockVerzeichnis directory;
    directory.m_Directory = CString(m_Dir.filePath("verzeichnis"));
    directory.AttachDocument(&m_Document);
    auto* folder = new COrdner;
    folder->SetPfad("erster");
    folder->SetBezeichner("Erster");
    // The pointer goes over to the directory entry, which deletes the folder at the end of the
    // test; folder stays usable as a plain pointer until then.
    directory.AdoptChild(std::unique_ptr<CTreeEntry>(folder), &directory.m_Ordner);
    AnswerFolderName("Zweiter Ordner");
    folder->NewParallelFolder();
    ASSERT_EQ(directory.m_Ordner.GetSize(), 2);
    auto* created = static_cast<COrdner*>(directory.m_Ordner.GetAt(1));
    EXPECT_EQ(created->GetBezeichner().q(), "Zweiter Ordner");
    EXPECT_EQ(created->GetPfad().q(), MakeSafeName("Zweiter Ordner").q());
    EXPECT_TRUE(QFile::exists(m_Dir.filePath("verzeichnis/" + created->GetPfad().q() + "/Ordner.inf")));
}

// A new folder whose info file cannot be written is taken out again; the directory made for it goes
// with it, one that was there stays.
TEST_F(FolderCommandsTest, NewFolderWithoutInfoFileLeavesNoEntry)
{
    // The info file's place is taken by a folder; the folder's directory is taken by a file.
    ASSERT_TRUE(QDir().mkpath(Path("Belegt/Ordner.inf")));
    // A file in this place keeps the directory from being created at all, while for "Belegt" the
    // directory exists and only the info file fails.
    WriteFile(Path("Datei"));
    ScriptedMessageBoxes boxes;
    for (const char* name : {"Belegt", "Datei"}) {
        m_Folder->AddSubfolder(name, true);
        EXPECT_EQ(m_Folder->GetSubfolders()->GetSize(), 0) << name;
    }
    // One message for each of the two names, not two for the second one.
    EXPECT_EQ(boxes.Count(), 2);
    EXPECT_TRUE(QFileInfo(Path("Belegt/Ordner.inf")).isDir());
    EXPECT_TRUE(QFileInfo(Path("Datei")).isFile());

    // With nothing in the way the same call succeeds, so the failures above come from the blocked
    // places.
    m_Folder->AddSubfolder("Frei", true);
    ASSERT_EQ(m_Folder->GetSubfolders()->GetSize(), 1);
    EXPECT_TRUE(QFileInfo(Path("Frei/Ordner.inf")).isFile());

    MockVerzeichnis directory;
    directory.m_Directory = CString(m_Dir.filePath("verzeichnis"));
    directory.AttachDocument(&m_Document);
    auto* folder = new COrdner;
    folder->SetPfad("erster");
    directory.AdoptChild(std::unique_ptr<CTreeEntry>(folder), &directory.m_Ordner);
    // The same obstacle for a neighbour folder, at the place derived from the name typed below.
    // The list must stay at one folder, and the message is the third in the same recorder.
    ASSERT_TRUE(QDir().mkpath(m_Dir.filePath("verzeichnis/" + MakeSafeName("Zweiter").q() + "/Ordner.inf")));
    AnswerFolderName("Zweiter");
    folder->NewParallelFolder();
    EXPECT_EQ(directory.m_Ordner.GetSize(), 1);
    EXPECT_EQ(boxes.Count(), 3);
}

// The first command hands the directory to the program registered for directories, the second puts
// the path on the clipboard.
TEST_F(FolderCommandsTest, ExplorerGetsTheDirectoryAndThePathGoesOnTheClipboard)
{
    const QString record = InstallRecordingHandler({"inode/directory"});
    m_Folder->OnTreeCommand(12057);
    EXPECT_EQ(RecordedPaths(record, 1), QStringList{m_Dir.filePath("ablage")});
    m_Folder->OnTreeCommand(12058);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), m_Dir.filePath("ablage"));

    COrdner windows;
    // The literal holds two backslashes in the path, while the clipboard is expected to give only
    // one.
    windows.SetVerzeichnis(CDirectory("C:\\\\Daten"));
    m_Document.m_Root->AddFolder(&windows);
    windows.CopyPathToClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "C:\\Daten");
    // The folder is a local variable, so it has to leave the root's list before it is destroyed.
    // It is at position 1, behind m_Folder.
    m_Document.m_Root->m_Ordner.RemoveAt(1);
}

// The command has to leave the disk, the documents, the extensions and the views as they are, even
// with a file in the directory that is not listed as a document.
TEST_F(FolderCommandsTest, KeywordCommandChangesNothing)
{
    WriteFile(Path("brief.pdf"));
    const CString extensions = theOptions.Erweiterungen;
    const QStringList before = QDir(Path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(m_Folder->OnTreeCommand(12061), 0);
    EXPECT_EQ(QDir(Path("")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(m_Folder->GetDocuments()->GetSize(), 0);
    EXPECT_EQ(theOptions.Erweiterungen, extensions);
    EXPECT_TRUE(m_Document.m_View.m_Hints.isEmpty());
}

// Adds a document with an image file and, next to it, the recognised text under the same base
// name. A null text means no text file at all, in contrast to one that is only blank.
CDokumentendatei* AddTextDocument(COrdner* folder, const QString& directory, const QString& name,
                                  const QByteArray& text)
{
    auto* document = new CDokumentendatei;
    document->SetDateiname(CString(name));
    folder->AppendDocument(document);
    WriteFile(directory + "/" + name, "bild");
    if (!text.isNull())
        WriteFile(directory + "/" + QFileInfo(name).completeBaseName() + ".txt", text);
    return document;
}

// Each document drops out for a different reason: the first already has its answer file, the
// second has only blanks as text, and the third has no text file. So no request may go out.
TEST_F(FolderCommandsTest, AiBatchWithNothingToAnalyseTellsSo)
{
    AddTextDocument(m_Folder, Path(""), "fertig.tif", "Text");
    WriteFile(Path("fertig.ki"), "Antwort");
    AddTextDocument(m_Folder, Path(""), "leer.tif", " \r\n");
    AddTextDocument(m_Folder, Path(""), "ohne.tif", QByteArray());
    LocalAiServer server;
    server.UseInSettings();
    ScriptedMessageBoxes boxes;
    m_Folder->OnTreeCommand(12090);
    EXPECT_EQ(boxes.Texts(),
              QStringList{"Keine unbearbeiteten Dokumente mit erkanntem Text in diesem Ordner gefunden."});
    // Gives a request sent in the background time to arrive before the count is taken.
    QTest::qWait(100);
    EXPECT_EQ(server.RequestCount(), 0);
}

// Two documents are left to analyse, one of them in the subfolder; the finished one is neither
// counted nor overwritten. The start is reported as status text during the command, the progress
// later by messages.
TEST_F(FolderCommandsTest, AiBatchWritesKiFilesAndReportsProgress)
{
    AddTextDocument(m_Folder, Path(""), "eins.tif", "Rechnung");
    AddTextDocument(m_Folder, Path(""), "fertig.tif", "Text");
    WriteFile(Path("fertig.ki"), "Antwort");
    COrdner* inner = AddSubfolder(m_Folder, "innen", "Innen");
    AddTextDocument(inner, Path("innen"), "zwei.tif", "Vertrag");
    LocalAiServer server;
    server.UseInSettings();
    server.SetGenerateResponse("Titel\nDateiname\n01.02.2026\nZusammenfassung");
    CaptureMessageRecorder recorder;
    QStringList status;
    {
        // The host is needed only while the command runs, which is when the status text is
        // expected.
        TestFolderHost folderHost;
        folderHost.showStatusText = [&status](const CString& text) { status << text.q(); };
        m_Folder->OnTreeCommand(12090);
    }
    EXPECT_EQ(status, QStringList{"KI-Stapelanalyse gestartet (0 / 2 Dokumente)..."});
    // The analysis runs on after the command has returned, so the test waits for both messages
    // before it looks for the files.
    ASSERT_TRUE(recorder.WaitForCount(WM_KIBATCHPROGRESS, 2, 20000));
    QList<QPair<WPARAM, LPARAM>> progress;
    for (const RecordedMessage& message : recorder.Messages(WM_KIBATCHPROGRESS))
        progress.append({message.wParam, message.lParam});
    // Each message carries the number of finished documents and the total: first 1 of 2, then 2 of
    // 2.
    EXPECT_EQ(progress, (QList<QPair<WPARAM, LPARAM>>{{1, 2}, {2, 2}}));
    EXPECT_TRUE(QFile::exists(Path("eins.ki")));
    EXPECT_TRUE(QFile::exists(Path("innen/zwei.ki")));
    QFile kept(Path("fertig.ki"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "Antwort");
}

} // namespace
