// The form of a resubmission driven through its own controls offscreen: the tab change applies what
// was typed, the check box sets the done flag and today's date and enables the done controls.

#include "documents/CWiedervorlage_Dialog.h"
#include "documents/CWiedervorlage.h"
#include "platform/LocalClock.h"
#include "tree/FormViewFactory.h"
#include "ui/CCheckBox.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CWiedervorlage_DialogTest : public testing::Test
{
protected:
    // The entry gets its values before it is handed to the form, and OnInitialUpdate then fills
    // the controls from it. Showing the form and handling the pending events completes the layout,
    // without which the tab rectangles used for clicking would not be reliable.
    void SetUp() override
    {
        entry.SetBezeichnungText("Frist");
        entry.SetDatum(COleDateTime(2024, 6, 1, 0, 0, 0));
        entry.SetBemerkung("Akte holen");
        form.reset(dynamic_cast<CWiedervorlage_Dialog*>(CreateFormView(entry.GetFormClass(), nullptr)));
        ASSERT_NE(form, nullptr) << "the entry's form class makes its form";
        form->SetEntry(&entry);
        form->OnInitialUpdate();
        form->resize(600, 450);
        form->show();
        QApplication::processEvents();
    }

    QWidget* Control(int id) { return GetDlgItem(form.get(), id); }
    CNotifyChangeEdit* Edit(int id) { return dynamic_cast<CNotifyChangeEdit*>(Control(id)); }

    // A real mouse click on the middle of the tab takes the same path as a user's, including the
    // handler that applies the typed values.
    void ClickTab(int page)
    {
        QTabBar* tabs = form->GetPageControl()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    // isHidden asks about the control itself, whereas isVisible would also depend on its parents.
    // A control that does not exist counts as not shown.
    bool Shown(int id) { return Control(id) && !Control(id)->isHidden(); }

    // The order of these members matters: the clock is fixed before the entry and the form are
    // made, and the form is destroyed before the entry it points to.
    FixedLocalClock clock{QDateTime(QDate(2024, 6, 12), QTime(10, 0))};
    CWiedervorlage entry;
    std::unique_ptr<CWiedervorlage_Dialog> form;
};

} // namespace

TEST_F(CWiedervorlage_DialogTest, OpensOnTheRemarkPageWithTheEntrysValues)
{
    EXPECT_EQ(form->GetWiedervorlage(), &entry);
    EXPECT_EQ(Edit(CWiedervorlage_Dialog::IDC_BEZEICHNUNG)->GetWindowText(), "Frist");
    EXPECT_EQ(Edit(CWiedervorlage_Dialog::IDC_DATUM)->GetWindowText(), "01.06.2024");
    EXPECT_EQ(Edit(CWiedervorlage_Dialog::IDC_ZEIT)->GetWindowText(), "12:00");
    EXPECT_EQ(Edit(CWiedervorlage_Dialog::IDC_BEMERKUNG)->GetWindowText(), "Akte holen");
    EXPECT_EQ(form->GetPageControl()->tabText(0), "Bemerkung");
    EXPECT_EQ(form->GetPageControl()->tabText(1), "Erledigt");
    EXPECT_TRUE(Shown(CWiedervorlage_Dialog::IDC_BEMERKUNG));
    for (int id : {1008, 1009, 1010, 1011, 1012})
        EXPECT_FALSE(Shown(id)) << id;
}

TEST_F(CWiedervorlage_DialogTest, TheTabChangeAppliesTheTypedValuesAndShowsTheOtherPage)
{
    Edit(CWiedervorlage_Dialog::IDC_BEZEICHNUNG)->SetText("Frist verlängern");
    // The time is typed without a colon, and 1745 reaches the entry as 17:45.
    Edit(CWiedervorlage_Dialog::IDC_ZEIT)->SetText("1745");
    Edit(CWiedervorlage_Dialog::IDC_DATUM)->SetText("03.06.2024");
    EXPECT_EQ(entry.GetBezeichnungText(), "Frist") << "typing alone does not write the entry";

    ClickTab(1);
    EXPECT_EQ(entry.GetBezeichnungText(), "Frist verlängern");
    EXPECT_EQ(entry.GetZeit(), "17:45");
    EXPECT_EQ(entry.GetDatum(), COleDateTime(2024, 6, 3, 0, 0, 0));
    EXPECT_EQ(entry.GetBemerkung(), "Akte holen");
    EXPECT_EQ(form->GetEntryChanged(), 1);
    EXPECT_EQ(CWiedervorlage::GetFormPage(), 1);
    EXPECT_FALSE(Shown(CWiedervorlage_Dialog::IDC_BEMERKUNG));
    for (int id : {1008, 1009, 1010, 1011, 1012})
        EXPECT_TRUE(Shown(id)) << id;

    // The page number is kept for the class and not for one form, so without the reset it would
    // carry over to the next form opened.
    entry.ResetFormPage();
    EXPECT_EQ(CWiedervorlage::GetFormPage(), 0);
}

TEST_F(CWiedervorlage_DialogTest, TheCheckBoxSetsTheDoneFlagAndTodayAndEnablesTheDoneControls)
{
    ClickTab(1);
    for (int id : {1009, 1010, 1011, 1012})
        EXPECT_FALSE(Control(id)->isEnabled()) << id;

    // Unlike typed text, the click writes the done flag to the entry at once, without a change of
    // tab.
    QTest::mouseClick(form->GetDoneCheckBox(), Qt::LeftButton);
    EXPECT_EQ(entry.Geterledigt(), 1);
    for (int id : {1009, 1010, 1011, 1012})
        EXPECT_TRUE(Control(id)->isEnabled()) << id;
    EXPECT_EQ(Edit(CWiedervorlage_Dialog::IDC_DATUM_ERLEDIGT)->GetWindowText(), "12.06.2024");
    // The form's own date still holds the clock's 10:00, while the edit shows only the day. The
    // tab change below reads the edit back, so the entry receives 12 June at midnight.
    EXPECT_EQ(form->GetFormDoneDate(), COleDateTime(2024, 6, 12, 10, 0, 0));

    ClickTab(0);
    EXPECT_EQ(entry.GetDatum_erledigt(), COleDateTime(2024, 6, 12, 0, 0, 0)) << "the done date as typed";

    ClickTab(1);
    QTest::mouseClick(form->GetDoneCheckBox(), Qt::LeftButton);
    EXPECT_EQ(entry.Geterledigt(), 0);
    for (int id : {1009, 1010, 1011, 1012})
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
}

TEST_F(CWiedervorlage_DialogTest, ReadOnlyFormsLockEveryEditAndTheCheckBox)
{
    form->SetEditable(false);
    // The edits of both pages are locked, not just those of the page in front.
    for (int id : {1000, 1003, 1005, 1007, 1010, 1012})
        EXPECT_TRUE(Edit(id)->IsReadOnly()) << id;
    EXPECT_FALSE(form->GetDoneCheckBox()->isEnabled());
    form->SetEditable(true);
    EXPECT_FALSE(Edit(1000)->IsReadOnly());
    EXPECT_TRUE(form->GetDoneCheckBox()->isEnabled());
}
