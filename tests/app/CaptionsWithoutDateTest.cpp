// A date that is not there yet shows as no date in the project tree: a new resubmission and a
// document whose date is ticked but not yet filled in.

#include "app/CProjectTree.h"
#include "documents/CDokumentendatei.h"
#include "documents/CDokumentendatei_Dialog.h"
#include "tests/app/ProjectInShownFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

// Both tests open a project with a single named document in a shown frame, select it in the tree
// and bring about an entry without a date the way a user would, through the form's tick or the
// context menu. Only then do they read the item's text from the tree, so the whole way from the
// click to the displayed caption is covered.
TEST(CaptionsWithoutDateTest, ADocumentTickedForADateItHasNotGotShowsItsTitleOnly)
{
    ScriptedMessageBoxes boxes;
    ProjectInShownFrame shown;
    ASSERT_TRUE(shown.Open({"Rechnung"}));
    CDokumentendatei* rechnung = shown.Document("Rechnung");
    shown.Click(rechnung);
    auto* form = dynamic_cast<CDokumentendatei_Dialog*>(shown.Tree()->GetFormView());
    ASSERT_NE(form, nullptr);
    auto* tick = dynamic_cast<QAbstractButton*>(GetDlgItem(form, CDokumentendatei_Dialog::IDC_DATUMSANGABE));
    ASSERT_NE(tick, nullptr);
    // The click goes near the left edge because a Qt check box reacts only over its box and label;
    // the middle of a wide one could miss.
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(6, tick->height() / 2));
    QApplication::processEvents();
    // Without this guard a click that had no effect would leave the plain title and the checks
    // below would pass for nothing.
    ASSERT_EQ(rechnung->GetDatumsangabe(), 1);

    const QString text = shown.ItemText(rechnung);
    EXPECT_FALSE(text.contains(QString::fromUtf8("ä"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith("Rechnung")) << text.toStdString();
}

TEST(CaptionsWithoutDateTest, ANewResubmissionShowsNoDate)
{
    ScriptedMessageBoxes boxes;
    ProjectInShownFrame shown;
    ASSERT_TRUE(shown.Open({"Brief"}));
    CDokumentendatei* brief = shown.Document("Brief");
    shown.Click(brief);
    ASSERT_TRUE(shown.ChooseFromContextMenu(brief, "Wiedervorlage"));
    ASSERT_EQ(brief->GetWiedervorlagen()->GetSize(), 1);
    auto* resubmission = dynamic_cast<CTreeEntry*>(brief->GetWiedervorlagen()->GetAt(0));
    ASSERT_NE(resubmission, nullptr);
    if (QTreeWidgetItem* item = shown.Tree()->FindTreeItem(brief))
        item->setExpanded(true);
    QApplication::processEvents();

    const QString text = shown.ItemText(resubmission);
    // The marker text has to be ruled out first, since it would satisfy the next check as well.
    ASSERT_NE(text, "<kein Eintrag>");
    EXPECT_FALSE(text.contains(QString::fromUtf8("ä"))) << text.toStdString();
    EXPECT_EQ(resubmission->GetBezeichnung(), CString()) << "a new resubmission has neither title nor date";
}
