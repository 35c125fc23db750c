/*
 * Builds the item form, in which the name stays visible while the tabs switch between the comment
 * and the file path. All edits are children of the form itself and exist the whole time; changing
 * the page only hides and shows them. Texts pass from the item to the members and from there to
 * the controls, and back the same way. A click on a tab goes through OnTabChanged, which asks
 * AcceptPageChange first and calls ShowPage only if the change is accepted.
 */
#include "folders/CMappeneintrag_Dialog.h"

#include "folders/CMappeneintrag.h"
#include "folders/FormControls.h"
#include "folders/FormPages.h"
#include "resources/StringTable.h"
#include "tree/FormViewFactory.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CStackedLayout.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QSignalBlocker>
#include <QTabWidget>

#include <atomic>
#include <exception>

namespace {

CRuntimeClass g_FormClass{"CMappeneintrag_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The factory is keyed by the address of g_FormClass, which CMappeneintrag::GetFormClass returns
// as well. Another CRuntimeClass object with the same name would not be the registered one.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CMappeneintrag_Dialog(parent); });
    return true;
}();

// One flag for the whole class: every CMappeneintrag_Dialog passes this same object to its base.
std::atomic<bool> g_Sizing{false};

} // namespace

CRuntimeClass* MappeneintragFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CMappeneintrag::GetFormClass()
{
    return MappeneintragFormClass();
}

CMappeneintrag_Dialog::CMappeneintrag_Dialog(QWidget* parent)
    : CEntryForm(TemplateId, 12580, "FormCMappeneintrag.htm", g_Sizing, parent)
{
    CTransparentStatic::CreateText(this, IDC_BEZEICHNUNG_LABEL, "Bezeichnung");
    m_BezeichnungEdit = new CNotifyChangeEdit(this);
    SetDlgCtrlID(m_BezeichnungEdit, IDC_BEZEICHNUNG);
    m_Pages = new QTabWidget(this);
    SetDlgCtrlID(m_Pages, IDC_PAGECTRL);
    m_Pages->setObjectName("Pagectrl");
    m_KommentarEdit = new CMemoEdit(this);
    SetDlgCtrlID(m_KommentarEdit, IDC_KOMMENTAR);
    CTransparentStatic::CreateText(this, IDC_DATEINAME_LABEL, "Dateiname");
    m_DateinameEdit = new CNotifyChangeEdit(this);
    SetDlgCtrlID(m_DateinameEdit, IDC_DATEINAME);
}

CMappeneintrag_Dialog::~CMappeneintrag_Dialog() = default;

void CMappeneintrag_Dialog::SetEntry(CTreeEntry* entry)
{
    // Null when the entry is no CMappeneintrag.
    m_Item = dynamic_cast<CMappeneintrag*>(entry);
    CTreeFormView::SetEntry(entry);
}

void CMappeneintrag_Dialog::LoadFromEntry()
{
    if (!IsValidPointer(m_Item))
        return;
    m_Bezeichnung = m_Item->GetBezeichnungText();
    m_Kommentar = m_Item->GetKommentar();
    m_Dateiname = m_Item->GetDateiname();
}

void CMappeneintrag_Dialog::ApplyToEntry()
{
    CMappeneintrag* item = m_Item;
    if (!IsValidPointer(item))
        return;
    if (m_Bezeichnung != item->GetBezeichnungText()) {
        SetEntryChanged(1);
        item->SetBezeichnungText(m_Bezeichnung);
    }
    if (m_Kommentar != item->GetKommentar()) {
        SetEntryChanged(1);
        item->SetKommentar(m_Kommentar);
    }
    // The three texts are compared independently, so an edited path leaves name and comment
    // unwritten.
    if (m_Dateiname != item->GetDateiname()) {
        SetEntryChanged(1);
        item->SetDateiname(m_Dateiname);
    }
    if (GetEntryChanged())
        RecalculateForm();
}

void CMappeneintrag_Dialog::SetEditable(bool editable)
{
    m_BezeichnungEdit->SetReadOnly(!editable);
    m_KommentarEdit->SetReadOnly(!editable);
    m_DateinameEdit->SetReadOnly(!editable);
}

// Covers the controls of both pages. A hidden edit still holds its text, so values from the page
// not shown are exchanged too.
void CMappeneintrag_Dialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_BEZEICHNUNG, m_Bezeichnung);
    DDX_Text(dx, IDC_KOMMENTAR, m_Kommentar);
    DDX_Text(dx, IDC_DATEINAME, m_Dateiname);
}

void CMappeneintrag_Dialog::BuildForm()
{
    m_Layout.SetMargins(8, 0, 8, 0);
    m_Layout.AddItem(new CLayoutSpace(48));
    auto* nameRow = new CGridLayout;
    nameRow->AddItem(new CLayoutDialogId(IDC_BEZEICHNUNG_LABEL, 140, 200, 20, 20));
    nameRow->AddItem(new CLayoutWnd(m_BezeichnungEdit, 140, 9999, 20, 20));
    m_Layout.AddItem(new CLayoutLayout(nameRow));
    m_Layout.AddItem(new CLayoutSpace(16));

    // Both pages share the area inside the tab control's frame, and the insets keep them off its
    // border and tabs. The layout places both; ShowPage decides which one is visible.
    auto* pages = new CStackedLayout;
    pages->SetFrameItem(new CLayoutWnd(m_Pages, 120, 9999, 80, 9999));
    pages->SetTopLeftInset(SIZE{8, 26});
    pages->SetBottomRightInset(SIZE{8, 8});
    auto* commentPage = new CVerticalLayout;
    commentPage->AddItem(new CLayoutSpace(16));
    commentPage->AddItem(new CLayoutWnd(m_KommentarEdit, 140, 9999, 120, 9999));
    pages->AddItem(new CLayoutLayout(commentPage));
    auto* propertiesPage = new CVerticalLayout;
    propertiesPage->AddItem(new CLayoutSpace(16));
    auto* pathRow = new CGridLayout;
    pathRow->AddItem(new CLayoutDialogId(IDC_DATEINAME_LABEL, 140, 140, 20, 20));
    pathRow->AddItem(new CLayoutWnd(m_DateinameEdit, 140, 9999, 20, 20));
    propertiesPage->AddItem(new CLayoutLayout(pathRow));
    pages->AddItem(new CLayoutLayout(propertiesPage));
    m_Layout.AddItem(new CLayoutLayout(pages));

    for (int id : {int(IDC_BEZEICHNUNG_LABEL), int(IDC_BEZEICHNUNG), int(IDC_KOMMENTAR),
                   int(IDC_DATEINAME_LABEL), int(IDC_DATEINAME), int(IDC_PAGECTRL)})
        SetDlgItemScaledFont(this, id, false);
    // The page controls lie on top of the tab control, which only draws the frame and the tabs.
    m_Pages->lower();
    // The tab order fixes the page numbers that ShowPage tests: 0 is the comment, 1 the file path.
    // The tabs hold empty widgets, as the real controls belong to the form. They are added before
    // the signal is connected because adding the first tab already changes the current index from
    // -1 to 0.
    m_Pages->addTab(new QWidget, StringTableText(12578).q());
    m_Pages->addTab(new QWidget, StringTableText(12579).q());
    connect(m_Pages, &QTabWidget::currentChanged, this, [this](int page) { OnTabChanged(page); });
    {
        // The signal is blocked so that the direct call below is the only one made for the first
        // page.
        const QSignalBlocker blocker(m_Pages);
        m_Pages->setCurrentIndex(0);
    }
    OnTabChanged(0);

    m_Layout.AddItem(new CLayoutStretch);
}

// When AcceptPageChange refuses, neither the visible controls nor the remembered page number
// changes.
void CMappeneintrag_Dialog::OnTabChanged(int page)
{
    if (AcceptPageChange(this, m_Pages, page, GetBinderItemFormPage()))
        ShowPage(page);
}

void CMappeneintrag_Dialog::ShowPage(int page)
{
    // Everything that belongs to a page is hidden first, then the chosen page is shown. A new page
    // control has to be added to this list and to its branch below; any page other than 0 or 1
    // would leave the area empty.
    for (int id : {int(IDC_KOMMENTAR), int(IDC_DATEINAME), int(IDC_DATEINAME_LABEL)})
        HideDlgItem(this, id);
    if (page == 0)
        ShowDlgItem(this, IDC_KOMMENTAR);
    if (page == 1) {
        ShowDlgItem(this, IDC_DATEINAME);
        ShowDlgItem(this, IDC_DATEINAME_LABEL);
    }
    // The number is stored only once the page is shown, and the next OnTabChanged compares against
    // it. Going from 0 to 1, AcceptPageChange gets page 1 with the remembered 0, and then 1 is
    // stored here.
    SetBinderItemFormPage(page);
    // The layout is computed again after the visibility has changed, and the repaint follows the
    // new positions.
    RecalcLayout();
    InvalidateWindowAndChildren(this);
}
