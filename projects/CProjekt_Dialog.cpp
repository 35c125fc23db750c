/*
 * Builds the project form and carries the name between the project and the edit field. SetEntry
 * picks the project, LoadFromEntry copies its name into m_Bezeichnung, DoDataExchange moves that
 * text to or from the control, and ApplyToEntry writes a changed name back. RecalculateForm then
 * decides which of the two buttons is visible.
 */
#include "projects/CProjekt_Dialog.h"

#include "projects/CProjekt.h"
#include "resources/StringTable.h"
#include "tree/FormViewFactory.h"
#include "ui/CAktionButton.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/MeasureButtonWidth.h"
#include "ui/WindowFunctions.h"

#include <algorithm>
#include <atomic>

namespace {

// The address of this object identifies the form: the factory is registered under it, and
// GetFormClass returns the same address.
CRuntimeClass g_FormClass{"CProjekt_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The initialiser registers the factory during static initialisation, before any form is asked
// for. The value itself is never read.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CProjekt_Dialog(parent); });
    return true;
}();

// One flag for every instance of this form, handed to CEntryForm by the constructor.
std::atomic<bool> g_Sizing{false};

CAktionButton* MakeButton(QWidget* form, int id, const char* text, UINT toolTipId)
{
    auto* button = new CAktionButton(form);
    SetDlgCtrlID(button, id);
    button->setText(QString::fromUtf8(text));
    // The string table holds no text under these ids, so the buttons show no tip.
    button->setToolTip(StringTableText(toolTipId).q());
    // Starts hidden; RecalculateForm shows the button that fits.
    button->hide();
    return button;
}

} // namespace

CRuntimeClass* ProjektFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CProjekt::GetFormClass()
{
    return ProjektFormClass();
}

CProjekt_Dialog::CProjekt_Dialog(QWidget* parent)
    : CEntryForm(TemplateId, 13512, "FormCProjekt.htm", g_Sizing, parent)
{
    CTransparentStatic::CreateText(this, IDC_BEZEICHNUNG_LABEL, "Bezeichnung");
    m_BezeichnungEdit = new CNotifyChangeEdit(this);
    // DDX_Text finds the edit field by this id, so it has to be set before the first data
    // exchange.
    SetDlgCtrlID(m_BezeichnungEdit, IDC_BEZEICHNUNG);
    m_NewDirectory =
        MakeButton(this, IDC_NEUES_VERZEICHNIS,
                   "Neues Verzeichnis für die Verwaltung von Dokumenten anlegen/auswählen", 13509);
    m_FurtherDirectory = MakeButton(this, IDC_WEITERES_VERZEICHNIS, "Weiteres Verzeichnis hinzufügen", 13511);
    connect(m_NewDirectory, &QAbstractButton::clicked, this, [this] { OnAddDirectory(); });
    connect(m_FurtherDirectory, &QAbstractButton::clicked, this, [this] { OnAddDirectory(); });
}

CProjekt_Dialog::~CProjekt_Dialog() = default;

void CProjekt_Dialog::SetCurrentEntry(CTreeEntry* entry)
{
    // Remembers the entry even when it is not a project; in that case SetEntry leaves m_Projekt
    // null.
    m_CurrentEntry = entry;
    SetEntry(entry);
}

void CProjekt_Dialog::SetEntry(CTreeEntry* entry)
{
    // Set before the base class is called, so anything that call triggers already finds the new
    // project.
    m_Projekt = dynamic_cast<CProjekt*>(entry);
    CTreeFormView::SetEntry(entry);
}

void CProjekt_Dialog::LoadFromEntry()
{
    // Without a valid project the text keeps its former value.
    if (IsValidPointer(m_Projekt))
        m_Bezeichnung = m_Projekt->GetBezeichnungText();
}

void CProjekt_Dialog::ApplyToEntry()
{
    if (!IsValidPointer(m_Projekt))
        return;
    // Comparing first keeps an unchanged name from marking the entry as changed.
    if (m_Bezeichnung != m_Projekt->GetBezeichnungText()) {
        SetEntryChanged(1);
        m_Projekt->SetBezeichnungText(m_Bezeichnung);
    }
    // Looks at the flag, not at the comparison above, so a change marked earlier also recalculates
    // the buttons.
    if (GetEntryChanged())
        RecalculateForm();
}

void CProjekt_Dialog::SetEditable(bool editable)
{
    m_BezeichnungEdit->SetReadOnly(!editable);
}

void CProjekt_Dialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_BEZEICHNUNG, m_Bezeichnung);
}

void CProjekt_Dialog::BuildForm()
{
    m_Layout.SetMargins(8, 0, 8, 0);
    // The fonts must be set before the loop below measures the button texts.
    for (int id : {int(IDC_NEUES_VERZEICHNIS), int(IDC_WEITERES_VERZEICHNIS), int(IDC_BEZEICHNUNG_LABEL),
                   int(IDC_BEZEICHNUNG)})
        SetDlgItemScaledFont(this, id, false);
    m_Layout.AddItem(new CLayoutSpace(48));
    auto* nameRow = new CGridLayout;
    nameRow->AddItem(new CLayoutDialogId(IDC_BEZEICHNUNG_LABEL, 140, 200, 20, 20));
    nameRow->AddItem(new CLayoutWnd(m_BezeichnungEdit, 140, 9999, 20, 20));
    m_Layout.AddItem(new CLayoutLayout(nameRow));
    // The larger of two widths wins: a measured 300 against a text of 290 plus 20 gives 310. Both
    // buttons get a layout item, though RecalculateForm shows just one of them.
    for (CAktionButton* button : {m_NewDirectory, m_FurtherDirectory}) {
        // Measured in the font the button draws with too: where that is wider than the measuring
        // font, the text would be cut.
        const int width = std::max(MeasureButtonWidth(button),
                                   button->fontMetrics().horizontalAdvance(button->text()) + 20);
        m_Layout.AddItem(new CLayoutWnd(button, width, width, 20, 20));
    }
    m_Layout.AddItem(new CLayoutStretch);
}

void CProjekt_Dialog::RecalculateForm()
{
    // With no valid project this is false, and the button for the first directory is shown.
    const bool hasDirectory = IsValidPointer(m_Projekt) && m_Projekt->HasDirectories();
    int changed = 0;
    SetWindowVisible(m_NewDirectory, !hasDirectory, changed);
    SetWindowVisible(m_FurtherDirectory, hasDirectory, changed);
    // Both calls above report into the same variable, so the layout is redone once if either
    // button changed and not at all if neither did.
    if (changed)
        RecalcLayout();
}

void CProjekt_Dialog::OnAddDirectory()
{
    // Goes straight to the project instead of through OnTreeCommand, so no document is looked up
    // and no view refresh comes first.
    if (IsValidPointer(m_Projekt))
        m_Projekt->AddNewDirectory();
}
