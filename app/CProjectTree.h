#pragma once
// The project tree view: the left pane of a project window. It shows the document's entry tree and
// loads it lazily (an item's children are inserted when it is expanded; until then a placeholder child
// with item data 0 gives it its expand button), keeps the form of the right pane in step with the
// selection (the edit of the entry left is taken over, a form is built for the entry selected), reacts
// to the document's tree-change hints, turns some keys into registered commands for the main window and
// offers other commands to the selected entry first.

#include "app/CTreeViewEx.h"
#include "ui/CSignal.h"

#include <QList>

#include <functional>

class CMySplitterWnd;
class QDrag;
class CTreeEntry;
class CTreeFormView;

// Raises a counter for its lifetime.
class CounterRaise
{
public:
    explicit CounterRaise(int& counter) : m_counter(counter) { ++m_counter; }
    ~CounterRaise() { --m_counter; }
    CounterRaise(const CounterRaise&) = delete;
    CounterRaise& operator=(const CounterRaise&) = delete;

private:
    int& m_counter;
};

class CProjectTree : public CTreeViewEx
{
public:
    explicit CProjectTree(QWidget* parent = nullptr);
    ~CProjectTree() override;

    // The framework's initial update: the document's root is inserted and the view made ready.
    virtual void OnInitialUpdate();
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    BOOL OnCmdMsg(UINT id) override;

    virtual int GetAutoScroll() const { return m_AutoScroll; }
    virtual void SetAutoScroll(int direction) { m_AutoScroll = direction; }
    virtual int GetExpansionHandlingOn() const { return m_ExpansionHandlingOn; }
    virtual void SetExpansionHandlingOn(int on) { m_ExpansionHandlingOn = on; }
    virtual int GetExpandingNotificationSeen() const { return m_ExpandingNotificationSeen; }
    virtual void SetExpandingNotificationSeen(int seen) { m_ExpandingNotificationSeen = seen; }
    virtual int GetScrollLeftAfterLoading() const { return m_ScrollLeftAfterLoading; }
    virtual void SetScrollLeftAfterLoading(int on) { m_ScrollLeftAfterLoading = on; }
    virtual CMySplitterWnd* GetSplitter() const { return m_Splitter; }
    virtual void SetSplitter(CMySplitterWnd* splitter) { m_Splitter = splitter; }
    // The entry of the caret item, or null.
    virtual CTreeEntry* GetSelectedEntry() const;
    // The item's entry when its pointer is valid, else null.
    virtual CTreeEntry* GetEntryOfItem(QTreeWidgetItem* item) const;
    virtual int GetSelectionHandled() const { return m_SelectionHandled; }
    virtual void SetSelectionHandled(int handled) { m_SelectionHandled = handled; }
    virtual int GetBusy() const { return m_Busy; }
    virtual void SetBusy(int busy) { m_Busy = busy; }
    virtual int GetRefreshPending() const { return m_RefreshPending; }
    virtual void SetRefreshPending(int pending) { m_RefreshPending = pending; }
    virtual int GetSelectionSuppression() const { return m_SelectionSuppression; }
    virtual void SetSelectionSuppression(int count) { m_SelectionSuppression = count; }
    // Whether the form's entry may be left; every entry type of the program allows it.
    virtual bool CanLeaveEntry();

    // The entry's item, searched forward from the first top-level item; null for none.
    QTreeWidgetItem* FindTreeItem(CTreeEntry* entry) const;
    // The form in pane (0, 1) while the splitter shows two columns, else null.
    CTreeFormView* GetFormView() const;
    bool SplitterShowsTwoColumns() const;
    // Takes the form's values into its entry and records the change; 0 when an exception ended it.
    int EndEntryEdit(int onDestroy);
    // Makes sure the entry has an item, loading the levels above it.
    void RevealEntry(CTreeEntry* entry);
    void LoadChildren(QTreeWidgetItem* item, CTreeEntry* entry);
    void UnloadChildren(QTreeWidgetItem* item, CTreeEntry* entry);
    // The item's child items made again from the entry's lists. The entry may find new children while
    // it fills the item (a directory scans its files); their announcements add no item of their own,
    // as the fill lists them.
    void FillChildItems(QTreeWidgetItem* item, CTreeEntry* entry);
    // The entry looks at its disk again before its item is filled or refilled (a folder rescans its
    // directory), without making an unchanged project modified.
    void UpdateEntryFromDisk(CTreeEntry* entry);
    // Whether the item, or an item above it, is being filled from its entry's lists: every item below
    // it is then made by the fill.
    bool IsFillingChildItems(QTreeWidgetItem* item) const;
    // With add set: the earlier marks go unless Ctrl is held, and the entry is marked.
    void MarkSelection(CTreeEntry* entry, int add);
    void AddReferenceMark(CTreeEntry* entry);
    void ClearReferenceMarks();
    bool IsReferenceMarked(CTreeEntry* entry) const { return m_ReferenceMarked.contains(entry); }
    const QList<CTreeEntry*>& GetReferenceMarked() const { return m_ReferenceMarked; }
    void SelectEntry(CTreeEntry* entry);
    // Reveals the entry and makes its item the current and only selected item; false without one.
    bool SelectOnly(CTreeEntry* entry);
    void ShowFormForEntry(CTreeEntry* entry);
    void RefreshSelectedItem(CTreeEntry* entry);
    // The entry's caption; "--------" for a pointer that is not valid.
    CString BuildItemText(CTreeEntry* entry) const;
    // The item's text with "-> " in front while its entry is reference-marked, and its pictures.
    void UpdateItem(QTreeWidgetItem* item, CTreeEntry* entry, const CString& markPrefix = "-> ");
    // A new item for the entry under the parent (top level for null), behind the item after (last for
    // null), with its text and pictures.
    QTreeWidgetItem* InsertEntryItem(CTreeEntry* entry, QTreeWidgetItem* parent, QTreeWidgetItem* after,
                                     const CString& text);
    // The entry's child items added to the item, as a fill (FillChildItems) adds them.
    void InsertChildItems(QTreeWidgetItem* item, CTreeEntry* entry);
    // One walk of the item refresh over all items.
    void RefreshAllItems();
    // The timer step: drag auto-scroll, then the item refresh walk when it is due.
    void OnTimerTick();
    CTreeEntry* GetBeforeEditCopy() const { return m_BeforeEditCopy; }

    // Drag and drop and the context menu (CProjectTree_DragDrop.cpp).
    DROPEFFECT OnDragOver(const QMimeData* data, DWORD keyState, const QPoint& point) override;
    BOOL OnDrop(const QMimeData* data, DROPEFFECT effect, const QPoint& point) override;
    void OnDragLeave();
    // Rearranges, moves or pastes the dropped data at the target entry; 1 when done.
    BOOL DropOnEntry(CTreeEntry* target, const QMimeData* data, DROPEFFECT effect);
    // Starts a drag of the item's entry when the project and the entry allow it.
    void BeginEntryDrag(QTreeWidgetItem* item);
    // The right button: the context menu of the entry under the point.
    void OnRightButtonDown(const QPoint& point);
    QTreeWidgetItem* GetDropTargetItem() const { return m_DropTargetItem; }
    // How a started drag runs: QDrag::exec unless replaced; null restores it. Answers the one before.
    using DragRunner = std::function<Qt::DropAction(QDrag* drag)>;
    static DragRunner SetDragRunner(DragRunner runner);

    // Offered to listeners; none is required.
    CSignal m_SignalCtrlReturn;
    CSignal m_SignalCtrlSpace;
    CSignal m_SignalPoint;
    CSignal m_SignalDoubleClick;
    CSignal m_SignalReturn;
    // With a CTreeEntryParameter holding the entry whose children are loaded next.
    CSignal m_SignalChildrenAboutToLoad;
    CSignal m_SignalSpace;
    CSignal m_SignalTab;

    // Where the view sends and posts its registered commands: the main window, unless a receiver was
    // set (null: the main window again).
    static void SetCommandReceiver(QObject* receiver);
    static QObject* CommandReceiver();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    void OnItemExpandingNotify(QTreeWidgetItem* item, UINT action);
    void OnSelectionChanged();
    void OnEntryDeleted(CTreeEntry* entry);
    void ReplaceBeforeEditCopy(CTreeEntry* entry);
    void SendFrameCommand(const char* name);
    void PostFrameCommand(const char* name);
    void ScrollLeft();
    void PostScrollLeft();
    void ActivateFormPane();
    void ApplyImageList();

    void OnHintModify(CObject* hintObject);
    void OnHintAddBehind(CObject* hintObject);
    void OnHintAddChild(CObject* hintObject);
    void OnHintDelete(CObject* hintObject);
    void OnHintMark(CObject* hintObject);
    void OnHintRootReplaced();
    void OnHintStorePending();
    void OnHintReloadChildren();

    QList<CTreeEntry*> m_ReferenceMarked;
    int m_AutoScroll = 0;
    int m_ExpansionHandlingOn = 0;
    int m_ExpandingNotificationSeen = 0;
    int m_ScrollLeftAfterLoading = 0;
    CMySplitterWnd* m_Splitter = nullptr;
    int m_SelectionHandled = 0;
    int m_Busy = 0;
    int m_RefreshPending = 0;
    int m_SelectionSuppression = 0;
    int m_Initialised = 0;
    QTreeWidgetItem* m_CurrentItem = nullptr;
    int m_MouseDownGuard = 0;
    CTreeEntry* m_BeforeEditCopy = nullptr;
    unsigned long long m_NextItemRefresh = 0;
    int m_TimerId = 0;
    bool m_InOwnExpansion = false;
    QList<QTreeWidgetItem*> m_FillingItems;
    QTreeWidgetItem* m_DropTargetItem = nullptr;
    void SetDropTargetItem(QTreeWidgetItem* item);
};

// The project tree view that received the last drop; null before the first.
CProjectTree* GetLastDropView();

// The project tree that last got the focus while its splitter showed two columns.
CProjectTree* GetCurrentProjectTree();
