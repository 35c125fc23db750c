// "Neuer untergeordneter Ordner" from the folder's context menu: the user types the name, clicks into
// the path that follows it and types there too; the name keeps what was typed, the path stays derived.

#include "app/CProjectTree.h"
#include "folders/COrdner.h"
#include "tests/app/ProjectInShownFrame.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "ui/CEingabe_Ordnername_Dialog.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types into whatever has the keyboard focus, as the keyboard does.
void TypeIntoFocus(const QString& text)
{
    // The focus is read once, so the whole text goes to one widget even if a key moves the focus.
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    for (const QChar c : text) {
        // Latin-1 letters have key codes of their own upper-case value (Qt::Key_Adiaeresis).
        const int key = c.toUpper().unicode();
        // The key code comes from the upper-case letter, the inserted text from the character as
        // typed: "ä" is sent as key 0xC4 with the text "ä". Capitals go without a Shift modifier,
        // since the edit takes its text from the event.
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key(key), QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, focus, Qt::Key(key), QString(c), Qt::NoModifier);
    }
}

QLineEdit* Field(CEingabe_Ordnername_Dialog& dialog, int id)
{
    auto* edit = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(&dialog, id));
    return edit ? edit->LineEdit() : nullptr;
}

} // namespace

TEST(NewFolderDialogTest, TypingIntoThePathLeavesTheNameAsTyped)
{
    ScriptedMessageBoxes boxes;
    ProjectInShownFrame shown;
    ASSERT_TRUE(shown.Open({}));
    shown.Click(shown.folder);

    // Read inside the dialog's handler before OK is clicked, and checked only after the menu and
    // the dialog are through.
    QString name;
    QString path;
    bool pathReadOnly = false;
    WhenShown<CEingabe_Ordnername_Dialog> type([&](CEingabe_Ordnername_Dialog& dialog) {
        QLineEdit* nameField = Field(dialog, CEingabe_Ordnername_Dialog::IDC_NAME);
        QLineEdit* pathField = Field(dialog, CEingabe_Ordnername_Dialog::IDC_PATH);
        if (!nameField || !pathField)
            return false;
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog))
            ADD_FAILURE() << "the dialog did not become the active window";
        // The click gives this field the keyboard focus, which decides where TypeIntoFocus sends
        // its keys.
        QTest::mouseClick(nameField, Qt::LeftButton);
        TypeIntoFocus("Rechnungen ärzte 2026");
        QTest::mouseClick(pathField, Qt::LeftButton);
        TypeIntoFocus("Aerzte2026");
        name = nameField->text();
        path = pathField->text();
        // Read-only and enabled are both needed: a disabled field would take no focus, and the
        // second text would land behind the name.
        pathReadOnly = pathField->isReadOnly() && pathField->isEnabled();
        if (auto* ok = dynamic_cast<QPushButton*>(GetDlgItem(&dialog, CEingabe_Ordnername_Dialog::IDC_OK)))
            QTest::mouseClick(ok, Qt::LeftButton);
        return true;
    });
    // Both handlers have to exist before the right click below, because that click opens the menu
    // and the chosen menu item opens the dialog.
    WhenShown<QMenu> choose([](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            // Without the "&" of the shortcut letter the text has to match the menu item letter
            // for letter.
            if (action->text().remove('&') == "Neuer untegeordneter Ordner") {
                menu.setActiveAction(action);
                QTest::keyClick(&menu, Qt::Key_Return);
                return true;
            }
        }
        return false;
    });
    CProjectTree* tree = shown.Tree();
    QTreeWidgetItem* item = tree->FindTreeItem(shown.folder);
    ASSERT_NE(item, nullptr);
    // The rectangle of an item is in viewport coordinates, so the click goes to the viewport and
    // not to the tree itself.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(item).center());
    QApplication::processEvents();
    ASSERT_TRUE(choose.Ran());
    ASSERT_TRUE(type.Ran());

    EXPECT_EQ(name.toStdString(), "Rechnungen ärzte 2026");
    // Derived from the name alone: blanks become "_" and "ä" becomes "ae", while nothing of the
    // typed "Aerzte2026" appears.
    EXPECT_EQ(path.toStdString(), "Rechnungen_aerzte_2026");
    EXPECT_TRUE(pathReadOnly) << "the derived path takes the focus but no typing";
    CObArray* subfolders = shown.folder->GetSubfolders();
    ASSERT_TRUE(subfolders && subfolders->GetSize() == 1);
    auto* made = dynamic_cast<COrdner*>(subfolders->GetAt(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBezeichnung(), CString("Rechnungen ärzte 2026"));
}
