// The directory form driven through its own controls offscreen, on directory entries bound to real
// directories: the folder picker (the real file dialog, answered when it shows) for an entry without
// directory, "Auswahl" for an existing one, the shortcut list, the pages, the check boxes as edits of
// the entry and the size guard against a nested size message.

#include "projects/CVerzeichnis_Dialog.h"

#include "folders/COrdner.h"
#include "projects/DirectoryFormPage.h"
#include "tests/projects/ProjectTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/FormViewFactory.h"
#include "ui/CCheckBox.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The project tree as the form finds it: a tree control among the document's views.
class TreeView : public CTreeCtrlEx, public CView
{
public:
    // Hints are dropped, so an item that turns up in the tree was put there directly and not by
    // this view's update.
    void OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) override {}
};

// Answers the next folder picker with the folder, or cancels it for an empty one; counts the pickers.
class PickerAnswer
{
public:
    // Must be made before the form is opened: the picker runs its own event loop inside Open(),
    // and a timer that is already running is what can reach it there.
    explicit PickerAnswer(const QString& folder) : m_Folder(folder) { Arm(); }
    int Shown() const { return m_Shown; }

private:
    // Looks every 20 ms for a file dialog as the active modal window and sets the timer again
    // while there is none. Another kind of modal window fails the cast and is waited out. After an
    // answer the timer is not set again, so one object answers one picker.
    void Arm()
    {
        QTimer::singleShot(20, [this] {
            auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!picker) {
                Arm();
                return;
            }
            ++m_Shown;
            if (m_Folder.isEmpty()) {
                picker->reject();
                return;
            }
            // Opened at the folder with nothing selected, the picker chooses the folder itself.
            picker->setDirectory(m_Folder);
            // QFileDialog declares accept() protected, so it is called by name through the
            // meta-object system.
            QMetaObject::invokeMethod(picker, "accept");
        });
    }

    QString m_Folder;
    int m_Shown = 0;
};

// The permission bits hold for this thread as for any user: an administrator's override of them is
// put aside until the scope ends.
class PermissionBitsHold
{
public:
    // Saves the thread's capabilities and clears two of them. If either system call fails,
    // m_Reduced stays false and the destructor leaves everything alone. The zeroed header has pid
    // 0, which means the calling thread.
    PermissionBitsHold()
    {
        m_Header.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &m_Header, m_Saved) != 0)
            return;
        // Version 3 of the interface uses two structures of 32 bits each. Both capabilities have
        // numbers below 32, so their bits are in the first one, and the second is passed on
        // unchanged.
        __user_cap_data_struct reduced[2] = {m_Saved[0], m_Saved[1]};
        // Just the effective set is reduced. The permitted set keeps the two bits, and without
        // them there the kernel would refuse to raise them again in the destructor.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_Reduced = syscall(SYS_capset, &m_Header, reduced) == 0;
    }
    ~PermissionBitsHold()
    {
        if (m_Reduced)
            syscall(SYS_capset, &m_Header, m_Saved);
    }
    // A copy would restore the saved set when it ends, while the first scope still counts on the
    // reduced one.
    PermissionBitsHold(const PermissionBitsHold&) = delete;
    PermissionBitsHold& operator=(const PermissionBitsHold&) = delete;

private:
    __user_cap_header_struct m_Header{};
    __user_cap_data_struct m_Saved[2]{};
    bool m_Reduced = false;
};

class CVerzeichnis_DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetJobList().RemoveAll();
        // The chosen page is remembered outside the form and outlives it, so each test starts
        // again from the first page.
        SetDirectoryFormPage(0);
        ASSERT_TRUE(m_Dir.isValid());
        m_Document.AddView(&m_Tree);
    }

    void TearDown() override
    {
        m_Form.reset();
        // m_Tree is declared after m_Document and is destroyed before it, so the document must let
        // go of the view here.
        m_Document.RemoveView(&m_Tree);
        GetJobList().RemoveAll();
    }

    QString Path(const QString& relative) const { return m_Dir.path() + "/" + relative; }

    // Builds the form as the program does, from the entry's form class, and replaces the previous
    // one. For an entry without directory the picker opens within this call, so a PickerAnswer has
    // to be waiting already.
    void Open(CVerzeichnis* entry)
    {
        m_Form.reset(dynamic_cast<CVerzeichnis_Dialog*>(CreateFormView(entry->GetFormClass(), nullptr)));
        ASSERT_NE(m_Form, nullptr) << "the entry's form class makes its form";
        m_Form->SetEntry(entry);
        m_Form->OnInitialUpdate();
        m_Form->resize(700, 500);
        m_Form->show();
        QApplication::processEvents();
    }

    QWidget* Control(int id) { return GetDlgItem(m_Form.get(), id); }
    CNotifyChangeEdit* Edit(int id) { return dynamic_cast<CNotifyChangeEdit*>(Control(id)); }
    // An id without a control counts as not shown, so a missing control fails the test instead of
    // crashing it.
    bool Shown(int id) { return Control(id) && !Control(id)->isHidden(); }

    // Clicks the middle of the tab as a user would, so the form's own reaction to a page change
    // runs. Calling a setter would not show that a click on the current tab does nothing.
    void ClickTab(int page)
    {
        QTabBar* tabs = m_Form->GetPageControl()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    QTemporaryDir m_Dir;
    ProjectSettingsScope m_Settings;
    ProjectTestDocument m_Document;
    TreeView m_Tree;
    std::unique_ptr<CVerzeichnis_Dialog> m_Form;
};

} // namespace

TEST_F(CVerzeichnis_DialogTest, AnEntryWithoutDirectoryAsksForOneAtFirstShowAndShowsWhatItHolds)
{
    ASSERT_TRUE(QDir().mkpath(Path("Akten/Briefe")));
    CVerzeichnis* entry = m_Document.AddDirectory(QString());
    entry->InsertIntoTree(&m_Tree, nullptr, 0);
    m_Tree.setCurrentItem(m_Tree.topLevelItem(0));

    {
        // The inner block ends this answer before the next one is made, so two timers never
        // compete for the same picker.
        PickerAnswer cancel{QString()};
        Open(entry);
        EXPECT_EQ(cancel.Shown(), 1);
    }
    EXPECT_EQ(entry->Get_Verzeichnis(), CString()) << "a cancelled picker changes nothing";
    EXPECT_FALSE(m_Document.IsModified());

    PickerAnswer choose{Path("Akten")};
    Open(entry);
    EXPECT_EQ(choose.Shown(), 1) << "the picker opens again for a form of an entry still without directory";
    const CString chosen = QDir::toNativeSeparators(Path("Akten"));
    EXPECT_EQ(entry->Get_Verzeichnis(), chosen);
    EXPECT_EQ(Edit(1003)->GetWindowText(), chosen);
    EXPECT_EQ(Edit(1000)->GetWindowText(), chosen) << "an empty name takes the chosen folder";
    EXPECT_TRUE(m_Document.IsModified()) << "the choice is an edit of the entry";
    EXPECT_GE(m_Document.m_View.Count("Modify", entry), 1);
    QTreeWidgetItem* item = m_Tree.topLevelItem(0);
    // The count alone proves little, since a directory not yet looked at also has one child item
    // as a placeholder. The cast to COrdner and the path, relative to the chosen directory, show
    // that the real folder was found.
    ASSERT_EQ(item->childCount(), 1);
    auto* folder = dynamic_cast<COrdner*>(m_Tree.GetTreeEntry(item->child(0)));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->GetPfad(), "Briefe");
}

TEST_F(CVerzeichnis_DialogTest, AChosenDirectoryThatCannotBeReadIsReported)
{
    ASSERT_TRUE(QDir().mkpath(Path("Gesperrt/Akten")));
    // Without the read bit the folder can be entered but not listed, which is the failure the form
    // has to report.
    ASSERT_TRUE(QFile::setPermissions(Path("Gesperrt"), QFile::WriteOwner | QFile::ExeOwner));
    CVerzeichnis* entry = m_Document.AddDirectory(QString());
    entry->InsertIntoTree(&m_Tree, nullptr, 0);
    m_Tree.setCurrentItem(m_Tree.topLevelItem(0));
    {
        // Needed when the tests run as root, who could otherwise list the folder in spite of its
        // bits, and no message would appear.
        PermissionBitsHold bits;
        ScriptedMessageBoxes boxes;
        PickerAnswer choose{Path("Gesperrt")};
        Open(entry);
        EXPECT_EQ(choose.Shown(), 1);
        EXPECT_EQ(entry->Get_Verzeichnis(), QDir::toNativeSeparators(Path("Gesperrt")));
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts()[0].contains("kann nicht gelesen werden: Zugriff verweigert"))
            << boxes.Texts()[0].toStdString();
    }
    // The read bit is given back for the second half, which chooses the same folder again, and so
    // that the temporary directory can be removed.
    QFile::setPermissions(Path("Gesperrt"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A readable directory says nothing.
    CVerzeichnis* readable = m_Document.AddDirectory(QString());
    readable->InsertIntoTree(&m_Tree, nullptr, 0);
    // The first entry still holds top-level item 0, so the new one is item 1.
    m_Tree.setCurrentItem(m_Tree.topLevelItem(1));
    ScriptedMessageBoxes boxes;
    PickerAnswer choose{Path("Gesperrt")};
    Open(readable);
    EXPECT_EQ(boxes.Count(), 0);
}

TEST_F(CVerzeichnis_DialogTest, AuswahlIsOfferedOnlyWhileTheDirectoryIsMissing)
{
    ASSERT_TRUE(QDir().mkpath(Path("Da")));
    const struct
    {
        QString directory;
        bool offered;
    } cases[] = {{Path("Da"), false}, {Path("Fehlt"), true}};
    for (const auto& row : cases) {
        // Cleared for each row, so the topic found below was set by the form just opened and not
        // by the one before.
        SetHelpTopic("");
        Open(m_Document.AddDirectory(row.directory, "Archiv"));
        EXPECT_EQ(Control(1004)->isEnabled(), row.offered) << row.directory.toStdString();
        EXPECT_FALSE(Control(1003)->isEnabled()) << "the directory cannot be typed";
        EXPECT_TRUE(Control(1004)->toolTip().isEmpty());
        EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCVerzeichnis.htm"));
        EXPECT_EQ(m_Form->GetPageControl()->tabText(0), "Daten");
        EXPECT_EQ(m_Form->GetPageControl()->tabText(1), "Setup");
    }
}

TEST_F(CVerzeichnis_DialogTest, TheShortcutListShowsAndStoresTheLetterByIndex)
{
    // The stored number is the index in the list: the empty text at 0, then A to Z at 1 to 26,
    // which makes 27 items. So 3 shows "C" and 26 shows "Z".
    const struct
    {
        int stored;
        QString shown;
    } cases[] = {{0, ""}, {3, "C"}, {26, "Z"}};
    for (const auto& row : cases) {
        CVerzeichnis* entry = m_Document.AddDirectory(m_Dir.path(), "Archiv");
        entry->SetSchnelltaste_Strg_(row.stored);
        Open(entry);
        QComboBox* box = m_Form->GetShortcutBox();
        ASSERT_EQ(box->count(), 27);
        EXPECT_EQ(box->itemText(1), "A");
        EXPECT_EQ(box->currentText(), row.shown) << row.stored;
    }

    CVerzeichnis* entry = m_Document.AddDirectory(m_Dir.path(), "Archiv");
    Open(entry);
    ClickTab(1);
    m_Form->GetShortcutBox()->setCurrentIndex(m_Form->GetShortcutBox()->findText("Z"));
    // Leaving the page is what saves it: the choice of "Z" reaches the entry as 26 with this
    // click.
    ClickTab(0);
    EXPECT_EQ(entry->GetSchnelltaste_Strg_(), 26);
}

TEST_F(CVerzeichnis_DialogTest, ATabChangeSavesTheMemoOnlyWhenThePageChanges)
{
    CVerzeichnis* entry = m_Document.AddDirectory(m_Dir.path(), "Archiv");
    Open(entry);
    EXPECT_TRUE(Shown(1006));
    Edit(1006)->SetText("Notiz");

    // Page 0 is already open, so this click changes no page and the typed memo stays in the
    // control alone.
    ClickTab(0);
    EXPECT_EQ(entry->GetMemo(), "");
    EXPECT_EQ(m_Form->GetEntryChanged(), 0);

    ClickTab(1);
    EXPECT_EQ(entry->GetMemo(), "Notiz");
    EXPECT_EQ(m_Form->GetEntryChanged(), 1);
    EXPECT_EQ(GetDirectoryFormPage(), 1);
    EXPECT_FALSE(Shown(1006));
    for (int id = 1007; id <= 1017; ++id)
        EXPECT_TRUE(Shown(id)) << id;
}

TEST_F(CVerzeichnis_DialogTest, EachCheckBoxChangesTheEntryAtOnceAsAnEditOfIt)
{
    // Pairs each check box with the getter of the flag it should change, so one loop covers all
    // three.
    const struct
    {
        int id;
        int (CVerzeichnis::*getter)();
    } cases[] = {
        {1015, &CVerzeichnis::Getsofort_auf_Dokumente_untersuchen},
        {1016, &CVerzeichnis::GetOrdner_alphabetisch_sortieren},
        {1017, &CVerzeichnis::GetDateiname_manuell_vergeben},
    };
    for (const auto& row : cases) {
        CVerzeichnis* entry = m_Document.AddDirectory(m_Dir.path(), "Archiv");
        // The row before has modified the same document, so the flag is cleared; otherwise the
        // check below would hold without the click.
        m_Document.SetModifiedFlag(FALSE);
        Open(entry);
        ClickTab(1);
        const int before = (entry->*row.getter)();
        QTest::mouseClick(dynamic_cast<CCheckBox*>(Control(row.id)), Qt::LeftButton);
        // The expected value is the opposite of the one read before the click, so the test does
        // not depend on the default.
        EXPECT_EQ((entry->*row.getter)(), before ? 0 : 1) << row.id << ": before any save of the form";
        EXPECT_TRUE(m_Document.IsModified()) << row.id;
        // Exactly one notice: had opening the form or changing to the second page counted as an
        // edit, there would be more.
        EXPECT_EQ(m_Document.m_View.Count("Modify", entry), 1) << row.id;
    }
}

TEST_F(CVerzeichnis_DialogTest, ASizeMessageWhileTheFormIsLaidOutIsIgnored)
{
    Open(m_Document.AddDirectory(m_Dir.path(), "Archiv"));
    QWidget* name = Control(1000);
    // A control moved by the layout pass sends the form a size message of its own.
    struct Nested : QObject
    {
        CVerzeichnis_Dialog* form = nullptr;
        int nested = 0;
        bool eventFilter(QObject* /*watched*/, QEvent* event) override
        {
            // Just the first resize sends the nested message. Without the counter, a layout pass
            // that moved the field again would call OnSize over and over.
            if (event->type() == QEvent::Resize && nested++ == 0)
                form->OnSize(0, 300, 200);
            // False lets the field handle its resize as usual, so the filter watches the layout
            // without changing it.
            return false;
        }
    } filter;
    filter.form = m_Form.get();
    name->installEventFilter(&filter);
    // The outer pass lays the form out for a width of 900. While it moves the name field, the
    // filter calls OnSize again with 300, and the guard has to drop that call.
    m_Form->OnSize(0, 900, 600);
    name->removeEventFilter(&filter);

    EXPECT_GE(filter.nested, 1) << "the layout pass moved the name field";
    // A form 300 wide has no room for a field of more than 600, so this width can only come from
    // the pass with 900.
    EXPECT_GT(name->width(), 600) << "the name field has the width of the outer pass";
}
