// Menus, toolbars and accelerators loaded from the resource data by id.

#include "ui/MenuResource.h"

#include "resources/StringTable.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {

const QByteArray Resources = R"(# comment
MENU 7
POPUP &Datei
ITEM 10 &Neu
SEPARATOR
POPUP &Mehr
ITEM 11 Ein \\ Zeichen
END
ITEM 12 &Scannen\tF5
END
ITEM 13 ohne Popup
END

MENU 8
ITEM 20 Erster
SEPARATOR
ITEM 21 Zweiter
END

MENU 9
POPUP kaputt
ITEM 30 ohne Ende

TOOLBAR 7
10 | 11 12
|
13

ACCELERATORS 7
Ctrl+K 100
F5 101
Ctrl+Q
Nonsense+Key 103
F9 x
)";

// Writes a menu as a flat list that can be compared as one string: "|" for a separator, "id=text"
// for an item, and the title in angle brackets up to "</>" for a popup, whose items are added by
// recursion.
QStringList Items(const QMenu* menu)
{
    QStringList items;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            items << "|";
        else if (action->menu())
            items << "<" + action->menu()->title() + ">" << Items(action->menu()) << "</>";
        else
            items << QString::number(ActionCommandId(action)) + "=" + action->text();
    }
    return items;
}

TEST(MenuResourceTest, MenuItemsCarryTheirCommandIds)
{
    QMenu menu;
    ASSERT_TRUE(LoadMenuFromData(Resources, &menu, 8));
    EXPECT_EQ(Items(&menu).join(','), "20=Erster,|,21=Zweiter");

    QMenu nested;
    ASSERT_TRUE(LoadMenuFromData(Resources, &nested, 7));
    EXPECT_EQ(Items(&nested).join(','),
              "<&Datei>,10=&Neu,|,<&Mehr>,11=Ein \\ Zeichen,</>,12=&Scannen\tF5,</>,13=ohne Popup");

    // The bar takes only the popups.
    QMenuBar bar;
    ASSERT_TRUE(LoadMenuBarFromData(Resources, &bar, 7));
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_EQ(Items(bar.actions().first()->menu()).join(','),
              "10=&Neu,|,<&Mehr>,11=Ein \\ Zeichen,</>,12=&Scannen\tF5");
    // An action that opens a popup has no command, and neither has a null action. Both give 0.
    EXPECT_EQ(ActionCommandId(bar.actions().first()), 0u);
    EXPECT_EQ(ActionCommandId(nullptr), 0u);
}

TEST(MenuResourceTest, MissingOrBrokenMenuLoadsEmpty)
{
    for (UINT id : {9u, 10559u, 124u}) {
        QMenu menu;
        // Menu 9 exists, so loading it reports success although its broken popup adds nothing. The
        // other two ids are not in the data and report failure.
        EXPECT_EQ(LoadMenuFromData(Resources, &menu, id), id == 9u) << id;
        EXPECT_TRUE(menu.actions().isEmpty()) << id;
    }
    // The program's own data has no menu 10999 and no project-window menu.
    QMenu menu;
    EXPECT_FALSE(LoadMenuResource(&menu, 10999));
    EXPECT_FALSE(LoadMenuResource(&menu, 124));
    EXPECT_TRUE(menu.actions().isEmpty());
    QMenuBar bar;
    // The old entry is there to show that a failed load still empties the bar.
    bar.addMenu("alt");
    EXPECT_FALSE(LoadMenuBarFromData(Resources, &bar, 99));
    EXPECT_TRUE(bar.actions().isEmpty());
}

TEST(MenuResourceTest, ToolbarButtonsAndSeparatorsInOrder)
{
    // A 0 stands for a separator. Line ends in the data only part the entries, so the bar on a
    // line of its own counts like the one between 10 and 11.
    EXPECT_EQ(ToolbarFromData(Resources, 7), (std::vector<UINT>{10, 0, 11, 12, 0, 13}));
    EXPECT_TRUE(ToolbarFromData(Resources, 8).empty());
    const std::vector<UINT> standard = LoadToolbarResource(150);
    EXPECT_EQ(std::count_if(standard.begin(), standard.end(), [](UINT id) { return id != 0; }), 26);
}

TEST(MenuResourceTest, AcceleratorsTranslateKeysAsAControlCharacterTableDoes)
{
    const std::vector<Accelerator> table = AcceleratorsFromData(Resources, 7);
    // The lines without a command, with an unknown key or with a command that is no number are
    // dropped, which leaves Ctrl+K and F5.
    ASSERT_EQ(table.size(), 2u);
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        UINT command;
    };
    // Shift makes no difference to Ctrl+K, but it stops F5, as Ctrl does. Alt stops Ctrl+K, and
    // the keypad flag is ignored. A command of 0 means that no entry fits.
    const std::vector<Case> cases{
        {Qt::Key_K, Qt::ControlModifier, 100},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, 100},
        {Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, 0},
        {Qt::Key_K, Qt::NoModifier, 0},
        {Qt::Key_F5, Qt::NoModifier, 101},
        {Qt::Key_F5, Qt::KeypadModifier, 101},
        {Qt::Key_F5, Qt::ShiftModifier, 0},
        {Qt::Key_F5, Qt::ControlModifier, 0},
        {Qt::Key_F6, Qt::NoModifier, 0},
    };
    for (const Case& row : cases) {
        const QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers);
        EXPECT_EQ(TranslateAccelerator(table, event), row.command) << row.key << " " << row.modifiers;
    }
    EXPECT_EQ(LoadAcceleratorResource(1).size(), 14u);
    EXPECT_TRUE(LoadAcceleratorResource(2).empty());
}

TEST(MenuResourceTest, MenusComeFromTheLanguageModuleAcceleratorsFromTheProgram)
{
    ASSERT_TRUE(LoadLanguageModuleFile(TestEnvironment::DataFolder() + "/language-module-menus.rcc"));
    QMenuBar bar;
    ASSERT_TRUE(LoadMenuBarResource(&bar, 150));
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions().at(0)->menu()->title(), "&File");
    // The module has no toolbar: the program's stays.
    EXPECT_FALSE(LoadToolbarResource(150, ResourceModule::Current).empty());
    EXPECT_EQ(LoadAcceleratorResource(1).size(), 14u);
    QMenuBar own;
    // Asking for the program's own resources passes over the loaded module, so the title is
    // "&Datei" again.
    ASSERT_TRUE(LoadMenuBarResource(&own, 150, ResourceModule::Program));
    EXPECT_EQ(own.actions().at(0)->menu()->title(), "&Datei");

    // The language module stays in force for later calls until this one drops it. The same menu id
    // then gives the built-in bar with 8 popups and not the module's 2.
    UseBuiltInStrings();
    QMenuBar builtIn;
    ASSERT_TRUE(LoadMenuBarResource(&builtIn, 150));
    EXPECT_EQ(builtIn.actions().size(), 8);
}

} // namespace
