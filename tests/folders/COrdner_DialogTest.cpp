// The folder form driven through its own controls offscreen, on folders bound to real directories: the
// rows of a top-level and of any other folder, the automatic Pfad, the rename on disk, the sibling
// warning, the pages, the check boxes reaching "Ordner.inf", and the directory field taken over only
// when its entry is committed.

#include "folders/COrdner_Dialog.h"

#include "folders/COrdner.h"
#include "folders/FormPages.h"
#include "platform/MessageBox.h"
#include "platform/TickCount.h"
#include "tests/folders/FolderTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestFolderHost.h"
#include "tree/CJobList.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CvgJob.h"
#include "tree/FormViewFactory.h"
#include "ui/CCheckBox.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The project tree as the form finds it: a tree control among the document's views.
class TreeView : public CTreeCtrlEx, public CView
{
public:
    // Ignores update hints, so this view does not change its rows in answer to one.
    void OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) override {}
};

// Looks for the raw bytes of the text, two per UTF-16 unit and without a length or terminator,
// anywhere in the file. A match inside a longer string therefore counts too: "Neu" would be found
// in "Neu_Name". A file that cannot be opened counts as not holding the text.
bool FileHoldsText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return file.readAll().contains(utf16);
}

// Makes everything queued due at once, then steps the list until RunStep reports false, so a test
// need not wait for delays. A job that a running job adds keeps its own due time.
void RunDueJobs()
{
    for (int index = 0; index < GetJobList().GetCount(); ++index)
        GetJobList().GetAt(index)->SetDueTime(GetTickCount64());
    while (GetJobList().RunStep()) {
    }
}

// Holds one top-level folder bound to a temporary directory and a document with the tree among its
// views. Tests add further folders with Subfolder, show one of them with Open and then work on the
// controls by their ids.
class COrdner_DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The job list is shared by the whole process. A job left from an earlier test would
        // otherwise be run by RunDueJobs here.
        GetJobList().RemoveAll();
        // The chosen page is remembered outside the form, and some tests leave it on another page,
        // so each test is put back on page 0 before its first Open.
        SetFolderFormPage(0);
        ASSERT_TRUE(m_Dir.isValid());
        // The document's root takes the folder; m_Top is only a plain pointer to it and is not
        // deleted here.
        m_Top = m_Document.m_Root->AddFolder(new COrdner);
        m_Top->SetVerzeichnis(m_Dir.path());
        m_Top->SetBezeichner("Archiv");
        m_Top->SetPfad("Archiv");
        m_Document.AddView(&m_Tree);
        // The scan creates folders only while there is a main frame to show their names.
        m_FolderHost.showMainFrameCaptionText = [](const CString&) {};
    }

    // Undoes SetUp while the document and the tree still exist. The form goes before the view is
    // taken out because it shows a folder of this document, and the jobs are dropped because a
    // queued one may name such a folder.
    void TearDown() override
    {
        m_FolderHost.showMainFrameCaptionText = nullptr;
        m_Form.reset();
        m_Document.RemoveView(&m_Tree);
        GetJobList().RemoveAll();
    }

    QString Path(const QString& relative) const { return m_Dir.path() + "/" + relative; }

    // Adds a folder entry below m_Top. With create set to false the entry has no directory of its
    // own on disk. Asking for a directory that already exists does no harm, since mkpath succeeds
    // then too.
    COrdner* Subfolder(const QString& pfad, const QString& name = QString(), bool create = true)
    {
        if (create)
            QDir(m_Dir.path()).mkpath(pfad);
        return AddSubfolder(m_Top, pfad, name);
    }

    // Replaces the form by one for the given folder, so a test can call it in a loop. The entry is
    // set before OnInitialUpdate, which needs to know what to show, and the events are processed
    // so that the form is shown and laid out before a test clicks into it.
    void Open(COrdner* folder)
    {
        // The new form is made before reset destroys the previous one, so for a moment both exist.
        m_Form.reset(dynamic_cast<COrdner_Dialog*>(CreateFormView(folder->GetFormClass(), nullptr)));
        ASSERT_NE(m_Form, nullptr) << "the folder's form class makes its form";
        m_Form->SetEntry(folder);
        m_Form->OnInitialUpdate();
        m_Form->resize(700, 600);
        m_Form->show();
        QApplication::processEvents();
    }

    QWidget* Control(int id) { return GetDlgItem(m_Form.get(), id); }
    CNotifyChangeEdit* Edit(int id) { return dynamic_cast<CNotifyChangeEdit*>(Control(id)); }
    CCheckBox* Box(int id) { return dynamic_cast<CCheckBox*>(Control(id)); }
    CString Text(int id) { return Edit(id)->GetWindowText(); }
    // Reads the control's own hidden flag, which hiding a parent does not set. A false answer thus
    // means that the control itself was hidden or that no control has this id.
    bool Shown(int id) { return Control(id) && !Control(id)->isHidden(); }

    // Clicks the middle of the tab with the mouse instead of setting the index, so the form
    // decides as it would for a user. The page may stay the same afterwards, which the test of the
    // failing save relies on.
    void ClickTab(int page)
    {
        QTabBar* tabs = m_Form->GetPageControl()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    // Types the text key by key; QTest names no key for an umlaut, so those keys carry only their text.
    void Type(int id, const QString& text)
    {
        // The keys go to the inner line edit, since that is the widget that takes text.
        QWidget* editor = Edit(id)->LineEdit();
        for (const QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(editor, ch.toLatin1());
                continue;
            }
            // The line edit inserts the text on the press; the release only completes the pair.
            QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }

    // Members are destroyed from the last to the first: the document with its folders goes before
    // the temporary directory is removed, and the folder host goes last.
    TestFolderHost m_FolderHost;
    QTemporaryDir m_Dir;
    FolderTestDocument m_Document;
    TreeView m_Tree;
    COrdner* m_Top = nullptr;
    std::unique_ptr<COrdner_Dialog> m_Form;
};

} // namespace

// Both kinds of folder share 1001, 1009 and 1010. A top-level folder adds 1002 to 1005, any other
// has 1006 to 1008 in their place, and 1011 to 1014 stay hidden for both, as no sibling has the
// same Pfad.
TEST_F(COrdner_DialogTest, ATopLevelFolderShowsItsDirectoryAndAnyOtherItsPfadRow)
{
    const struct
    {
        bool topLevel;
        QList<int> shown;
        QList<int> hidden;
    } cases[] = {
        {true, {1001, 1002, 1003, 1004, 1005, 1009, 1010}, {1006, 1007, 1008, 1011, 1012, 1013, 1014}},
        {false, {1001, 1006, 1007, 1008, 1009, 1010}, {1002, 1003, 1004, 1005, 1011, 1012, 1013, 1014}},
    };
    for (const auto& row : cases) {
        // Cleared for each row, so the check of the topic below proves that this Open set it and
        // not the one before.
        SetHelpTopic("");
        Open(row.topLevel ? m_Top : Subfolder("Akten", "Akten"));
        for (int id : row.shown)
            EXPECT_TRUE(Shown(id)) << row.topLevel << " " << id;
        for (int id : row.hidden)
            EXPECT_FALSE(Shown(id)) << row.topLevel << " " << id;
        EXPECT_FALSE(Control(1007)->isEnabled()) << "Pfad changes only through the name and the rename";
        EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCOrdner.htm"));
        const QTabWidget* tabs = m_Form->GetPageControl();
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), " Datei");
        EXPECT_EQ(tabs->tabText(1), "Speicheroptionen");
        EXPECT_EQ(tabs->tabText(2), "Anzeigeoptionen");
        EXPECT_TRUE(Control(1010)->toolTip().isEmpty());
        if (row.topLevel) {
            EXPECT_EQ(Text(1003), CString(m_Dir.path()));
        }
    }
}

// Typing "Bücher Akten" into the name gives "Buecher_Akten" in the empty Pfad field: the umlaut
// becomes two letters and the blank an underscore. The whole name must arrive, so the fill may not
// stop after the first key. A Pfad of "Alt" stays as it is.
TEST_F(COrdner_DialogTest, TypingANameFillsAnEmptyPfadWithItsSafeFormOnly)
{
    const struct
    {
        QString pfad;
        QString expected;
    } cases[] = {{"", "Buecher_Akten"}, {"Alt", "Alt"}};
    for (const auto& row : cases) {
        // For the empty row the entry is first made as "Leer" without a directory, and its Pfad is
        // emptied afterwards, before the form opens.
        COrdner* folder = Subfolder(row.pfad.isEmpty() ? "Leer" : row.pfad, QString(), !row.pfad.isEmpty());
        folder->SetPfad(CString(row.pfad));
        Open(folder);
        Type(1000, "Bücher Akten");
        EXPECT_EQ(Text(1007), CString(row.expected)) << row.pfad.toStdString();
        EXPECT_EQ(folder->GetPfad(), CString(row.pfad)) << "typing alone changes the field, not the folder";
    }
}

// An empty or blank name offers nothing. "Akten" against "akten" differs only in case, and
// "Bücher" has the safe form "Buecher", so both count as equal. "Akten Neu" becomes "Akten_Neu",
// which differs from "Akten". The folders of earlier rows stay below m_Top while later ones are
// tested.
TEST_F(COrdner_DialogTest, RenameIsOfferedOnlyForANameWhoseSafeFormDiffersFromPfad)
{
    const struct
    {
        QString name;
        QString pfad;
        bool enabled;
    } cases[] = {
        {"", "Akten", false},         {"   ", "Akten", false},      {"Akten", "akten", false},
        {"Bücher", "Buecher", false}, {"Akten Neu", "Akten", true},
    };
    for (const auto& row : cases) {
        Open(Subfolder(row.pfad, row.name));
        EXPECT_EQ(Control(1008)->isEnabled(), row.enabled)
            << row.name.toStdString() << " / " << row.pfad.toStdString();
    }
}

// The button asks before it acts, so the same click is tried twice, first with No and then with
// Yes. The directory, the folder's Pfad, the field and the info file must then all carry the new
// name.
TEST_F(COrdner_DialogTest, RenameMovesTheDirectoryAndWritesTheInfoFile)
{
    COrdner* folder = Subfolder("Alt", "Alt");
    Open(folder);
    Edit(1000)->SetText("Neu Name");
    ASSERT_TRUE(Control(1008)->isEnabled());

    // The answers are used up in order, one for each box, and Texts below gathers the boxes of
    // both clicks.
    ScriptedMessageBoxes boxes{IDNO, IDYES};
    QTest::mouseClick(Control(1008), Qt::LeftButton);
    EXPECT_TRUE(QDir(Path("Alt")).exists()) << "No keeps the directory";
    EXPECT_EQ(folder->GetPfad(), "Alt");

    QTest::mouseClick(Control(1008), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), QStringList({"Pfad wirklich umbenennen?", "Pfad wirklich umbenennen?"}));
    EXPECT_FALSE(QDir(Path("Alt")).exists());
    EXPECT_TRUE(QDir(Path("Neu_Name")).exists());
    EXPECT_EQ(folder->GetPfad(), "Neu_Name");
    EXPECT_EQ(Text(1007), "Neu_Name");
    // The name holds a blank and the Pfad an underscore, so a hit for "Neu_Name" can only come
    // from the Pfad and not from the name "Neu Name".
    EXPECT_TRUE(FileHoldsText(Path("Neu_Name/Ordner.inf"), "Neu_Name"));
    EXPECT_FALSE(Control(1008)->isEnabled()) << "the name and Pfad agree now";
}

// After the Yes the rename has to fail, because "Neu" already exists. Neither directory may be
// touched by that: the old one stays in place, and the other keeps its own file and gets no info
// file.
TEST_F(COrdner_DialogTest, RenamingOntoAnExistingDirectoryFailsAndKeepsBoth)
{
    COrdner* folder = Subfolder("Alt", "Alt");
    QDir(m_Dir.path()).mkpath("Neu");
    // A file of its own in the target shows whether the existing directory was replaced or
    // emptied.
    QFile marker(Path("Neu/bleibt.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    Open(folder);
    Edit(1000)->SetText("Neu");

    ScriptedMessageBoxes boxes{IDYES, IDOK};
    QTest::mouseClick(Control(1008), Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(), QStringList({"Pfad wirklich umbenennen?", "Fehler beim Umbenennen."}));
    EXPECT_EQ(folder->GetPfad(), "Alt");
    EXPECT_EQ(Text(1007), "Alt");
    EXPECT_TRUE(QDir(Path("Alt")).exists());
    EXPECT_TRUE(QFile::exists(Path("Neu/bleibt.txt")));
    EXPECT_FALSE(QFile::exists(Path("Neu/Ordner.inf")));
    EXPECT_TRUE(FileHoldsText(Path("Alt/Ordner.inf"), "Alt")) << "the info file keeps the old Pfad";
}

// "Akten" and "AKTEN" are the same Pfad once case is ignored. In that case 1013 and 1014 take the
// place of 1009 and 1010, so exactly one of the two pairs is shown.
TEST_F(COrdner_DialogTest, ASiblingWithTheSamePfadInAnyCaseShowsTheWarning)
{
    COrdner* first = Subfolder("Akten", "Akten");
    // No directory is made for this one, so the warning has to come from comparing the folder
    // entries and not from what lies on the disk.
    Subfolder("AKTEN", "Andere", false);
    COrdner* unique = Subfolder("Briefe", "Briefe");
    const struct
    {
        COrdner* folder;
        bool warned;
    } cases[] = {{first, true}, {unique, false}};
    for (const auto& row : cases) {
        Open(row.folder);
        EXPECT_EQ(Shown(1013), row.warned) << row.folder->GetPfad().q().toStdString();
        EXPECT_EQ(Shown(1014), row.warned);
        EXPECT_EQ(Shown(1009), !row.warned);
        EXPECT_EQ(Shown(1010), !row.warned);
        EXPECT_FALSE(Shown(1011));
        EXPECT_FALSE(Shown(1012)) << "\"Erstellen\" is never shown";
    }
}

// Changing the page saves the one being left. The memo 1018 is on page 0, 1020 and the number
// field 1022 are on page 1, and 1030 is on page 2, so their visibility tells which page is shown.
TEST_F(COrdner_DialogTest, ATabChangeSavesOnlyWhenThePageChangesAndAFailingSaveKeepsThePage)
{
    COrdner* folder = Subfolder("Akten", "Akten");
    Open(folder);
    Edit(1018)->SetText("Notiz");

    ClickTab(0);
    EXPECT_EQ(folder->GetMemo(), "") << "the page shown already saves nothing";
    EXPECT_EQ(m_Form->GetEntryChanged(), 0);

    ClickTab(1);
    EXPECT_EQ(folder->GetMemo(), "Notiz");
    EXPECT_EQ(GetFolderFormPage(), 1);
    EXPECT_TRUE(Shown(1020));
    EXPECT_FALSE(Shown(1018));

    // "viele" is no number, so leaving page 1 fails to save. The form must then stay on page 1, in
    // the tab control as well as in the remembered page.
    Edit(1022)->SetText("viele");
    ScriptedMessageBoxes boxes{IDOK};
    ClickTab(2);
    EXPECT_EQ(boxes.Count(), 1) << "the number field says what is wrong";
    EXPECT_EQ(m_Form->GetPageControl()->currentIndex(), 1);
    EXPECT_EQ(GetFolderFormPage(), 1);
    EXPECT_TRUE(Shown(1020));
    EXPECT_FALSE(Shown(1030));
}

// A click on 1026 reaches the folder at once, without a page change or a save. Its value decides
// whether 1027 and 1028 can be used, in both directions.
TEST_F(COrdner_DialogTest, ErfassenMitEnablesItsTwoBoxesAndMarksTheProjectModified)
{
    COrdner* folder = Subfolder("Akten", "Akten");
    Open(folder);
    ClickTab(1);
    EXPECT_FALSE(Box(1027)->isEnabled());
    EXPECT_FALSE(Box(1028)->isEnabled());

    QTest::mouseClick(Box(1026), Qt::LeftButton);
    EXPECT_EQ(folder->GetErfassen_mit___(), 1);
    EXPECT_TRUE(Box(1027)->isEnabled());
    EXPECT_TRUE(Box(1028)->isEnabled());
    EXPECT_TRUE(m_Document.IsModified());

    QTest::mouseClick(Box(1026), Qt::LeftButton);
    EXPECT_EQ(folder->GetErfassen_mit___(), 0);
    EXPECT_FALSE(Box(1027)->isEnabled());
    EXPECT_FALSE(Box(1028)->isEnabled());
}

// Each row flips one box of m_Top and follows the value from the folder over the modified flag to
// the file, and from there into a second folder. For a flag that is not written, the project must
// stay unmodified and no file may appear.
TEST_F(COrdner_DialogTest, EveryCheckBoxChangeReachesTheInfoFileButTheRunTimeMark)
{
    const struct
    {
        int id;
        int page;
        int (COrdner::*getter)();
        bool written;
    } cases[] = {
        // The folder's record has no place for this flag: it changes the folder, the file stays as it was.
        {1005, 0, &COrdner::GetSofort_auf_Dokumente_untersuchen, false},
        {1016, 0, &COrdner::GetAktuell, true},
        {1017, 0, &COrdner::GetMarkiert, false},
        {1026, 1, &COrdner::GetErfassen_mit___, true},
        {1029, 1, &COrdner::GetDateiname_manuell_vergeben, true},
        {1030, 2, &COrdner::GetOrdner_alphabetisch_sortieren, true},
        {1031, 2, &COrdner::GetNicht_bei_der_Suche_einbeziehen, true},
    };
    for (const auto& row : cases) {
        // File and modified flag are reset for each row; otherwise the traces of the row before
        // would pass for those of this one.
        QFile::remove(Path("Ordner.inf"));
        m_Document.SetModifiedFlag(FALSE);
        Open(m_Top);
        ClickTab(row.page);
        const int before = (m_Top->*row.getter)();
        QTest::mouseClick(Box(row.id), Qt::LeftButton);
        const int after = (m_Top->*row.getter)();
        // Compared with the value before the click, since the flags need not all start at 0.
        EXPECT_EQ(after, before ? 0 : 1) << row.id << ": the folder changes at once";
        EXPECT_EQ(bool(m_Document.IsModified()), row.written) << row.id;
        // The write may still wait in the job list, so the jobs run before the file is looked for.
        RunDueJobs();
        ASSERT_EQ(QFile::exists(Path("Ordner.inf")), row.written) << row.id;
        if (!row.written)
            continue;
        // A separate document with a new folder makes sure that the value compared comes from the
        // file and not from m_Top.
        FolderTestDocument other;
        COrdner* reread = other.m_Root->AddFolder(new COrdner);
        reread->SetVerzeichnis(m_Dir.path());
        reread->SetPfad("Archiv");
        ASSERT_TRUE(LoadInfData(reread, m_Dir.path())) << row.id;
        EXPECT_EQ((reread->*row.getter)(), after) << row.id;
        // The read queues an announcement naming the folder read back, which goes with its document.
        GetJobList().RemoveAll();
    }
}

// The list position is the stored colour value: 3 shows "Rot", and choosing position 1 stores 1
// once the tab change has saved the page.
TEST_F(COrdner_DialogTest, TheColourListNamesTheFourColoursByIndex)
{
    COrdner* folder = Subfolder("Akten", "Akten");
    folder->SetFarbe(3);
    Open(folder);
    QComboBox* colours = m_Form->GetColourList();
    ASSERT_EQ(colours->count(), 4);
    EXPECT_EQ(colours->itemText(0), "Blau");
    EXPECT_EQ(colours->itemText(1), "Grün");
    EXPECT_EQ(colours->itemText(2), "Gelb");
    EXPECT_EQ(colours->itemText(3), "Rot");
    EXPECT_EQ(colours->currentText(), "Rot");

    ClickTab(2);
    colours->setCurrentIndex(1);
    ClickTab(0);
    EXPECT_EQ(folder->GetFarbe(), 1);
}

// The field first gets a path that does not exist, ending in "Eing", then the rest, so that it
// names a real directory. Even then nothing may happen until Return commits it. After that the
// folder takes over the path, reads the info file and finds "Sub", and form, tree and modified
// flag follow.
TEST_F(COrdner_DialogTest, ACommittedDirectoryIsReadAndScannedButAPartialTextIsNot)
{
    const QString directory = Path("Eingang");
    QDir().mkpath(directory + "/Sub");
    {
        // This folder belongs to no document and only serves to write an info file with a known
        // memo. It is gone before the form reads the file.
        COrdner writer;
        writer.SetVerzeichnis(directory);
        writer.SetBezeichner("Post");
        writer.SetPfad("Eingang");
        writer.SetMemo("aus der Datei");
        ASSERT_TRUE(WriteInfData(&writer, CFilename(directory + "/Ordner.inf")));
    }
    // The folder starts without a directory and is already in the tree, so the row that the scan
    // adds can be checked below its item.
    m_Top->SetVerzeichnis(CDirectory());
    m_Top->InsertIntoTree(&m_Tree, nullptr, 0);
    m_Tree.setCurrentItem(m_Tree.topLevelItem(0));
    Open(m_Top);

    Type(1003, directory.left(directory.size() - 3));
    Type(1003, directory.right(3));
    EXPECT_EQ(m_Top->GetSubfolders()->GetSize(), 0) << "typing reads and scans nothing";
    EXPECT_EQ(CString(m_Top->GetVerzeichnis()), CString());
    EXPECT_EQ(m_Top->GetMemo(), "");

    QTest::keyClick(Edit(1003)->LineEdit(), Qt::Key_Return);
    EXPECT_EQ(CString(m_Top->GetVerzeichnis()), CString(directory));
    EXPECT_EQ(m_Top->GetMemo(), "aus der Datei");
    EXPECT_EQ(Text(1018), "aus der Datei") << "the form shows what the folder read";
    EXPECT_EQ(Text(1000), m_Top->GetBezeichner());
    EXPECT_EQ(m_Top->GetCheckChildren_geschickt(), 1);
    ASSERT_EQ(m_Top->GetSubfolders()->GetSize(), 1);
    EXPECT_TRUE(m_Document.IsModified());
    QTreeWidgetItem* item = m_Tree.topLevelItem(0);
    ASSERT_EQ(item->childCount(), 1);
    // The new row must stand for the very folder that the scan created, not merely for one with
    // the same name.
    EXPECT_EQ(m_Tree.GetTreeEntry(item->child(0)), m_Top->GetSubfolders()->GetAt(0));

    // Committing the same text again reads and inserts nothing more.
    QTest::keyClick(Edit(1003)->LineEdit(), Qt::Key_Return);
    EXPECT_EQ(item->childCount(), 1);
}

// Here the field is committed by losing the focus instead of by Return. The name takes the full
// path as typed, not only its last part "Briefe".
TEST_F(COrdner_DialogTest, AnEmptyNameTakesTheCommittedDirectoryText)
{
    const QString directory = Path("Briefe");
    QDir().mkpath(directory);
    m_Top->SetVerzeichnis(CDirectory());
    m_Top->SetBezeichner(CString());
    Open(m_Top);

    Edit(1003)->SetText(directory);
    // The field can only lose the focus after it has had it, so both calls are needed, in this
    // order.
    Edit(1003)->LineEdit()->setFocus();
    Edit(1000)->LineEdit()->setFocus();
    EXPECT_EQ(m_Top->GetBezeichner(), CString(directory)) << "leaving the field commits it";
    EXPECT_EQ(Text(1000), CString(directory));
}
