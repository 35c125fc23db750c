#pragma once
// The form of a binder item: its name above two pages, "Kommentar" with the comment and "Eigenschaften"
// with the path of the referenced file. The page shown last is shared by all item forms; the form
// writes back only the texts that differ from the item's.

#include "folders/CEntryForm.h"
#include "platform/CString.h"

class CMappeneintrag;
class CMemoEdit;
class CNotifyChangeEdit;
class QTabWidget;

class CMappeneintrag_Dialog : public CEntryForm
{
public:
    static constexpr UINT TemplateId = 12577;
    enum : int
    {
        IDC_BEZEICHNUNG = 1000,
        IDC_BEZEICHNUNG_LABEL = 1001,
        IDC_PAGECTRL = 1002,
        IDC_KOMMENTAR = 1003,
        IDC_DATEINAME = 1004,
        IDC_DATEINAME_LABEL = 1005
    };

    explicit CMappeneintrag_Dialog(QWidget* parent = nullptr);
    ~CMappeneintrag_Dialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void SetEditable(bool editable) override;
    void DoDataExchange(CDataExchange* dx) override;

    // Writes each text that differs from the item's into the item and marks the form changed.
    void ApplyToEntry() override;
    // The page change: the form's values go into the item first when the page really changes; a failing
    // save selects the page shown before again.
    void OnTabChanged(int page);

    virtual CString GetBezeichnung() const { return m_Bezeichnung; }
    virtual void SetBezeichnung(const CString& text) { m_Bezeichnung = text; }
    virtual CString GetKommentar() const { return m_Kommentar; }
    virtual void SetKommentar(const CString& text) { m_Kommentar = text; }
    virtual CString GetDateiname() const { return m_Dateiname; }
    virtual void SetDateiname(const CString& text) { m_Dateiname = text; }
    virtual CMappeneintrag* GetMappeneintrag() const { return m_Item; }
    virtual void SetMappeneintrag(CMappeneintrag* item) { m_Item = item; }
    QTabWidget* GetPageControl() const { return m_Pages; }

protected:
    void BuildForm() override;

private:
    void ShowPage(int page);

    CString m_Bezeichnung;
    CString m_Kommentar;
    CString m_Dateiname;
    CMappeneintrag* m_Item = nullptr;
    CNotifyChangeEdit* m_BezeichnungEdit = nullptr;
    CMemoEdit* m_KommentarEdit = nullptr;
    CNotifyChangeEdit* m_DateinameEdit = nullptr;
    QTabWidget* m_Pages = nullptr;
};

// The form class binder items name; the form is made through the form factory.
CRuntimeClass* MappeneintragFormClass();
