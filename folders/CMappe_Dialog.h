#pragma once
// The form of a binder: its name and its comment. The form keeps its own copy of both texts and writes
// back only the ones that differ from the binder's.

#include "folders/CEntryForm.h"
#include "platform/CString.h"

class CMappe;
class CMemoEdit;
class CNotifyChangeEdit;

class CMappe_Dialog : public CEntryForm
{
public:
    static constexpr UINT TemplateId = 12568;
    enum : int
    {
        IDC_BEZEICHNUNG = 1000,
        IDC_BEZEICHNUNG_LABEL = 1001,
        IDC_KOMMENTAR = 1002,
        IDC_KOMMENTAR_LABEL = 1003
    };

    explicit CMappe_Dialog(QWidget* parent = nullptr);
    ~CMappe_Dialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void SetEditable(bool editable) override;
    void DoDataExchange(CDataExchange* dx) override;

    // Writes each text that differs from the binder's into the binder and marks the form changed.
    void ApplyToEntry() override;

    virtual CString GetBezeichnung() const { return m_Bezeichnung; }
    virtual void SetBezeichnung(const CString& text) { m_Bezeichnung = text; }
    virtual CString GetKommentar() const { return m_Kommentar; }
    virtual void SetKommentar(const CString& text) { m_Kommentar = text; }
    virtual CMappe* GetMappe() const { return m_Mappe; }
    virtual void SetMappe(CMappe* binder) { m_Mappe = binder; }

protected:
    void BuildForm() override;

private:
    CString m_Bezeichnung;
    CString m_Kommentar;
    CMappe* m_Mappe = nullptr;
    CNotifyChangeEdit* m_BezeichnungEdit = nullptr;
    CMemoEdit* m_KommentarEdit = nullptr;
};

// The form class binders name; the form is made through the form factory.
CRuntimeClass* MappeFormClass();
