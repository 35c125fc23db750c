#pragma once
// The form of a resubmission: title, date and time above two pages, "Bemerkung" with the remark and
// "Erledigt" with the done flag and the day and time it was done. The form keeps its own copy of the
// seven values and writes back only those that differ from the entry's. A window smaller than the
// layout scrolls.

#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "tree/CTreeFormView.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/LayoutFormScrolling.h"

class CCheckBox;
class CDateEdit;
class CMemoEdit;
class CNotifyChangeEdit;
class CWiedervorlage;
class QTabWidget;

class CWiedervorlage_Dialog : public CTreeFormView
{
public:
    static constexpr UINT TemplateId = 12559;
    enum : int
    {
        IDC_BEZEICHNUNG = 1000,
        IDC_DATUM = 1003,
        IDC_ZEIT = 1005,
        IDC_PAGECTRL = 1006,
        IDC_BEMERKUNG = 1007,
        IDC_ERLEDIGT = 1008,
        IDC_DATUM_ERLEDIGT_LABEL = 1009,
        IDC_DATUM_ERLEDIGT = 1010,
        IDC_ZEIT_ERLEDIGT_LABEL = 1011,
        IDC_ZEIT_ERLEDIGT = 1012
    };

    explicit CWiedervorlage_Dialog(QWidget* parent = nullptr);
    ~CWiedervorlage_Dialog() override;

    void SetEntry(CTreeEntry* entry) override;
    void LoadFromEntry() override;
    void StoreToEntry() override { ApplyToEntry(); }
    void SetEditable(bool editable) override;
    void OnInitialUpdate() override;
    void OnSize(UINT type, int cx, int cy) override;
    void DoDataExchange(CDataExchange* dx) override;

    // Writes each form value that differs from the entry's into the entry.
    virtual void ApplyToEntry();
    // Takes the check box into the entry (once initialised) and enables the done date and time when the
    // entry is done.
    virtual void UpdateDoneControls();
    // The page change of the tab control; the shown page is shared by all resubmission forms.
    void OnPageChanged(int page);
    void OnDoneClicked();

    CWiedervorlage* GetWiedervorlage() const { return m_Wiedervorlage; }
    QTabWidget* GetPageControl() const { return m_Pages; }
    CCheckBox* GetDoneCheckBox() const { return m_Done; }
    COleDateTime GetFormDoneDate() const { return m_Datum_erledigt; }
    QScrollBar* GetHorizontalScrollBar() const { return m_Scrolling.Horizontal(); }
    QScrollBar* GetVerticalScrollBar() const { return m_Scrolling.Vertical(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void ShowPage(int page);

    CWiedervorlage* m_Wiedervorlage = nullptr;
    CString m_Bezeichnung;
    COleDateTime m_Datum;
    CString m_Zeit;
    CString m_Bemerkung;
    int m_erledigt = 0;
    COleDateTime m_Datum_erledigt;
    CString m_Zeit_erledigt;

    CNotifyChangeEdit* m_BezeichnungEdit = nullptr;
    CDateEdit* m_DatumEdit = nullptr;
    CNotifyChangeEdit* m_ZeitEdit = nullptr;
    QTabWidget* m_Pages = nullptr;
    CMemoEdit* m_BemerkungEdit = nullptr;
    CCheckBox* m_Done = nullptr;
    CDateEdit* m_DatumErledigtEdit = nullptr;
    CNotifyChangeEdit* m_ZeitErledigtEdit = nullptr;

    CVerticalLayout m_Layout;
    LayoutFormScrolling m_Scrolling{this, m_Layout};
    bool m_Initialised = false;
    bool m_InInitialUpdate = false;
    int m_ShownPage = -1;
};

// The form class resubmissions name; the form is made through the form factory.
CRuntimeClass* WiedervorlageFormClass();
