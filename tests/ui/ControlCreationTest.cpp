// Controls made at run time for panes: visible children found by their ids.

#include "ui/ControlCreation.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Passed to CreateMenuButton as the maker of its menu. The owner becomes the menu's parent and
// deletes it.
QMenu* MakeMenu(QWidget* owner)
{
    auto* menu = new QMenu(owner);
    menu->addAction("Eintrag");
    return menu;
}

// A maker that supplies no menu, for the case in which no button may come back.
QMenu* NoMenu(QWidget*)
{
    return nullptr;
}

// Creates one control of each kind on the same pane, which owns them, and checks what the
// arguments turned into. For the edit control the 1 comes back from GetReportPlusKey and the
// colour from GetFieldBkColor.
TEST(ControlCreationTest, ControlsAreVisibleChildrenWithTheirIds)
{
    QWidget pane;
    QPushButton* button = CreateFlatButton(&pane, 10, "Suchen", 40200);
    QToolButton* menuButton = CreateMenuButton(&pane, 11, "Mehr", MakeMenu);
    QCheckBox* check = CreateCheckButton(&pane, 12, "Alle");
    QComboBox* list = CreateDropDownList(&pane, 13);
    CNotifyChangeEdit* edit = CreateEditControl(&pane, 14, "Text", 1, RGB(255, 255, 200));
    ASSERT_TRUE(button && menuButton && check && list && edit);
    EXPECT_EQ(button, GetDlgItem(&pane, 10));
    EXPECT_TRUE(button->isFlat());
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_NE(nullptr, menuButton->menu());
    EXPECT_EQ(CString("Alle"), GetWindowTextOf(check));
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(1, edit->GetReportPlusKey());
    EXPECT_EQ(RGB(255, 255, 200), edit->GetFieldBkColor());
    // The pane is never shown, so isVisible would be false for each control; isHidden looks at the
    // control's own state.
    for (int id = 10; id <= 14; ++id)
        EXPECT_FALSE(GetDlgItem(&pane, id)->isHidden()) << id;

    // Without a menu or without a parent the result is null, so callers have to check the pointer.
    EXPECT_EQ(nullptr, CreateMenuButton(&pane, 15, "Ohne", NoMenu));
    EXPECT_EQ(nullptr, CreateCheckButton(nullptr, 16, "Ohne Eltern"));
}

TEST(ControlCreationTest, TextGoesToTheClipboard)
{
    CopyUnicodeTextToClipboard("Grüße");
    EXPECT_EQ(QString("Grüße"), QApplication::clipboard()->text());
}

} // namespace
