#pragma once
// The form of the three web-access entries that only have a name (session server, user folder, session
// folder): one label and one field. The three forms differ in their entry class, template, title, help
// page and size flag only.

#include "platform/CString.h"
#include "projects/CWebFormView.h"
#include "tree/CTreeEntry.h"

class CNotifyChangeEdit;

class CWebNameDialog : public CWebFormView
{
public:
    enum : int
    {
        IDC_NAME = 1000,
        IDC_NAME_LABEL = 1001
    };

    CWebNameDialog(const Kind& kind, QWidget* parent);
    ~CWebNameDialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void StoreToEntry() override;
    void SetEditable(bool editable) override;

    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& text) { m_Name = text; }
    // Whether the form is bound to an entry of its class.
    virtual bool HasTypedEntry() const = 0;

protected:
    // Binds the entry when it is of the form's class, else clears the typed pointer.
    virtual void BindEntry(CTreeEntry* entry) = 0;
    virtual CString GetEntryName() = 0;
    virtual void SetEntryName(const CString& name) = 0;

    void AddRows(CGridLayout& grid) override;
    void ExchangeControls(CDataExchange* dx) override;

private:
    CString m_Name;
    CNotifyChangeEdit* m_NameEdit = nullptr;
};

// The name form of one entry class: the typed entry pointer, null for an entry of another class, and
// the size flag of that form class.
template <class Entry> class CWebNameDialogFor : public CWebNameDialog
{
public:
    using CWebNameDialog::CWebNameDialog;

    bool HasTypedEntry() const override { return IsValidPointer(m_Typed) != 0; }
    virtual Entry* GetTypedEntry() const { return m_Typed; }
    virtual void SetTypedEntry(Entry* entry) { m_Typed = entry; }

protected:
    void BindEntry(CTreeEntry* entry) override { m_Typed = dynamic_cast<Entry*>(entry); }
    CString GetEntryName() override { return m_Typed->GetName(); }
    void SetEntryName(const CString& name) override { m_Typed->SetName(name); }
    std::atomic<bool>& SizingFlag() override
    {
        static std::atomic<bool> sizing{false};
        return sizing;
    }

private:
    Entry* m_Typed = nullptr;
};
