// The context menu of a document file: its items, the enabling rules in the menu and in the command
// update, and the menu loaded anew for every request.

#include "documents/CDokumentendatei.h"

#include "platform/CCmdUI.h"
#include "tests/documents/DocumentTreeFixture.h"
#include "ui/MenuResource.h"

#include "tree/TreeEntryClipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// GetContextMenu returns a menu with one top-level action whose submenu holds the items, so the
// helper steps down one level. Each call loads the menu anew and destroys the previous one:
// actions taken from an earlier call must not be used after the next.
QMenu* Popup(CDokumentendatei* document)
{
    QMenu* menu = document->GetContextMenu();
    if (!menu || menu->actions().isEmpty())
        return nullptr;
    return menu->actions().first()->menu();
}

bool MenuEnabled(CDokumentendatei* document, UINT id)
{
    QMenu* popup = Popup(document);
    // A missing popup becomes an empty list, so the search runs on into the failure below instead
    // of reading through null.
    for (QAction* action : popup ? popup->actions() : QList<QAction*>()) {
        if (ActionCommandId(action) == id)
            return action->isEnabled();
    }
    // The false returned next would satisfy a test that expects a disabled item, so a missing item
    // is recorded as a failure of its own.
    ADD_FAILURE() << "no item " << id;
    return false;
}

// The rule as the menu shows it and as the command update reports it.
bool Enabled(CDokumentendatei* document, UINT id)
{
    CCmdUI state;
    // Starts from the opposite of what the menu shows. An OnUpdateTreeCommand that returned 1
    // without setting the state would then fail the comparison two lines down.
    state.m_bEnabled = !MenuEnabled(document, id);
    EXPECT_EQ(document->OnUpdateTreeCommand(id, &state), 1) << id;
    EXPECT_EQ(state.m_bEnabled != 0, MenuEnabled(document, id)) << "menu and command update agree on " << id;
    return MenuEnabled(document, id);
}

} // namespace

TEST(DocumentContextMenuTest, MenuHoldsTheTwentyCommandsWithTwoSeparatorsAndIsLoadedAnew)
{
    DocumentTree tree;
    CDokumentendatei* document = tree.Add("Scan", "Scan.tif");
    QMenu* first = document->GetContextMenu();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->actions().size(), 1);
    EXPECT_EQ(first->actions().first()->text(), QString("&Popupmenü"));
    QStringList items;
    for (QAction* action : first->actions().first()->menu()->actions())
        items << (action->isSeparator() ? QString("-") : QString::number(ActionCommandId(action)));
    QStringList expected;
    // Sixteen ids from this loop and four added below give the twenty commands; the separators
    // stand after 12548 and after 12551.
    for (UINT id = 12533; id <= 12548; ++id)
        expected << QString::number(id);
    expected << "-"
             << "12549"
             << "12550"
             << "12551"
             << "-"
             << "12552";
    EXPECT_EQ(items, expected);

    // QPointer turns null when its object is destroyed. The plain pointer in first dangles after
    // the second request and is not read again.
    const QPointer<QMenu> before(first);
    QMenu* second = document->GetContextMenu();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(before.isNull()) << "the first menu is destroyed when the menu is asked for again";
}

TEST(DocumentContextMenuTest, EnablingFollowsTheFilesTheMarksAndThePlaceInTheTree)
{
    DocumentTree tree;
    CDokumentendatei* scan = tree.Add("Scan", "Scan.tif");
    CDokumentendatei* photo = tree.Add("Foto", "foto.jpg");
    CDokumentendatei* jpeg = tree.Add("Bild", "bild.jpeg");
    // Added without a file on disk; the cases below use it to tell rules that look at the file
    // from those that do not.
    CDokumentendatei* gone = tree.Add("Fehlt", "fehlt.png", false);
    CDokumentendatei* page = tree.AddPage(scan, "Seite 2", "Scan-02.tif");

    struct Case
    {
        const char* what;
        CDokumentendatei* document;
        UINT id;
        bool enabled;
    };
    // The same base name as Scan.tif, which is what turns 12540 off for that document.
    WriteText(tree.Path("Scan.pdf"), "pdf");
    const Case withPdf[] = {
        {"image with its PDF beside it", scan, 12540, false},
        {"small jpg", photo, 12540, true},
        {"four-letter jpeg", jpeg, 12540, false},
        {"missing png", gone, 12540, true},
        {"missing file", gone, 12542, false},
        {"present file", scan, 12542, true},
        {"top document", scan, 12546, false},
        {"follow-on page", page, 12546, true},
        {"resubmission", gone, 12552, true},
    };
    for (const Case& c : withPdf)
        EXPECT_EQ(Enabled(c.document, c.id), c.enabled) << c.what;
    // These stay enabled even for the entry whose file is missing. They are read from the menu
    // alone, because Enabled expects OnUpdateTreeCommand to return 1, and for 12533 it returns 0,
    // as the end of this test shows.
    for (UINT id : {12533u, 12534u, 12536u, 12537u, 12538u, 12539u, 12541u, 12543u, 12544u, 12547u, 12548u,
                    12549u, 12550u, 12551u})
        EXPECT_TRUE(MenuEnabled(gone, id)) << id;

    ASSERT_TRUE(QFile::remove(tree.Path("Scan.pdf")));
    EXPECT_TRUE(Enabled(scan, 12540)) << "enabled again once the PDF is gone";

    // 12545 needs a mark on some other document: with scan alone marked it is off for scan and on
    // for photo, and marking photo too turns it on for scan.
    scan->Setmarkiert(1);
    EXPECT_FALSE(Enabled(scan, 12545)) << "its own mark does not count";
    EXPECT_TRUE(Enabled(photo, 12545));
    photo->Setmarkiert(1);
    EXPECT_TRUE(Enabled(scan, 12545));

    // The clipboard belongs to the whole application, so it is emptied before the first check and
    // again after the last one.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Enabled(scan, 12535)) << "nothing to paste";
    CopyEntryToClipboard(photo);
    EXPECT_TRUE(Enabled(scan, 12535)) << "a document on the clipboard";
    QGuiApplication::clipboard()->clear();

    CCmdUI state;
    EXPECT_EQ(scan->OnUpdateTreeCommand(12533, &state), 0) << "always-enabled commands are not updated here";
    // An id that is not in the menu gets the same 0 as an always-enabled command.
    EXPECT_EQ(scan->OnUpdateTreeCommand(4711, &state), 0);
}
