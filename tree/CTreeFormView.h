#pragma once
// The base of the form that edits one tree entry (every entry class X has its form X_Dialog). It fixes
// the protocol between a form, its entry and the project tree: binding to an entry, loading the
// entry's values into the controls and storing the user's edits back, reacting to the tree-change
// hints, telling the project tree of changes, and recalculating itself shortly after it opened.
// Derived forms supply the controls, the layout and the bodies of load, store and recalculate.

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "tree/CView.h"
#include "tree/CvgJob.h"
#include "ui/CCmdTarget.h"
#include "ui/CInterfaceMap.h"
#include "ui/CSlot.h"
#include "ui/ISignalHandler.h"

#include <QMap>
#include <QWidget>

#include <functional>

class CDataExchange;
class CToTop;
class CTreeDocument;
class CTreeEntry;

class CTreeFormView : public QWidget, public CView, public CCmdTarget
{
public:
    class I_SignalHandler : public ISignalHandler
    {
    public:
        explicit I_SignalHandler(CTreeFormView* view) : m_View(view) {}
        void SetView(CTreeFormView* view) { m_View = view; }
        void OnSignal(CSlot* slot, CSignalParameter* parameter) override;

    private:
        CTreeFormView* m_View = nullptr;
    };

    CTreeFormView(UINT templateId, QWidget* parent = nullptr);
    ~CTreeFormView() override;

    virtual void OnSlotSignal(CSignalParameter* /*parameter*/) {}
    virtual CInterface* GetInterface(int id);
    // The caller owns the new handler.
    virtual CInterface* CreateInterface(int id);
    virtual int RemoveInterface(const CString& name, bool deleteIt);
    virtual int RemoveInterfaceObject(CInterface* object);
    virtual void GetInterfaceNames(CStringArray& names);
    virtual void ForEachInterface(const std::function<void(const CString&, CInterface*)>& function);

    virtual int GetEntryChanged() { return m_EntryChanged; }
    virtual void SetEntryChanged(int changed) { m_EntryChanged = changed; }
    virtual int GetInitialising() { return m_Initialising; }
    virtual void SetInitialising(int initialising) { m_Initialising = initialising; }
    virtual QWidget* GetNotifyWindow() { return m_NotifyWindow; }
    virtual void SetNotifyWindow(QWidget* window) { m_NotifyWindow = window; }
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* entry) { m_Entry = entry; }
    virtual int GetExchanging() { return m_Exchanging; }
    virtual void SetExchanging(int exchanging) { m_Exchanging = exchanging; }
    // The project tree view that shows the form's entry.
    virtual CView* GetTreeView() { return m_TreeView; }
    virtual void SetTreeView(CView* view) { m_TreeView = view; }
    // Asked by the project tree before it leaves an entry that is not free to leave
    // (CTreeEntry::IsFreeToLeave): false keeps the selection on it.
    virtual bool CanLeave() { return true; }
    // Runs when the project tree has taken the form over and moves to another entry.
    virtual void OnLeaveEntry() {}

    virtual void RecalculateForm() {}
    // Hooks without a caller that relies on them.
    virtual int QueryFormHook() { return 1; }
    virtual void FormHook() {}
    virtual void SetEditable(bool /*editable*/) {}
    // The report, form-layout and text-exchange forms answer their entry.
    virtual CTreeEntry* GetOwnEntry() { return nullptr; }
    virtual void StoreToEntry() {}
    virtual void LoadFromEntry() {}
    // Computes the layout again with the current client size.
    virtual void RecalcLayout();
    virtual void AfterLayoutHook() {}
    // Saving: controls into members, then StoreToEntry; loading: members into the controls. True
    // without doing anything while an exchange runs; false without a valid entry.
    virtual BOOL ExchangeData(bool save);
    // Loads the members not bound to controls from the entry, then saves the controls.
    virtual void SaveToEntry();

    int SendRequest(CToTop* request);
    CTreeDocument* GetEntryDocument();

    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // A command to the form (also as posted by its edits); answers whether it was handled.
    virtual BOOL OnCommand(UINT id, LPARAM lParam);
    // The framework's command routing (from the project child frame).
    BOOL OnCmdMsg(UINT id) override;
    // The framework's initial update: the controls are loaded from the members.
    virtual void OnInitialUpdate();
    // The size message; derived forms place their layout here.
    virtual void OnSize(UINT /*type*/, int /*cx*/, int /*cy*/) {}

    // The framework's data exchange between the controls and the members.
    virtual void DoDataExchange(CDataExchange* /*dx*/) {}
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Cancels a queued recalculation and queues one for this form.
    void StartRecalculateJob();

    UINT GetTemplateId() const { return m_TemplateId; }
    CSlot* GetSlot() { return &m_Slot; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    I_SignalHandler m_SignalHandler;
    int m_EntryChanged = 0;
    int m_Initialising = 0;
    QWidget* m_NotifyWindow = nullptr;
    CTreeEntry* m_Entry = nullptr;
    int m_Exchanging = 0;
    CView* m_TreeView = nullptr;
    CSlot m_Slot;
    CInterfaceMap m_Interfaces;
    UINT m_TemplateId = 0;
    // Set while the framework's data exchange runs.
    int m_InFrameworkExchange = 0;
};

// Recalculates a form about 100 ms after it opened; one is queued at a time in the whole program.
class CJobRecalculateTreeFormView : public CvgStartableJob
{
public:
    explicit CJobRecalculateTreeFormView(CTreeFormView* view = nullptr) : m_View(view) {}

    virtual CTreeFormView* GetView() { return m_View; }
    virtual void SetView(CTreeFormView* view) { m_View = view; }
    void Run() override;
    CString GetJobName() const override { return JobName(); }
    ULONGLONG GetDelay() const override { return 100; }

    static CString JobName() { return "RecalculateTreeFormView"; }

private:
    CTreeFormView* m_View = nullptr;
};
