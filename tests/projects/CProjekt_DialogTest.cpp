// The project form driven offscreen on a real project: its one directory button after the first
// recalculation, the click that adds a directory entry for the tree to select, and the name saved only
// when it changed.

#include "projects/CProjekt_Dialog.h"

#include "tests/projects/ProjectTestTree.h"
#include "tree/CJobList.h"
#include "tree/CTreeMark.h"
#include "tree/FormViewFactory.h"
#include "ui/CAktionButton.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Records every mark hint with its activate value; 1 makes the project tree select the entry.
class MarkView : public CView
{
public:
    // The cast yields null for a hint of another type and for no hint at all, so unrelated updates
    // of the document leave the record untouched.
    void OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* hintObject) override
    {
        if (auto* mark = dynamic_cast<CTreeMark*>(hintObject))
            m_Marks.append({mark->GetEntry(), mark->GetActivate()});
    }
    QList<QPair<CTreeEntry*, int>> m_Marks;
};

class CProjekt_DialogTest : public ::testing::Test
{
protected:
    // The job list is emptied first so that a job found later was queued by this form. The
    // recording view joins the document before the form exists, so no mark sent during the set-up
    // is missed.
    void SetUp() override
    {
        GetJobList().RemoveAll();
        m_Document.AddView(&m_Marks);
        SetHelpTopic("");
        m_Form.reset(dynamic_cast<CProjekt_Dialog*>(CreateFormView(Project()->GetFormClass(), nullptr)));
        ASSERT_NE(m_Form, nullptr) << "the project's form class makes its form";
        m_Form->SetEntry(Project());
        m_Form->OnInitialUpdate();
        m_Form->resize(600, 400);
        m_Form->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The form goes first, while the entry it shows still exists. The view is taken out by
        // hand because m_Marks is declared after m_Document and so is destroyed before it.
        m_Form.reset();
        m_Document.RemoveView(&m_Marks);
        GetJobList().RemoveAll();
    }

    CProjekt* Project() { return m_Document.m_Root; }
    // isHidden() reads the button's own state. isVisible() would also depend on its parents being
    // on screen.
    bool Shown(QWidget* button) { return !button->isHidden(); }

    ProjectSettingsScope m_Settings;
    ProjectTestDocument m_Document;
    MarkView m_Marks;
    std::unique_ptr<CProjekt_Dialog> m_Form;
};

} // namespace

TEST_F(CProjekt_DialogTest, TheButtonsStayHiddenUntilTheFirstRecalculationThenOnlyTheFittingOneShows)
{
    CAktionButton* first = m_Form->GetNewDirectoryButton();
    CAktionButton* further = m_Form->GetFurtherDirectoryButton();
    EXPECT_EQ(first->text(), "Neues Verzeichnis für die Verwaltung von Dokumenten anlegen/auswählen");
    EXPECT_EQ(further->text(), "Weiteres Verzeichnis hinzufügen");
    EXPECT_FALSE(Shown(first));
    EXPECT_FALSE(Shown(further));
    EXPECT_TRUE(first->toolTip().isEmpty());
    EXPECT_TRUE(further->toolTip().isEmpty());
    EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCProjekt.htm"));

    // The job is run by hand instead of waiting for the program to reach it. Index 0 is the form's
    // job because SetUp emptied the list.
    ASSERT_TRUE(GetJobList().HasJob("RecalculateTreeFormView"));
    GetJobList().GetAt(0)->Run();
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(Shown(further));

    m_Document.AddDirectory("/nirgends", "Archiv");
    m_Form->RecalculateForm();
    EXPECT_FALSE(Shown(first));
    EXPECT_TRUE(Shown(further));
}

TEST_F(CProjekt_DialogTest, AClickAddsADirectoryEntryThatTheTreeSelects)
{
    // Both buttons start hidden, so the form is recalculated before the click can reach the
    // fitting one.
    m_Form->RecalculateForm();
    QTest::mouseClick(m_Form->GetNewDirectoryButton(), Qt::LeftButton);
    ASSERT_EQ(Project()->GetChildList("Verzeichnis")->GetSize(), 1);
    auto* added = static_cast<CTreeEntry*>(Project()->GetChildList("Verzeichnis")->GetAt(0));
    EXPECT_TRUE(m_Marks.m_Marks.contains(qMakePair(added, 1)));

    m_Form->RecalculateForm();
    QTest::mouseClick(m_Form->GetFurtherDirectoryButton(), Qt::LeftButton);
    EXPECT_EQ(Project()->GetChildList("Verzeichnis")->GetSize(), 2) << "the new one goes at the end";
    // The pointer kept from the first click proves the order: had the second entry been put in
    // front, index 0 would hold another one.
    EXPECT_EQ(Project()->GetChildList("Verzeichnis")->GetAt(0), added);
}

TEST_F(CProjekt_DialogTest, AChangedNameIsSavedAndAnUnchangedOneIsNot)
{
    const CString original = Project()->GetBezeichnungText();
    const struct
    {
        CString typed;
        int changed;
    } cases[] = {{original, 0}, {"Kanzlei", 1}};
    for (const auto& row : cases) {
        // Both rows use the same form, so the flag is cleared each time. Typing the stored name
        // leaves it at 0, and "Kanzlei" then raises it to 1.
        m_Form->SetEntryChanged(0);
        dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(m_Form.get(), 1000))->SetText(row.typed);
        // With true the data goes from the controls into the entry, which is why the project's
        // name can be compared with the typed text afterwards.
        m_Form->ExchangeData(true);
        EXPECT_EQ(m_Form->GetEntryChanged(), row.changed) << row.typed.q().toStdString();
        EXPECT_EQ(Project()->GetBezeichnungText(), row.typed);
    }
    EXPECT_TRUE(Shown(m_Form->GetNewDirectoryButton())) << "a saved change recalculates the buttons";
}
