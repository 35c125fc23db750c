// The binder item form driven offscreen: its two pages, and the texts saved into the item only when
// the page really changes and only where they differ.

#include "folders/CMappeneintrag_Dialog.h"

#include "folders/CMappeneintrag.h"
#include "folders/FormPages.h"
#include "tree/CJobList.h"
#include "tree/FormViewFactory.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CMappeneintrag_DialogTest : public ::testing::Test
{
protected:
    // The item is filled before SetEntry and OnInitialUpdate, which bring its values into the
    // controls. Page and help topic are set back first, because another test may have left the
    // form on page 1.
    void SetUp() override
    {
        m_Item.SetBezeichnungText("Rechnung");
        m_Item.SetKommentar("bezahlt");
        m_Item.SetDateiname("/daten/Rechnung.pdf");
        m_Item.ResetFormPage();
        SetHelpTopic("");
        m_Form.reset(dynamic_cast<CMappeneintrag_Dialog*>(CreateFormView(m_Item.GetFormClass(), nullptr)));
        ASSERT_NE(m_Form, nullptr);
        m_Form->SetEntry(&m_Item);
        m_Form->OnInitialUpdate();
        m_Form->resize(600, 400);
        m_Form->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The form refers to m_Item and goes before it; the shared job list is emptied once no
        // form is left.
        m_Form.reset();
        GetJobList().RemoveAll();
    }

    QWidget* Control(int id) { return GetDlgItem(m_Form.get(), id); }
    CNotifyChangeEdit* Edit(int id) { return dynamic_cast<CNotifyChangeEdit*>(Control(id)); }
    // isHidden() reports the control's own state, not that of its parents. A control that does not
    // exist counts as not shown.
    bool Shown(int id) { return Control(id) && !Control(id)->isHidden(); }

    // A real mouse click on the middle of the tab, so the page change takes the same way as the
    // user's. A click on the current tab changes no page.
    void ClickTab(int page)
    {
        QTabBar* tabs = m_Form->GetPageControl()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    CMappeneintrag m_Item;
    std::unique_ptr<CMappeneintrag_Dialog> m_Form;
};

} // namespace

TEST_F(CMappeneintrag_DialogTest, TheCommentAndThePathLieOnTheirOwnPages)
{
    EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCMappeneintrag.htm"));
    ASSERT_EQ(m_Form->GetPageControl()->count(), 2);
    EXPECT_EQ(m_Form->GetPageControl()->tabText(0), "Kommentar");
    EXPECT_EQ(m_Form->GetPageControl()->tabText(1), "Eigenschaften");
    EXPECT_EQ(Edit(1000)->GetWindowText(), "Rechnung");
    EXPECT_TRUE(Shown(1003));
    EXPECT_FALSE(Shown(1004));
    EXPECT_FALSE(Shown(1005));

    ClickTab(1);
    EXPECT_FALSE(Shown(1003));
    EXPECT_TRUE(Shown(1004));
    EXPECT_TRUE(Shown(1005));
    EXPECT_EQ(Edit(1004)->GetWindowText(), "/daten/Rechnung.pdf");
    EXPECT_EQ(GetBinderItemFormPage(), 1);
}

// The path is edited on page 1. The second click on tab 1 is no page change, so the item still has
// the old path; the click on tab 0 saves it. The flag becomes 1 only then, while the name and the
// comment, which do not differ, stay as they were.
TEST_F(CMappeneintrag_DialogTest, TheTextsAreSavedOnlyOnARealPageChangeAndOnlyWhereTheyDiffer)
{
    ClickTab(1);
    EXPECT_EQ(m_Form->GetEntryChanged(), 0) << "values equal to the item's leave the form unmodified";

    Edit(1004)->SetText("/daten/Rechnung-2.pdf");
    ClickTab(1);
    EXPECT_EQ(m_Item.GetDateiname(), "/daten/Rechnung.pdf") << "the page shown already saves nothing";

    ClickTab(0);
    EXPECT_EQ(m_Item.GetDateiname(), "/daten/Rechnung-2.pdf");
    EXPECT_EQ(m_Item.GetBezeichnungText(), "Rechnung");
    EXPECT_EQ(m_Item.GetKommentar(), "bezahlt");
    EXPECT_EQ(m_Form->GetEntryChanged(), 1);
}
