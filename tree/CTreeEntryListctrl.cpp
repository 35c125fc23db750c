/*
 * Keeps the rows of an entry list in step with the tree model and turns user input into signals.
 * The constructor subscribes to document and entry-deletion notices under the list's own address,
 * and the destructor cancels both with that same key. Item data is the sole link between a row and
 * its entry, so lookup, row removal and colouring all read it back and cast it. Mouse and key
 * handlers emit their signal first and then pass the event on, except for a Return key, which
 * stops here.
 */
#include "tree/CTreeEntryListctrl.h"

#include "files/CScopeGuard.h"
#include "text/CSelfTest.h"
#include "tree/COSpider.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeNotifications.h"

#include <QKeyEvent>
#include <QMouseEvent>

CTreeEntryListctrl::CTreeEntryListctrl(QWidget* parent) : CListCtrlEx(parent)
{
    RegisterDocumentNotify([this](CTreeDocument*) { DeleteAllItems(); }, this);
    RegisterEntryDeletedNotify(
        [this](CObject* object, void*) { OnEntryDeleted(dynamic_cast<CTreeEntry*>(object)); }, this);
    // Moving the current row and editing an item both end in the same signal, so a receiver can't
    // tell which happened.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem*, QTreeWidgetItem*) { m_ItemChangedSignal.Emit(nullptr); });
    connect(this, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem*, int) { m_ItemChangedSignal.Emit(nullptr); });
}

CTreeEntryListctrl::~CTreeEntryListctrl()
{
    // Both callbacks capture this, so a notice sent after destruction would run on a dead list if
    // they stayed registered.
    UnregisterEntryDeletedNotify(this);
    UnregisterDocumentNotify(this);
}

CTreeEntry* CTreeEntryListctrl::GetEntryAt(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    auto* entry = reinterpret_cast<CTreeEntry*>(GetItemData(row));
    return IsValidPointer(entry) ? entry : nullptr;
}

BOOL CTreeEntryListctrl::SetRowEntry(int row, CTreeEntry* entry)
{
    if (row < 0 || row >= GetItemCount())
        return 0;
    return SetItemData(row, reinterpret_cast<UINT_PTR>(entry));
}

void CTreeEntryListctrl::RemoveEntryRows(const CTreeEntry* entry)
{
    // Only the address is compared; the entry itself is not dereferenced here.
    const UINT_PTR wanted = reinterpret_cast<UINT_PTR>(entry);
    // Going backwards keeps unvisited row numbers stable: counting up, deleting row 1 would move
    // row 2 into its place and the loop would skip it.
    for (int row = GetItemCount() - 1; row >= 0; --row) {
        if (GetItemData(row) == wanted)
            DeleteItem(row);
    }
}

void CTreeEntryListctrl::RemoveSubtreeRows(CTreeEntry* entry)
{
    if (m_Busy)
        return;
    m_Busy = 1;
    // Resets the flag on every way out, including the return for a null entry just below.
    CScopeGuard clearBusy([this] { m_Busy = 0; });
    if (!entry)
        return;
    COSpider visitor([this](CTreeEntry* visited) {
        RemoveEntryRows(visited);
        return true;
    });
    entry->AcceptChildren(&visitor);
    RemoveEntryRows(entry);
}

void CTreeEntryListctrl::OnEntryDeleted(CTreeEntry* entry)
{
    if (!entry)
        return;
    // The descendants of a deleted entry go with it without a notice of their own, so the rows of
    // every entry below it go now, while the subtree still stands.
    for (int row = GetItemCount() - 1; row >= 0; --row) {
        // Climbs from the row's entry to the root: with A above B above C, deleting A also removes
        // C's row, since C leads to B and then A.
        for (CTreeEntry* current = reinterpret_cast<CTreeEntry*>(GetItemData(row)); IsValidPointer(current);
             current = current->GetParent()) {
            if (current == entry) {
                DeleteItem(row);
                break;
            }
        }
    }
}

COLORREF CTreeEntryListctrl::GetRowBackColor(int row, UINT_PTR itemData)
{
    if (m_Busy)
        return 0x4040FF;
    if (GetItemText(row, 0) == "-")
        return 0x40FF40;
    auto* entry = reinterpret_cast<CTreeEntry*>(itemData);
    if (entry && IsValidPointer(entry)) {
        // A colour of 0 counts as none set, so such an entry gets the alternating row colours.
        if (const COLORREF color = entry->GetBackColor())
            return color;
    }
    return row % 2 ? 0xFFECEC : 0xFFD4D4;
}

bool CTreeEntryListctrl::PreTranslateKey(QKeyEvent* event)
{
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Other modifiers don't matter: Ctrl+Shift+Return also counts as Ctrl+Return.
    if (event->modifiers() & Qt::ControlModifier)
        m_CtrlReturnSignal.Emit(nullptr);
    else
        m_ReturnSignal.Emit(nullptr);
    return true;
}

void CTreeEntryListctrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_LeftClickSignal.Emit(nullptr);
    else if (event->button() == Qt::RightButton)
        m_RightClickSignal.Emit(nullptr);
    CListCtrlEx::mousePressEvent(event);
}

void CTreeEntryListctrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_DoubleClickSignal.Emit(nullptr);
    CListCtrlEx::mouseDoubleClickEvent(event);
}

void CTreeEntryListctrl::keyPressEvent(QKeyEvent* event)
{
    if (PreTranslateKey(event)) {
        event->accept();
        return;
    }
    CListCtrlEx::keyPressEvent(event);
}

class CTest_TreeEntryListctrl : public CSelfTest
{
public:
    bool Run() override { return true; }
};
VELK_SELF_TEST(CTest_TreeEntryListctrl)
