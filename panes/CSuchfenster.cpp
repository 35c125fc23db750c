/*
 * Builds the search pane and passes what the user does there on to the search and to the result
 * list. The constructor creates the controls, fills the combo boxes, sets up the layouts and
 * connects the signals at the end. Typing queues a search and the search buttons run one at once,
 * while the copy and review buttons act on the list. Scope and mode are plain positions in the
 * combo boxes, so the order of the text tables fixes their meaning. The pane does not publish
 * itself; that is left to SetSearchPane.
 */
#include "panes/CSuchfenster.h"

#include "panes/CCopyParameter.h"
#include "panes/CCopyParameter_Dialog.h"
#include "panes/CSuchListctrl.h"
#include "panes/CjbSuchen.h"
#include "panes/PaneContent.h"
#include "text/ResourceText.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/ControlCreation.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QComboBox>
#include <QPushButton>

namespace {
CSuchfenster* thePane = nullptr;

// The position in this array is the number GetScope answers, so reordering the ids changes what a
// scope means: 11047 at position 0 is the whole project.
const UINT kScopeTexts[] = {11047, 11046, 11043};
// Positions are mode numbers here too: the eight ids give 0 to 7, and 11023 is mode 7 although it
// breaks the number series.
const UINT kModeTexts[] = {11044, 11045, 11048, 11049, 11050, 11051, 11052, 11023};
const UINT kReviewTexts[] = {11019, 11020, 11021};
} // namespace

CSuchfenster::CSuchfenster(QWidget* parent) : CDockablePane(PaneId, CaptionId, parent)
{
    auto* content = new PaneContent(&m_Layout, this);
    m_Layout.SetMargins(8, 8, 8, 8);
    m_Layout.SetSpacing(4);

    CTransparentStatic* label =
        CTransparentStatic::CreateText(content, IDC_FILTER_LABEL, LoadResString(11054));
    m_Scope = CreateDropDownList(content, IDC_SCOPE);
    m_Mode = CreateDropDownList(content, IDC_MODE);
    m_SearchText = CreateEditControl(content, IDC_SEARCH_TEXT, CString(), 0, 0xFFFFFF);
    // The four buttons are made without a caption, so the tooltips below carry their explanation.
    m_Buttons[0] = CreateFlatButton(content, IDC_SEARCH, CString(), 11055);
    m_Buttons[1] = CreateFlatButton(content, IDC_CLEAR_AND_SEARCH, CString(), 11058);
    m_Buttons[2] = CreateFlatButton(content, IDC_COPY_TO_DIRECTORY, CString(), 11017);
    m_Buttons[3] = CreateFlatButton(content, IDC_COPY_TO_CLIPBOARD, CString(), 11018);
    m_Buttons[0]->setToolTip(LoadResString(11029).q());
    m_Buttons[1]->setToolTip(LoadResString(11030).q());
    m_Buttons[2]->setToolTip(LoadResString(11031).q() + "\n" + LoadResString(11032).q());
    m_Buttons[3]->setToolTip(LoadResString(11033).q());
    m_List = new CSuchListctrl(content);
    SetDlgCtrlID(m_List, IDC_RESULT_LIST);
    for (int index = 0; index < 3; ++index) {
        // Index, control id, caption and tooltip run in step: index 1 gives id 1010, text 11020
        // and tooltip 11040.
        m_ReviewButtons[index] =
            CreateFlatButton(content, IDC_TO_DELETE + index, LoadResString(kReviewTexts[index]));
        m_ReviewButtons[index]->setToolTip(LoadResString(11039 + index).q());
    }
    // Relies on the ids 1000 to 1011 being consecutive and on the controls existing by now; a
    // control numbered outside this range would be passed over.
    for (int id = IDC_FILTER_LABEL; id <= IDC_CHECKED; ++id)
        SetDlgItemScaledFont(content, id, false);
    FillScopeCombo();
    FillModeCombo();

    auto* top = new CHorizontalLayout;
    top->SetSpacing(4);
    top->AddItem(new CLayoutWnd(label, 30, 40, 16, 16));
    top->AddItem(new CLayoutComboBoxWnd(m_Scope, 80, 140, 22, 22));
    top->AddItem(new CLayoutComboBoxWnd(m_Mode, 80, 160, 22, 22));
    top->AddItem(new CLayoutWnd(m_SearchText, 80, 9999, 22, 22));
    for (QPushButton* button : m_Buttons)
        top->AddItem(new CLayoutWnd(button, 24, 24, 22, 22));
    m_Layout.AddItem(new CLayoutLayout(top));
    m_Layout.AddItem(new CLayoutWnd(m_List, 140, 9999, 140, 9999, 0, 1.0, 1.0));
    auto* bottom = new CHorizontalLayout;
    bottom->SetSpacing(12);
    for (QPushButton* button : m_ReviewButtons)
        bottom->AddItem(new CLayoutWnd(button, 40, 130, 20, 20));
    m_Layout.AddItem(new CLayoutLayout(bottom));
    setWidget(content);

    // Set after the controls have their first contents, so building the pane queues no search from
    // here.
    m_SearchText->SetChangeCallback([](const CString&, const CString&) { QueueSearch(); });
    connect(m_Buttons[0], &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_Buttons[1], &QPushButton::clicked, this, [this] { OnClearAndSearch(); });
    connect(m_Buttons[2], &QPushButton::clicked, this, [this] { OnCopyToDirectory(); });
    connect(m_Buttons[3], &QPushButton::clicked, this, [this] { OnCopyToClipboard(); });
    connect(m_ReviewButtons[0], &QPushButton::clicked, this, [this] { m_List->MarkToDelete(); });
    connect(m_ReviewButtons[1], &QPushButton::clicked, this, [this] { m_List->MarkRecheck(); });
    connect(m_ReviewButtons[2], &QPushButton::clicked, this, [this] { m_List->MarkChecked(); });
}

CString CSuchfenster::GetSearchText() const
{
    return m_SearchText->GetWindowText();
}

void CSuchfenster::SetSearchText(const CString& text)
{
    m_SearchText->SetText(text);
}

int CSuchfenster::GetScope() const
{
    return m_Scope->currentIndex();
}

void CSuchfenster::SetScope(int scope)
{
    m_Scope->setCurrentIndex(scope);
}

int CSuchfenster::GetMode() const
{
    return m_Mode->currentIndex();
}

void CSuchfenster::SetMode(int mode)
{
    m_Mode->setCurrentIndex(mode);
}

void CSuchfenster::FillScopeCombo()
{
    // Emptied first because ReloadTexts runs this again; otherwise the new texts would be appended
    // and the positions would no longer match the scope numbers.
    m_Scope->clear();
    for (UINT id : kScopeTexts)
        m_Scope->addItem(LoadResString(id).q());
    m_Scope->setCurrentIndex(0);
}

void CSuchfenster::FillModeCombo()
{
    m_Mode->clear();
    for (UINT id : kModeTexts)
        m_Mode->addItem(LoadResString(id).q());
    m_Mode->setCurrentIndex(0);
}

void CSuchfenster::ReloadTexts()
{
    ReloadCaption();
    FillScopeCombo();
    FillModeCombo();
    for (QPushButton* button : m_Buttons)
        button->setText(QString());
    m_List->SetColumnTexts();
    for (int index = 0; index < 3; ++index)
        m_ReviewButtons[index]->setText(LoadResString(kReviewTexts[index]).q());
}

void CSuchfenster::OnSearch()
{
    RunSearchNow();
}

void CSuchfenster::OnClearAndSearch()
{
    SetSearchText(CString());
    // Queued explicitly, so the search does not depend on the edit reporting a change, for example
    // when it was empty already.
    QueueSearch();
    RunSearchNow();
}

void CSuchfenster::OnCopyToDirectory()
{
    CCopyParameter parameter;
    parameter.Load();
    // Cancelling leaves before Save, so the stored parameters stay as they were and nothing is
    // copied.
    if (!ShowCopyParameterDialog(&parameter))
        return;
    parameter.Save();
    m_List->CopyToDirectory(parameter.GetDirectory(), parameter.GetCopyRelated());
}

void CSuchfenster::OnCopyToClipboard()
{
    m_List->CopyToClipboard();
}

CSuchfenster* GetSearchPane()
{
    return thePane;
}

void SetSearchPane(CSuchfenster* pane)
{
    thePane = pane;
}
