/*
 * Shows a project's entries as a tree whose child items are made on expansion and dropped on
 * collapse, beside a form for the selected entry. A selection change first writes the old form's
 * values into its entry, then marks the new entry and builds its form. Flags and counters keep the
 * tree's own item changes from being handled like the user's. Items hold bare entry pointers, so
 * OnEntryDeleted has to remove an item when its entry goes. Commands arrive as registered messages
 * and pass from the tree to the selected entry and then to the form.
 */
#include "app/CProjectTree.h"

#include "app/MainWindowParts.h"
#include "app/ProjectTreeWidth.h"
#include "folders/COrdner.h"
#include "platform/CException.h"
#include "platform/RegisteredMessage.h"
#include "platform/TickCount.h"
#include "tree/CJobList.h"
#include "tree/CMySplitterWnd.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeEntryParameter.h"
#include "tree/CTreeFormView.h"
#include "tree/CTreeModify.h"
#include "tree/CUpdateVisitior.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/EntryItemPicture.h"
#include "tree/FormViewFactory.h"
#include "tree/ISelected.h"
#include "tree/TreeDragState.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeNotifications.h"
#include "tree/TreeVisitors.h"
#include "ui/CApplicationImageList.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>

namespace {

constexpr int kItemRefreshTimerMs = 1000;
// The timer ticks once a second, but after a full refresh the next is due only 9,999,999 ms later,
// about 2 hours and 47 minutes.
constexpr unsigned long long kItemRefreshPeriodMs = 9999999;
constexpr int kMinTreeWidth = 50;

// The tree that was made last or, with a form pane beside it, got the focus last.
CProjectTree* g_currentProjectTree = nullptr;
// A QPointer turns null when its object is destroyed, and CommandReceiver then falls back to the
// main window.
QPointer<QObject> g_commandReceiver;

// Qt stacks override cursors, so nested instances are fine as long as each set is paired with a
// restore; the destructor ensures that on early returns and exceptions too.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Puts back the previous value instead of 0, so that an inner guard does not release the flag of
// an outer one.
class SetWhile
{
public:
    explicit SetWhile(int& flag) : m_flag(flag), m_previous(flag) { m_flag = 1; }
    ~SetWhile() { m_flag = m_previous; }
    SetWhile(const SetWhile&) = delete;
    SetWhile& operator=(const SetWhile&) = delete;

private:
    int& m_flag;
    int m_previous;
};

bool CtrlHeld()
{
    // The first call asks the window system for the keys held right now, the second gives the
    // state Qt last took from its events; either one counts.
    return (QGuiApplication::queryKeyboardModifiers() | QGuiApplication::keyboardModifiers()) &
           Qt::ControlModifier;
}

void DeleteCopy(CTreeEntry*& copy)
{
    if (!copy)
        return;
    // Notification goes off before the delete, since the copy is no entry of the tree. The
    // caller's pointer is cleared through the reference, so a second call does nothing.
    copy->SetNotifyEnabled(0);
    DeleteObjectLocked(copy);
    copy = nullptr;
}

void TraverseItems(QTreeWidgetItem* item, CTreeCtrlVisitor& visitor, QTreeWidget* tree)
{
    if (!item)
        return;
    // The parent is visited before its children, and the item is read again afterwards, so a
    // visitor must not delete the item it is given.
    visitor.VisitItem(tree, item);
    for (int index = 0; index < item->childCount(); ++index)
        TraverseItems(item->child(index), visitor, tree);
}

} // namespace

CProjectTree* GetCurrentProjectTree()
{
    return g_currentProjectTree;
}

void CProjectTree::SetCommandReceiver(QObject* receiver)
{
    g_commandReceiver = receiver;
}

QObject* CProjectTree::CommandReceiver()
{
    // The result can still be null when there is no main window, so callers check it.
    if (g_commandReceiver)
        return g_commandReceiver;
    return GetMainWindow();
}

CProjectTree::CProjectTree(QWidget* parent) : CTreeViewEx(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view loads and unloads the levels itself.
    disconnect(this, &QTreeWidget::itemExpanded, this, nullptr);
    disconnect(this, &QTreeWidget::itemCollapsed, this, nullptr);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnItemExpandingNotify(item, TVE_EXPAND); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnItemExpandingNotify(item, TVE_COLLAPSE); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
    // The tree itself is the key under which the destructor takes the callback out again.
    RegisterEntryDeletedNotify(
        [this](CObject* entry, void*) { OnEntryDeleted(static_cast<CTreeEntry*>(entry)); }, this);
    g_currentProjectTree = this;
    g_pProjectTree = this;
}

CProjectTree::~CProjectTree()
{
    // The callback goes first, so that no deletion further down calls into a tree that is being
    // torn down.
    UnregisterEntryDeletedNotify(this);
    SetCurrentTreeEntry(nullptr);
    DeleteCopy(m_BeforeEditCopy);
    if (g_currentProjectTree == this)
        g_currentProjectTree = nullptr;
    if (g_pProjectTree == this)
        g_pProjectTree = nullptr;
    // The items go before the index that the base keeps of them.
    const QSignalBlocker blocker(this);
    // Raised without a matching decrease: selection handling stays off for the rest of the
    // destruction.
    ++m_SelectionSuppression;
    clear();
}

void CProjectTree::ApplyImageList()
{
    CApplicationImageList* images = GetApplicationImageList();
    if (!images)
        return;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        // Items without a stored image number keep the icon they have.
        const QVariant image = (*it)->data(0, kTreeItemImageRole);
        if (image.isValid())
            (*it)->setIcon(0, images->GetIcon(image.toInt()));
    }
}

void CProjectTree::OnInitialUpdate()
{
    {
        // Clearing moves the current item, which must not be handled as a selection by the user.
        CounterRaise suppress(m_SelectionSuppression);
        clear();
    }
    if (CTreeDocument* document = GetTreeDocument()) {
        document->AttachRootEntry();
        // The frame is made with the form of the root beside the tree; like every form it loads its
        // entry's values in its own initial update. Left without them, it would store its empty
        // fields into the root as soon as the first other entry is selected.
        if (CTreeFormView* form = GetFormView(); form && IsValidPointer(form->GetEntry()))
            form->OnInitialUpdate();
        CounterRaise suppress(m_SelectionSuppression);
        document->InsertRootIntoTree(this);
        ApplyImageList();
        NotifyDocumentOpened(document);
    }
    // The next selection change now takes the short branch of OnSelectionChanged: it marks and
    // records the item but builds no form, as the root's form already stands beside the tree.
    m_Initialised = 0;
    m_ExpansionHandlingOn = 1;
    m_ExpandingNotificationSeen = 0;
    m_RefreshPending = 0;
    m_ScrollLeftAfterLoading = 1;
    m_AutoScroll = 0;
    m_SelectionHandled = 0;
    // A repeated initial update would otherwise leave the earlier timer running beside the new
    // one.
    if (m_TimerId)
        killTimer(m_TimerId);
    m_TimerId = startTimer(kItemRefreshTimerMs);
}

CTreeEntry* CProjectTree::GetEntryOfItem(QTreeWidgetItem* item) const
{
    // The item is tested before its data is read, and the entry pointer before it is handed out,
    // so callers get either a usable entry or null.
    if (!IsLiveItem(item))
        return nullptr;
    auto* entry = reinterpret_cast<CTreeEntry*>(GetItemData(item));
    return IsValidPointer(entry) ? entry : nullptr;
}

CTreeEntry* CProjectTree::GetSelectedEntry() const
{
    return GetEntryOfItem(currentItem());
}

QTreeWidgetItem* CProjectTree::FindTreeItem(CTreeEntry* entry) const
{
    if (!entry)
        return nullptr;
    // Only the address is searched for; the entry is not dereferenced here, which lets
    // OnEntryDeleted use this for an entry on its way out.
    return FindItemData(reinterpret_cast<UINT_PTR>(entry), 1, nullptr);
}

bool CProjectTree::SplitterShowsTwoColumns() const
{
    return m_Splitter && m_Splitter->count() > 1;
}

CTreeFormView* CProjectTree::GetFormView() const
{
    if (!SplitterShowsTwoColumns())
        return nullptr;
    // Null also when the second pane holds some other kind of widget.
    return dynamic_cast<CTreeFormView*>(m_Splitter->GetPane(0, 1));
}

bool CProjectTree::CanLeaveEntry()
{
    CTreeFormView* form = GetFormView();
    // The form is asked only if its entry does not already answer that it is free to leave;
    // without a form or a valid entry nothing holds the selection back.
    if (!form || !IsValidPointer(form->GetEntry()) || form->GetEntry()->IsFreeToLeave())
        return true;
    return form->CanLeave();
}

CString CProjectTree::BuildItemText(CTreeEntry* entry) const
{
    if (!IsValidPointer(entry))
        return "--------";
    return entry->GetBezeichnung();
}

void CProjectTree::UpdateItem(QTreeWidgetItem* item, CTreeEntry* entry, const CString& markPrefix)
{
    if (!item)
        return;
    // An invalid entry gets the dashes as its text and keeps its old picture. The prefix goes only
    // before marked entries: with "->" the entry "Plan" shows as "->Plan".
    CString text = BuildItemText(entry);
    if (IsReferenceMarked(entry))
        text = markPrefix + text;
    item->setText(0, text);
    if (!IsValidPointer(entry))
        return;
    SetEntryItemPicture(item, entry->GetImageIndex());
}

QTreeWidgetItem* CProjectTree::InsertEntryItem(CTreeEntry* entry, QTreeWidgetItem* parent,
                                               QTreeWidgetItem* after, const CString& text)
{
    // Text, data and picture are set before the item joins the tree, which then owns it.
    auto* item = new QTreeWidgetItem;
    item->setText(0, text);
    SetItemData(item, reinterpret_cast<UINT_PTR>(entry));
    if (IsValidPointer(entry))
        SetEntryItemPicture(item, entry->GetImageIndex());
    if (parent) {
        // With after at position 2 the new item goes to 3. Without after, or when it belongs to
        // another parent, the item goes to the end.
        const int index =
            after && after->parent() == parent ? parent->indexOfChild(after) + 1 : parent->childCount();
        parent->insertChild(index, item);
    } else {
        const int index = after && !after->parent() ? indexOfTopLevelItem(after) + 1 : topLevelItemCount();
        insertTopLevelItem(index, item);
    }
    return item;
}

namespace {

// Showing children changes nothing of the user's: the folders of a directory are made again from its
// subdirectories, and what a scan finds on the way is kept in the folders' own info files. A project
// that was unchanged before stays unchanged, unless an info file could not be written meanwhile.
class KeepUnmodified
{
public:
    explicit KeepUnmodified(CTreeDocument* document)
        : m_Document(document && !document->IsModified() ? document : nullptr),
          m_Failures(InfWriteFailureCount())
    {
    }
    ~KeepUnmodified()
    {
        // If the count went from 3 to 4 meanwhile, a write failed and the document keeps its
        // modified flag.
        if (m_Document && InfWriteFailureCount() == m_Failures)
            m_Document->SetModifiedFlag(FALSE);
    }
    KeepUnmodified(const KeepUnmodified&) = delete;
    KeepUnmodified& operator=(const KeepUnmodified&) = delete;

private:
    CTreeDocument* m_Document;
    int m_Failures;
};

} // namespace

void CProjectTree::UpdateEntryFromDisk(CTreeEntry* entry)
{
    if (!IsValidPointer(entry))
        return;
    KeepUnmodified unchanged(FindRootDocument(FindTreeDocument(entry)));
    CounterRaise suppress(m_SelectionSuppression);
    // A folder rescans its directory and sorts its children here, so that files added on disk show.
    entry->OnIdleUpdate();
}

void CProjectTree::LoadChildren(QTreeWidgetItem* item, CTreeEntry* entry)
{
    if (!item || !IsValidPointer(entry))
        return;
    KeepUnmodified unchanged(FindRootDocument(FindTreeDocument(entry)));
    CTreeEntryParameter parameter(entry);
    // Sent even when the children are already there. The parameter lives on the stack, so
    // receivers may use it only during the call.
    m_SignalChildrenAboutToLoad.Emit(&parameter);
    CounterRaise suppress(m_SelectionSuppression);
    // The placeholder child means that this level has not been loaded; without it the real items
    // are in place and stay.
    if (!HasPlaceholderChild(item))
        return;
    UpdateEntryFromDisk(entry);
    // The rescan can delete entries, and OnEntryDeleted then deletes their items, so this item may
    // be gone by now.
    if (!IsLiveItem(item))
        return;
    FillChildItems(item, entry);
    // Items that the entries insert get their pictures here.
    for (int index = 0; index < item->childCount(); ++index) {
        QTreeWidgetItem* child = item->child(index);
        if (CTreeEntry* childEntry = GetEntryOfItem(child))
            UpdateItem(child, childEntry);
    }
}

bool CProjectTree::IsFillingChildItems(QTreeWidgetItem* item) const
{
    // True for the item being filled and for items below it, because the search climbs through the
    // parents.
    for (; item; item = item->parent()) {
        if (m_FillingItems.contains(item))
            return true;
    }
    return false;
}

void CProjectTree::FillChildItems(QTreeWidgetItem* item, CTreeEntry* entry)
{
    if (!item || !IsValidPointer(entry))
        return;
    DeleteAllChildren(item);
    InsertChildItems(item, entry);
}

void CProjectTree::InsertChildItems(QTreeWidgetItem* item, CTreeEntry* entry)
{
    // The item is listed only while its entry inserts children, and is taken off on an exception
    // too. removeOne leaves the mark of an outer call in place if the same item is filled within
    // it.
    m_FillingItems.append(item);
    try {
        entry->InsertChildrenIntoTree(this, item, 0);
    } catch (...) {
        m_FillingItems.removeOne(item);
        throw;
    }
    m_FillingItems.removeOne(item);
}

void CProjectTree::UnloadChildren(QTreeWidgetItem* item, CTreeEntry* entry)
{
    if (!item || !IsValidPointer(entry))
        return;
    CounterRaise suppress(m_SelectionSuppression);
    // Callers may have set the flag already, so the old value is restored instead of false.
    const bool wasOwn = m_InOwnExpansion;
    m_InOwnExpansion = true;
    DeleteAllChildren(item);
    // The placeholder keeps the item expandable and tells LoadChildren to load again next time.
    if (entry->HasShownChildren(1))
        InsertExpandPlaceholder(entry, this, item);
    m_InOwnExpansion = wasOwn;
}

void CProjectTree::PostScrollLeft()
{
    // Posted, not done at once, so that it runs after the current event; it returns through event
    // and OnCmdMsg to ScrollLeft.
    if (m_ScrollLeftAfterLoading)
        PostCommand(this, RegisterWindowMessage("TORANScrollLeft"));
}

void CProjectTree::ScrollLeft()
{
    horizontalScrollBar()->setValue(0);
}

void CProjectTree::OnItemExpandingNotify(QTreeWidgetItem* item, UINT action)
{
    // Stops the signals that the tree's own expanding, loading and unloading set off.
    if (m_InOwnExpansion || !m_ExpansionHandlingOn || !IsLiveItem(item))
        return;
    m_InOwnExpansion = true;
    try {
        WaitCursor wait;
        // Tells RevealEntry that its setExpanded call reached this handler.
        m_ExpandingNotificationSeen = 1;
        CTreeEntry* entry = GetEntryOfItem(item);
        CTreeDocument* document = GetTreeDocument();
        if (entry && !(document && document->IsModifyNotifySuppressed())) {
            if (action == TVE_EXPAND)
                LoadChildren(item, entry);
            else
                UnloadChildren(item, entry);
        }
        // Loading or unloading can have removed the item.
        if (IsLiveItem(item)) {
            EnsureVisible(item);
            PostScrollLeft();
        }
        // Removing the children can move the current item while selection handling is suppressed,
        // so the steps skipped then are made up for here: the edit is ended and the new item
        // marked and recorded.
        if (action == TVE_COLLAPSE && m_Initialised && CanLeaveEntry()) {
            EndEntryEdit(0);
            MarkSelection(GetSelectedEntry(), 1);
            m_SelectionHandled = 1;
            m_CurrentItem = currentItem();
            m_Initialised = 1;
        }
    } catch (const std::exception&) {
        // The tree stays as it is.
    }
    m_InOwnExpansion = false;
}

void CProjectTree::RevealEntry(CTreeEntry* entry)
{
    if (!IsValidPointer(entry))
        return;
    CTreeEntry* parent = entry->GetParent();
    // Ends the climb at an entry that has an item or at one without a parent.
    if (FindTreeItem(entry) || !parent)
        return;
    // Ancestors come first: for an entry C below B below A, with only A shown, A is opened to get
    // B's item, then B to get C's.
    RevealEntry(parent);
    QTreeWidgetItem* parentItem = FindTreeItem(parent);
    if (!parentItem)
        return;
    // Cleared first to find out whether setExpanded triggers the handler. It does not for an item
    // that is already open, and the handler returns early during an expansion of the tree's own;
    // the level is then loaded below.
    m_ExpandingNotificationSeen = 0;
    parentItem->setExpanded(true);
    if (m_ExpandingNotificationSeen)
        return;
    CTreeDocument* document = GetTreeDocument();
    if (!(document && document->IsModifyNotifySuppressed())) {
        WaitCursor wait;
        LoadChildren(parentItem, parent);
    }
    if (IsLiveItem(parentItem)) {
        EnsureVisible(parentItem);
        PostScrollLeft();
    }
}

void CProjectTree::AddReferenceMark(CTreeEntry* entry)
{
    if (!IsValidPointer(entry))
        return;
    SetCurrentTreeEntry(entry);
    if (!m_ReferenceMarked.contains(entry))
        m_ReferenceMarked.append(entry);
    if (QTreeWidgetItem* item = FindTreeItem(entry))
        item->setText(0, "-> " + BuildItemText(entry));
}

void CProjectTree::ClearReferenceMarks()
{
    // The loop runs over a copy, with the member list already empty. Deleted entries are not in
    // it, since OnEntryDeleted takes them out.
    const QList<CTreeEntry*> marked = m_ReferenceMarked;
    m_ReferenceMarked.clear();
    for (CTreeEntry* entry : marked) {
        if (QTreeWidgetItem* item = FindTreeItem(entry))
            item->setText(0, BuildItemText(entry));
    }
}

void CProjectTree::MarkSelection(CTreeEntry* entry, int add)
{
    if (m_Busy)
        return;
    SetWhile busy(m_Busy);
    if (add) {
        // Without Ctrl the new mark replaces the old ones, with Ctrl they add up: A, then B with
        // Ctrl, leaves both marked; a plain C after that leaves only C.
        if (!CtrlHeld())
            ClearReferenceMarks();
        AddReferenceMark(entry);
    }
    m_RefreshPending = 0;
}

void CProjectTree::ReplaceBeforeEditCopy(CTreeEntry* entry)
{
    // The copy holds the entry's state before editing, which EndEntryEdit passes to the observers.
    // With an invalid entry the old copy is still dropped and none replaces it.
    DeleteCopy(m_BeforeEditCopy);
    if (IsValidPointer(entry))
        m_BeforeEditCopy = entry->CloneForCopy();
}

void CProjectTree::SelectEntry(CTreeEntry* entry)
{
    if (m_Busy || !IsValidPointer(entry))
        return;
    // Keeps OnSelect and OnSelected from starting another selection or marking from within.
    SetWhile busy(m_Busy);
    ReplaceBeforeEditCopy(entry);
    entry->OnSelect();
    if (ISelected* selected = GetSelectedInterface(entry))
        selected->OnSelected(entry);
    SetCurrentTreeEntry(entry);
}

bool CProjectTree::SelectOnly(CTreeEntry* entry)
{
    if (!IsValidPointer(entry))
        return false;
    // The item may not exist yet, as its level may not be loaded; false means that none could be
    // found even after this.
    RevealEntry(entry);
    QTreeWidgetItem* item = FindTreeItem(entry);
    if (!item)
        return false;
    clearSelection();
    // Raises currentItemChanged, so OnSelectionChanged runs inside this call unless it is
    // suppressed.
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
    return true;
}

void CProjectTree::ShowFormForEntry(CTreeEntry* entry)
{
    if (!SplitterShowsTwoColumns() || !IsValidPointer(entry))
        return;
    const CRuntimeClass* formClass = entry->GetFormClass();
    m_Splitter->ReplaceSplitterView(0, 1, [formClass](QWidget* parent) -> QWidget* {
        if (CTreeFormView* form = CreateFormView(formClass, parent))
            return form;
        // An entry without a form of its own shows an empty one.
        return new CTreeFormView(0, parent);
    });
    // Fetched again, because the replacement has put a new widget into the pane.
    CTreeFormView* form = GetFormView();
    if (!form)
        return;
    // The entry and both links back to the tree are set before the initial update, which loads the
    // entry's values into the fields.
    form->SetEntry(entry);
    form->SetTreeView(this);
    form->SetNotifyWindow(this);
    form->OnInitialUpdate();
    // Qt sends no resize event when the size stays the same, so one is sent by hand to make the
    // form lay out its controls.
    QResizeEvent resize(form->size(), form->size());
    QApplication::sendEvent(form, &resize);
    if (!entry->IsFreeToLeave())
        form->SetEditable(false);
    form->update();
    // Filling the fields can count as a change; without this reset EndEntryEdit would report an
    // edit the user never made.
    form->SetEntryChanged(0);
    ReplaceBeforeEditCopy(entry);
}

void CProjectTree::RefreshSelectedItem(CTreeEntry* entry)
{
    if (QTreeWidgetItem* item = FindTreeItem(entry))
        UpdateItem(item, entry, "->");
}

void CProjectTree::SendFrameCommand(const char* name)
{
    if (QObject* receiver = CommandReceiver())
        SendMessage(receiver, WM_COMMAND, RegisterWindowMessage(name), 0);
}

void CProjectTree::PostFrameCommand(const char* name)
{
    if (QObject* receiver = CommandReceiver())
        PostCommand(receiver, RegisterWindowMessage(name));
}

void CProjectTree::OnSelectionChanged()
{
    try {
        // The first selection after OnInitialUpdate has no entry to leave, so it is only marked
        // and recorded. This is tested before the suppression counter.
        if (!m_Initialised) {
            MarkSelection(GetSelectedEntry(), 1);
            m_SelectionHandled = 1;
            m_CurrentItem = currentItem();
            m_Initialised = 1;
            return;
        }
        if (m_SelectionSuppression > 0)
            return;
        WaitCursor wait;
        m_SelectionHandled = 0;
        // If the form refuses, the current item is set back. Suppression keeps that step from
        // coming back here as a new selection.
        if (!CanLeaveEntry()) {
            CounterRaise suppress(m_SelectionSuppression);
            if (IsLiveItem(m_CurrentItem))
                setCurrentItem(m_CurrentItem);
            return;
        }
        // Has to run while the pane still shows the old entry's form, and before SetIsNew(0),
        // because it reads the new flag to decide whether to notify.
        EndEntryEdit(0);
        // m_CurrentItem still names the item being left; it moves on only after the new form is
        // shown.
        CTreeEntry* left = GetEntryOfItem(m_CurrentItem);
        if (left)
            left->SetIsNew(0);
        if (CTreeFormView* form = GetFormView())
            form->OnLeaveEntry();
        if (currentItem() != m_CurrentItem && left)
            NotifyTreeSelectionChanged(left, nullptr);
        CTreeEntry* selected = GetSelectedEntry();
        SetCurrentTreeEntry(selected);
        if (!selected)
            return;
        MarkSelection(selected, 1);
        m_SelectionHandled = 1;
        SelectEntry(selected);
        ShowFormForEntry(selected);
        RefreshSelectedItem(selected);
        m_CurrentItem = currentItem();
        // Sent last, so that the receiver finds the marks, the form and m_CurrentItem already
        // switched.
        SendFrameCommand("TORANMARKEDTREEENTRYCHANGED");
    } catch (const std::exception&) {
        // The tree stays as it is.
    }
}

// Writes the form's values into its entry. Answers 1 when that worked or there was nothing to
// store, and 0 when a CException broke it off; if the exchange threw, the before-edit copy and the
// form's changed flag are still there.
int CProjectTree::EndEntryEdit(int onDestroy)
{
    CTreeFormView* form = GetFormView();
    if (!form || !IsValidPointer(form->GetEntry()))
        return 1;
    CTreeEntry* entry = form->GetEntry();
    try {
        entry->BeginChange();
        form->ExchangeData(true);
        // Read after the exchange, which can itself set the flag.
        const bool modified = form->GetEntryChanged() != 0;
        CTreeDocument* document = GetTreeDocument();
        if (modified && document)
            document->SetModifiedFlag(TRUE);
        // A new entry is reported even without a change. With onDestroy set, the values are stored
        // but observers hear nothing.
        if (!onDestroy && (entry->GetIsNew() || modified)) {
            entry->NotifyObservers(m_BeforeEditCopy);
            form->SetEntryChanged(0);
            entry->SetModified();
        }
        // Only now, since the observers were just given the copy.
        DeleteCopy(m_BeforeEditCopy);
        if (document) {
            CTreeModify modify(entry);
            // The form is named as both sender and origin, so receivers can tell where the change
            // came from.
            modify.SetOriginView(form);
            document->UpdateAllViews(form, HINT_MODIFY, &modify);
        }
    } catch (const CException&) {
        return 0;
    }
    return 1;
}

void CProjectTree::ActivateFormPane()
{
    if (CTreeFormView* form = GetFormView())
        form->setFocus(Qt::OtherFocusReason);
}

BOOL CProjectTree::OnCmdMsg(UINT id)
{
    // RegisterWindowMessage gives the same number for the same text, so sender and receiver need
    // to agree only on the name.
    if (id == RegisterWindowMessage("DEVOREVOREDUREDAZER")) {
        OnHintStorePending();
        return TRUE;
    }
    if (id == RegisterWindowMessage("DUDEROVIDERAR")) {
        // Values go from the form into the entry and from there into the item's text. While a
        // selection or marking is in progress this is skipped, yet the command counts as handled.
        if (!m_Busy) {
            CTreeEntry* entry = GetSelectedEntry();
            if (CTreeFormView* form = GetFormView())
                form->ExchangeData(true);
            if (QTreeWidgetItem* item = FindTreeItem(entry))
                UpdateItem(item, entry);
        }
        return TRUE;
    }
    if (id == RegisterWindowMessage("TORANExpandItem")) {
        if (CTreeEntry* entry = GetSelectedEntry()) {
            CExpandTreeEntry visitor;
            visitor.SetView(this);
            entry->Accept(&visitor);
        }
        return TRUE;
    }
    if (id == RegisterWindowMessage("TORANColapseItem")) {
        if (QTreeWidgetItem* item = currentItem())
            item->setExpanded(false);
        return TRUE;
    }
    if (id == RegisterWindowMessage("TORANScrollLeft")) {
        ScrollLeft();
        return TRUE;
    }
    // From here on commands belong to the selected entry; without one, not even the form is asked.
    CTreeEntry* entry = GetSelectedEntry();
    if (!entry)
        return FALSE;
    // An entry that finds no document of its own gets the tree's before it handles the command.
    if (id != 2000 && id != RegisterWindowMessage("TORANMARKEDTREEENTRYCHANGED") && !m_RefreshPending &&
        !m_Busy && GetFormView() && !FindTreeDocument(entry))
        entry->AttachDocument(GetTreeDocument());
    // The entry comes before the form, so a command it accepts never reaches the form.
    if (entry->OnTreeCommand(id))
        return TRUE;
    if (CTreeFormView* form = GetFormView(); form && form->OnCommand(id, 0))
        return TRUE;
    return FALSE;
}

bool CProjectTree::event(QEvent* event)
{
    if (auto* message = dynamic_cast<CMessageEvent*>(event); message && message->Message() == WM_COMMAND) {
        // The event counts as consumed whatever OnCmdMsg answers.
        OnCmdMsg(message->Command());
        return true;
    }
    // Tab moves to the form pane instead of to the next widget in the focus chain.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return CTreeViewEx::event(event);
}

void CProjectTree::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) || CtrlHeld();
    if (event->key() == Qt::Key_Tab) {
        if (m_Splitter && SplitterShowsTwoColumns())
            ActivateFormPane();
        m_SignalTab.Emit(nullptr);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return is posted, so its signal goes out before the frame acts; Space and Delete below
        // are sent, so there the frame acts first. None of these keys reaches the base class.
        PostFrameCommand("TORANReturnPressed");
        (ctrl ? m_SignalCtrlReturn : m_SignalReturn).Emit(nullptr);
        return;
    }
    if (event->key() == Qt::Key_Space) {
        SendFrameCommand(ctrl ? "TORANCtrlSpacePressed" : "TORANSpacePressed");
        (ctrl ? m_SignalCtrlSpace : m_SignalSpace).Emit(nullptr);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        SendFrameCommand("TORANDeletePressed");
        m_SignalPoint.Emit(nullptr);
        return;
    }
    CTreeViewEx::keyPressEvent(event);
}

void CProjectTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        OnRightButtonDown(event->position().toPoint());
        return;
    }
    // Showing a form or moving the focus could bring a press back in here.
    if (m_MouseDownGuard)
        return;
    SetWhile guard(m_MouseDownGuard);
    CTreeEntry* selected = GetSelectedEntry();
    CTreeFormView* form = GetFormView();
    // Brings the form back in line with the selection before the base class moves that selection
    // to the clicked item.
    if (selected && form && form->GetEntry() != selected)
        ShowFormForEntry(selected);
    setFocus(Qt::MouseFocusReason);
    CTreeViewEx::mousePressEvent(event);
}

void CProjectTree::mouseReleaseEvent(QMouseEvent* event)
{
    CTreeViewEx::mouseReleaseEvent(event);
}

void CProjectTree::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    m_SignalDoubleClick.Emit(nullptr);
    CTreeEntry* entry = GetSelectedEntry();
    QTreeWidgetItem* item = currentItem();
    if (!entry || !item)
        return;
    entry->ToggleMarked();
    // Only a double click that sets the mark opens or closes the item: on an unmarked, closed item
    // the first one opens it and the second merely clears the mark.
    if (!entry->GetMarked())
        return;
    CTreeDocument* document = GetTreeDocument();
    if (document && document->IsModifyNotifySuppressed())
        return;
    WaitCursor wait;
    // The children are loaded before the item opens, so the signal raised by setExpanded must not
    // start a load of its own.
    m_InOwnExpansion = true;
    if (!item->isExpanded()) {
        LoadChildren(item, entry);
        if (IsLiveItem(item))
            item->setExpanded(true);
    } else {
        UnloadChildren(item, entry);
    }
    m_InOwnExpansion = false;
    if (IsLiveItem(item)) {
        EnsureVisible(item);
        PostScrollLeft();
    }
}

void CProjectTree::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // One step per event, however large the turn: 120 and 480 both move the bar by 1.
    if (delta > 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    else if (delta < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    event->accept();
}

void CProjectTree::focusInEvent(QFocusEvent* event)
{
    // A tree without a form pane does not become the current one, and the base class does not see
    // the event.
    if (!SplitterShowsTwoColumns())
        return;
    g_currentProjectTree = this;
    CTreeViewEx::focusInEvent(event);
}

void CProjectTree::resizeEvent(QResizeEvent* event)
{
    CTreeViewEx::resizeEvent(event);
    int width = m_Splitter && !m_Splitter->sizes().isEmpty() ? m_Splitter->sizes().first() : 0;
    // A splitter without sizes, or with a first pane under 50, gives no usable width, so the
    // widget's own is stored: a pane of 0 with the widget at 240 stores 240.
    if (width < kMinTreeWidth)
        width = event->size().width();
    SetProcessProjectTreeWidth(width);
}

void CProjectTree::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_TimerId) {
        OnTimerTick();
        return;
    }
    // The base class runs timers of its own, which would go unanswered without this call.
    CTreeViewEx::timerEvent(event);
}

void CProjectTree::OnTimerTick()
{
    // 1 moves the view up by one step per tick, -1 moves it down, and 0 leaves it.
    if (m_AutoScroll == 1)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    else if (m_AutoScroll == -1)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    const unsigned long long now = GetTickCount64();
    if (now < m_NextItemRefresh)
        return;
    RefreshAllItems();
    // The time is read again, so the pause counts from the end of the refresh however long that
    // took.
    m_NextItemRefresh = GetTickCount64() + kItemRefreshPeriodMs;
}

void CProjectTree::RefreshAllItems()
{
    CUpdateVisitior visitor;
    for (int index = 0; index < topLevelItemCount(); ++index)
        TraverseItems(topLevelItem(index), visitor, this);
}

void CProjectTree::OnEntryDeleted(CTreeEntry* entry)
{
    if (!entry)
        return;
    // The entry is being deleted, so it serves only as an address here and its members are not
    // used.
    m_ReferenceMarked.removeAll(entry);
    QTreeWidgetItem* item = FindTreeItem(entry);
    if (!item)
        return;
    // Deleting the current item makes Qt choose another one, which must not run the selection
    // steps now. m_CurrentItem may still point to the deleted item, so it is tested with
    // IsLiveItem before its data is read.
    CounterRaise suppress(m_SelectionSuppression);
    DeleteAllChildren(item);
    delete item;
}
