/*
 * Builds a keyword index over part of the project tree and shows the documents of the selected
 * keyword. A rebuild sends a visitor through the entries, which fills m_Map with a record for each
 * keyword; FillList turns the map into rows, and selecting a row looks its keyword up in the map
 * again. The pane owns the records but not the tree entries they point to, so notifications about
 * deleted entries and closing projects drop those pointers. Rebuilding and clearing cancel the
 * sliced walk first, because that walk writes into the same map and list.
 */
#include "panes/CIndex.h"

#include "documents/ActiveKeywordEdit.h"
#include "documents/CDokumentendatei.h"
#include "panes/CCopyParameter.h"
#include "panes/CCopyParameter_Dialog.h"
#include "panes/CIndexListctrl.h"
#include "panes/CSuchListctrl.h"
#include "panes/PaneContent.h"
#include "text/LineListText.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"
#include "text/ValueText.h"
#include "tree/COSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeFormView.h"
#include "tree/CspUpdateIndex.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeRequests.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/ControlCreation.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

CIndex* thePane = nullptr;

QAction* AddCommand(QMenu* menu, UINT id)
{
    QAction* action = menu->addAction(LoadResString(id).q());
    // The id travels with the action, so the menu's handler can tell the commands apart without
    // comparing translated texts.
    action->setProperty("commandId", id);
    return action;
}

QMenu* MakeRebuildMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    AddCommand(menu, CIndex::ID_WHOLE_PROJECT);
    AddCommand(menu, CIndex::ID_BELOW_CURRENT);
    return menu;
}

bool IsWithin(CTreeEntry* entry, const CTreeEntry* top)
{
    // The entry itself counts as within, and a null entry gives false.
    for (CTreeEntry* step = entry; step; step = step->GetParent()) {
        if (step == top)
            return true;
    }
    return false;
}

} // namespace

CString AppendKeyword(const CString& keywords, const CString& keyword)
{
    // Rechnung and 2020 give Rechnung;2020, while an empty field takes the keyword alone.
    return keywords.IsEmpty() ? keyword : keywords + ";" + keyword;
}

// Only document files answer the index walk, each for itself and its pages.
CIndex::CIndex(QWidget* parent)
    : CDockablePane(PaneId, CaptionId, parent),
      m_Walk([](CTreeEntry* entry) { return dynamic_cast<CDokumentendatei*>(entry) != nullptr; },
             [this](CTreeEntry* entry) {
                 // Each entry gets a new visitor, but all of them add to the one m_Map, so the
                 // slices build up a single index.
                 CspUpdateIndex visitor;
                 visitor.m_IndexMap = &m_Map;
                 entry->Accept(&visitor);
             },
             [this] {
                 FillList();
                 SortList();
             })
{
    auto* content = new PaneContent(&m_Layout, this);
    m_Layout.SetMargins(8, 8, 8, 8);
    m_Layout.SetSpacing(16);

    m_Documents = new CSuchListctrl(content);
    SetDlgCtrlID(m_Documents, IDC_DOCUMENTS);
    m_Keywords = new CIndexListctrl(content);
    SetDlgCtrlID(m_Keywords, IDC_KEYWORDS);
    // Qt sends customContextMenuRequested, handled below, only under this policy.
    m_Keywords->setContextMenuPolicy(Qt::CustomContextMenu);
    m_Aktualisieren = CreateMenuButton(content, IDC_AKTUALISIEREN, LoadResString(11066), MakeRebuildMenu);
    m_CopyToDirectory = CreateFlatButton(content, IDC_COPY_TO_DIRECTORY, CString(), 11017);
    m_CopyToClipboard = CreateFlatButton(content, IDC_COPY_TO_CLIPBOARD, CString(), 11018);
    m_CopyToDirectory->setToolTip(LoadResString(11070).q());
    m_CopyToClipboard->setToolTip(LoadResString(11071).q());
    // Covers the controls whose ids lie between these two; a new control needs an id in that range
    // to get this font.
    for (int id = IDC_AKTUALISIEREN; id <= IDC_DOCUMENTS; ++id)
        SetDlgItemScaledFont(content, id, false);

    const int narrow = MeasureTextExtent(RepeatStr("A", 10), "Arial", 10).width();
    const int wide = MeasureTextExtent(RepeatStr("A", 40), "Arial", 10).width();
    auto* left = new CVerticalLayout;
    left->SetSpacing(4);
    auto* buttons = new CHorizontalLayout;
    buttons->AddItem(new CLayoutWnd(m_Aktualisieren, 100, 100, 22, 22));
    buttons->AddItem(new CLayoutSpace(12));
    buttons->AddItem(new CLayoutWnd(m_CopyToDirectory, 24, 24, 22, 22));
    buttons->AddItem(new CLayoutWnd(m_CopyToClipboard, 24, 24, 22, 22));
    left->AddItem(new CLayoutLayout(buttons));
    left->AddItem(new CLayoutWnd(m_Keywords, narrow, wide, 160, 99999, 0, 1.0, 1.0));
    m_Layout.AddItem(new CLayoutLayout(left));
    m_Layout.AddItem(new CLayoutWnd(m_Documents, wide, 99999, 160, 99999, 0, 1.0, 1.0));
    setWidget(content);

    connect(m_Aktualisieren->menu(), &QMenu::triggered, this, [this](QAction* action) {
        const UINT id = action->property("commandId").toUInt();
        if (id == ID_WHOLE_PROJECT)
            OnRebuildWholeProject();
        else if (id == ID_BELOW_CURRENT)
            OnRebuildBelowCurrent();
    });
    connect(m_Aktualisieren, &QToolButton::clicked, this, [this] { OnRebuildWholeProject(); });
    connect(m_CopyToDirectory, &QPushButton::clicked, this, [this] { OnCopyToDirectory(); });
    connect(m_CopyToClipboard, &QPushButton::clicked, this, [this] { OnCopyToClipboard(); });
    connect(m_Keywords, &QTreeWidget::itemSelectionChanged, this, [this] { OnKeywordSelected(); });
    connect(m_Keywords, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!CanAssignKeyword())
            return;
        QMenu menu(this);
        QAction* assign = AddCommand(&menu, ID_ASSIGN_KEYWORD);
        // The position comes in viewport coordinates, so the viewport does the mapping. A menu
        // closed without a choice returns null, which matches no command.
        if (menu.exec(m_Keywords->viewport()->mapToGlobal(at)) == assign)
            OnAssignKeyword();
    });
    RegisterEntryDeletedNotify(
        [this](CObject* object, void*) { ForgetDeletedEntry(dynamic_cast<CTreeEntry*>(object)); }, this);
    // A closing project takes all its entries with it.
    RegisterDocumentNotify(
        [this](CTreeDocument*) {
            // The walk must end before the map is emptied, or it could go on visiting entries of
            // the closing project.
            m_Walk.Cancel();
            ClearMap();
        },
        this);
}

CIndex::~CIndex()
{
    // Notifications end first, so none can reach a pane whose map is being taken down.
    UnregisterEntryDeletedNotify(this);
    UnregisterDocumentNotify(this);
    m_Walk.Cancel();
    ClearMap();
}

void CIndex::ClearMap()
{
    for (CKeywort_Eintrag* record : m_Map)
        delete record;
    m_Map.clear();
}

void CIndex::ForgetDeletedEntry(CTreeEntry* entry)
{
    if (!entry)
        return;
    for (CKeywort_Eintrag* record : m_Map) {
        // Backwards, because RemoveAt moves later elements down: removing index 1 of 3 shifts only
        // index 2, which has been checked already. Entries below the deleted one are dropped as
        // well, so their parent chain must still be intact at this time.
        for (int index = record->m_Entries.GetSize() - 1; index >= 0; --index) {
            if (IsWithin(static_cast<CTreeEntry*>(record->m_Entries.GetAt(index)), entry))
                record->m_Entries.RemoveAt(index);
        }
    }
    // Entries still waiting in a sliced rebuild would otherwise be visited after their deletion.
    m_Walk.Forget([entry](CTreeEntry* pending) { return IsWithin(pending, entry); });
}

void CIndex::Rebuild(CTreeEntry* entry)
{
    m_Walk.Cancel();
    m_Keywords->DeleteAllItems();
    ClearMap();
    if (!entry)
        return;
    CspUpdateIndex visitor;
    visitor.m_IndexMap = &m_Map;
    // The index is complete when this method returns, unlike in RebuildInSlices, where the walk's
    // finish handler fills the list.
    entry->Accept(&visitor);
    FillList();
}

void CIndex::FillList()
{
    for (auto it = m_Map.cbegin(); it != m_Map.cend(); ++it) {
        // A keyword with three entries gives a row of 3 and the keyword. Rows are appended, so
        // callers empty the list first.
        const int row =
            m_Keywords->InsertItem(m_Keywords->GetItemCount(), IntToStr(it.value()->m_Entries.GetSize()));
        m_Keywords->SetItemText(row, 1, it.key());
    }
    m_Keywords->SortByColumn(0, 1);
}

void CIndex::RebuildInSlices(CTreeEntry* entry)
{
    m_Walk.Cancel();
    m_Keywords->DeleteAllItems();
    ClearMap();
    m_Walk.Start(entry);
}

void CIndex::ClearList()
{
    // A sliced rebuild still walking would fill the list again later.
    m_Walk.Cancel();
    m_Keywords->DeleteAllItems();
}

void CIndex::SortList()
{
    m_Keywords->SortByColumn(1, 1);
}

void CIndex::ReloadTexts()
{
    ReloadCaption();
    m_Aktualisieren->setText(LoadResString(11066).q());
    m_CopyToDirectory->setText(QString());
    m_CopyToClipboard->setText(QString());
    m_Keywords->SetupColumns();
    m_Documents->SetColumnTexts();
}

void CIndex::ShowAndRedraw()
{
    show();
    raise();
    update();
}

void CIndex::OnRebuildWholeProject()
{
    ShowAndRedraw();
    // Runs before the project is looked up, so without an open project the list ends up empty
    // instead of showing old keywords.
    ClearList();
    CTreeDocument* document = GetActiveTreeDocument();
    if (CTreeEntry* root = document ? document->GetRootEntry() : nullptr)
        Rebuild(root);
    // FillList leaves the rows sorted by the count column; this sorts them by keyword.
    SortList();
}

void CIndex::OnRebuildBelowCurrent()
{
    ShowAndRedraw();
    ClearList();
    if (CTreeEntry* current = GetCurrentTreeEntry())
        Rebuild(current);
    SortList();
}

void CIndex::OnKeywordSelected()
{
    const CString keyword = m_Keywords->GetSelectedKeyword();
    bool selected = false;
    for (int row = 0; row < m_Keywords->GetItemCount(); ++row)
        selected = selected || m_Keywords->IsRowSelected(row);
    // The signal also comes when a selection is removed, and the document list then stays as it
    // was. The rows are asked because an empty keyword alone would not tell whether a row is
    // selected.
    if (!selected)
        return;
    m_Documents->DeleteAllItems();
    auto found = m_Map.constFind(keyword);
    // A row can outlive its record, for instance after the project was closed; the document list
    // then stays empty.
    if (found == m_Map.cend())
        return;
    CTreeEntry* first = nullptr;
    for (CObject* object : found.value()->m_Entries) {
        auto* entry = static_cast<CTreeEntry*>(object);
        CttPfadstring path;
        entry->AcceptToTop(&path);
        m_Documents->AddHit(CString(), entry->GetBezeichnung(), path.GetResult(), CString(), entry);
        if (!first)
            first = entry;
    }
    if (first)
        first->OnSelect();
}

bool CIndex::CanAssignKeyword() const
{
    if (m_Keywords->GetSelectedKeyword().IsEmpty())
        return false;
    CTreeEntry* current = GetCurrentTreeEntry();
    CTreeFormView* form = GetActiveProjectTreeForm();
    // The form must show the current entry, so that the keyword goes into the field of that
    // document and not of another.
    return current && dynamic_cast<CDokumentendatei*>(current) && form && form->GetEntry() == current &&
           GetActiveKeywordEdit();
}

void CIndex::OnAssignKeyword()
{
    // Asked again because events go on being handled while the context menu is open, and the
    // selection may have changed.
    if (!CanAssignKeyword())
        return;
    QWidget* field = GetActiveKeywordEdit();
    const CString text = AppendKeyword(GetWindowTextOf(field), m_Keywords->GetSelectedKeyword());
    // The form takes the text over as it takes a typed change.
    if (auto* edit = qobject_cast<CNotifyChangeEdit*>(field))
        edit->SetText(text);
    else
        SetWindowTextOf(field, text);
}

void CIndex::OnCopyToDirectory()
{
    CCopyParameter parameter;
    parameter.Load();
    // Cancel leaves the stored settings alone and copies nothing. Saving comes before copying, so
    // the choice is kept however the copying ends.
    if (!ShowCopyParameterDialog(&parameter))
        return;
    parameter.Save();
    m_Documents->CopyToDirectory(parameter.GetDirectory(), parameter.GetCopyRelated());
}

void CIndex::OnCopyToClipboard()
{
    m_Documents->CopyToClipboard();
}

CIndex* GetKeywordIndexPane()
{
    return thePane;
}

void SetKeywordIndexPane(CIndex* pane)
{
    thePane = pane;
}
