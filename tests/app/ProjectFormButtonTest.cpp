// The project's form offers "Weiteres Verzeichnis hinzufügen" once the project has a directory; the
// button is wide enough for its text in the font it is drawn with.

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "folders/COrdner.h"
#include "projects/CProjekt_Dialog.h"
#include "tests/app/ProjectInShownFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(ProjectFormButtonTest, FurtherDirectoryShowsItsWholeText)
{
    ScriptedMessageBoxes boxes;
    ProjectInShownFrame shown;
    ASSERT_TRUE(shown.Open({}));
    shown.Click(shown.folder);
    shown.Click(shown.document->GetRootEntry());
    auto* form = dynamic_cast<CProjekt_Dialog*>(shown.Tree()->GetFormView());
    ASSERT_NE(form, nullptr);
    auto* button =
        dynamic_cast<QAbstractButton*>(GetDlgItem(form, CProjekt_Dialog::IDC_WEITERES_VERZEICHNIS));
    ASSERT_NE(button, nullptr);
    // The form shows the buttons that fit the project once its posted recalculation has run.
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isVisible(); }, 3000));
    EXPECT_EQ(button->text(), "Weiteres Verzeichnis hinzufügen");
    auto* name = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(form, CProjekt_Dialog::IDC_BEZEICHNUNG));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetWindowText(), shown.document->GetRootEntry()->GetBezeichnung())
        << "the form shows the project's name";
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 6)
        << "the text needs " << button->fontMetrics().horizontalAdvance(button->text()) << " pixels";
}
