/*
 * Builds the folder filter pane and ties its controls to the filter run. Each change of the filter
 * text queues a run, the first button runs the filter at once, and the second empties the text
 * before it does so. The pane itself adds no rows; it only offers its list and filter text to
 * others.
 */
#include "panes/COrdnerliste.h"

#include "panes/COrdnerListctrl.h"
#include "panes/CjbOrdnerSuchen.h"
#include "panes/PaneContent.h"
#include "text/ResourceText.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/ControlCreation.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QPushButton>

namespace {
// Not owned: SetFolderListPane merely overwrites the pointer.
COrdnerliste* thePane = nullptr;
} // namespace

COrdnerliste::COrdnerliste(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent)
{
    auto* content = new PaneContent(&m_Layout, this);
    m_Layout.SetMargins(8, 8, 8, 8);
    m_Layout.SetSpacing(4);

    CTransparentStatic* label =
        CTransparentStatic::CreateText(content, IDC_FILTER_LABEL, LoadResString(11054));
    m_Filter = CreateEditControl(content, IDC_FILTER, CString(), 0, 0xFFFFFF);
    m_ListNow = CreateFlatButton(content, IDC_LIST_NOW, CString(), 11055);
    m_ClearAndList = CreateFlatButton(content, IDC_CLEAR_AND_LIST, CString(), 11058);
    m_ListNow->setToolTip(LoadResString(11057).q() + "\n" + LoadResString(11056).q());
    m_ClearAndList->setToolTip(LoadResString(11060).q() + "\n" + LoadResString(11059).q());
    m_List = new COrdnerListctrl(content);
    // The list gets its id before the font loop below, which finds the controls by id.
    SetDlgCtrlID(m_List, IDC_LIST);
    // The ids from IDC_FILTER_LABEL to IDC_LIST, 1000 to 1004, have no gap, so the loop reaches
    // all five controls. A control with an id outside this range would not get its font here.
    for (int id = IDC_FILTER_LABEL; id <= IDC_LIST; ++id)
        SetDlgItemScaledFont(content, id, false);

    auto* top = new CHorizontalLayout;
    top->SetSpacing(4);
    top->AddItem(new CLayoutWnd(label, 30, 40, 16, 16));
    top->AddItem(new CLayoutWnd(m_Filter, 140, 9999, 20, 20));
    top->AddItem(new CLayoutWnd(m_ListNow, 16, 16, 16, 16));
    top->AddItem(new CLayoutWnd(m_ClearAndList, 16, 16, 16, 16));
    m_Layout.AddItem(new CLayoutLayout(top));
    m_Layout.AddItem(new CLayoutWnd(m_List, 140, 9999, 140, 9999, 0, 1.0, 1.0));
    setWidget(content);

    // Set after the edit was created, so building the pane queues no run. The callback ignores
    // both texts and only queues.
    m_Filter->SetChangeCallback([](const CString&, const CString&) { QueueFolderFilter(); });
    connect(m_ListNow, &QPushButton::clicked, this, [this] { OnListNow(); });
    connect(m_ClearAndList, &QPushButton::clicked, this, [this] { OnClearAndList(); });
}

CString COrdnerliste::GetFilterText() const
{
    return m_Filter->GetWindowText();
}

void COrdnerliste::ReloadTexts()
{
    ReloadCaption();
    m_ListNow->setText(QString());
    m_ClearAndList->setText(QString());
    m_List->SetupColumn();
}

void COrdnerliste::OnListNow()
{
    RunFolderFilterNow();
}

void COrdnerliste::OnClearAndList()
{
    // The text is emptied before the run, so the run can't see the old filter. The job is queued
    // explicitly, which also covers a field that was empty already and whose text therefore did
    // not change.
    m_Filter->SetText(CString());
    QueueFolderFilter();
    RunFolderFilterNow();
}

COrdnerliste* GetFolderListPane()
{
    return thePane;
}

void SetFolderListPane(COrdnerliste* pane)
{
    thePane = pane;
}
