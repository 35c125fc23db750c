#pragma once
// The form of a report preview: the report as plain text in a memo that can be edited but is never
// stored back, and three small buttons: a larger font, a smaller font and a copy of the report as rich
// text and plain text. The print commands go to the report form, which prints the entry's report.

#include "platform/CString.h"
#include "reports/CBericht_Form.h"

#include <QSize>

class CBericht_Vorschau;
class CMemoEdit;
class QPushButton;

class CBericht_Vorschau_Dialog : public CBericht_Form
{
public:
    static constexpr UINT TemplateId = 10542;
    enum : int
    {
        IDC_FONT_LARGER = 5500,
        IDC_COPY_REPORT = 5501,
        IDC_FONT_SMALLER = 5502,
        IDC_PREVIEW = 5503
    };
    // The steps of the two font buttons on the option "Schriftgrose_Berichtvorschau".
    static constexpr int FontStep = 2;

    explicit CBericht_Vorschau_Dialog(QWidget* parent = nullptr);
    ~CBericht_Vorschau_Dialog() override;

    // The entry is the view's preview only when it is one.
    void SetEntry(CTreeEntry* entry) override;
    CTreeEntry* GetOwnEntry() override;
    CBericht_Vorschau* GetPreview() const { return m_Preview; }

    // The buttons together; the memo becomes read-only when the form may not edit.
    void SetEditable(bool editable) override;
    void LoadFromEntry() override;
    // Load, the entry's preparation for display, load again; then the controls from the members.
    void RecalculateForm() override;
    void StoreToEntry() override;
    // Loading only: an empty memo gets the entry's preview lines; a memo holding text keeps it.
    void DoDataExchange(CDataExchange* dx) override;
    // Once: the buttons, the memo with its font, the entry's values; the report form prints the
    // entry's report.
    void OnInitialUpdate() override;
    // The memo fills the width and reaches down to the bottom, at least 200 pixels high.
    void OnSize(UINT type, int cx, int cy) override;

    void OnFontLarger();
    void OnFontSmaller();
    void OnCopyReport();

    CMemoEdit* GetMemo() const { return m_Memo; }
    QPushButton* GetButton(int controlId) const;
    // The area the controls cover after the last size message.
    QSize GetScrollSize() const { return m_ScrollSize; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChangeFontHeight(int delta);
    void ApplyMemoFont();

    QPushButton* m_FontLarger = nullptr;
    QPushButton* m_FontSmaller = nullptr;
    QPushButton* m_CopyReport = nullptr;
    CMemoEdit* m_Memo = nullptr;
    CBericht_Vorschau* m_Preview = nullptr;
    CString m_SecondText;
    bool m_Initialised = false;
    bool m_InLayout = false;
    QSize m_ScrollSize;
};

// The form class the report preview names; the form is made through the form factory.
CRuntimeClass* BerichtVorschauFormClass();
