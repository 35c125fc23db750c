#pragma once
// The form views of the definition entries (form layouts, text export and import). A view is a table
// of the controls of its dialog template: each row gives the control's id, kind and place, its caption,
// the property of the entry it edits, the control key handed to a field, how EnableControls treats it
// and whether the layout pass stretches it. From the table the family does what every such view does:
// it builds the controls, loads and stores the properties in table order, writes a check box through
// to the entry at once, filters the tree-change hints, paints the underlined heading, lays out the
// stretched fields, enables and write-protects the controls and sets the help topic. A view adds only
// its own rules through the hooks below.

#include "platform/CString.h"
#include "tree/CTreeFormView.h"
#include "ui/FormScrollBars.h"
#include "ui/FormTemplateBuilder.h"

#include <functional>
#include <utility>
#include <vector>

class CTreeEntry;

// The view's copy of one property: the text, the number or the whole number (flags and list indexes
// too), as the property's type says.
struct FormValue
{
    CString text;
    double number = 0.0;
    int whole = 0;
};

enum class FormValueType
{
    None,
    Text,
    Double, // compared after rounding both sides to 2 decimals
    Int,
};

// How the view reads and writes one property of its entry. The functions are called only with an
// entry of the view's class.
struct FormProperty
{
    FormValueType type = FormValueType::None;
    std::function<FormValue(CTreeEntry&)> get = {};
    std::function<void(CTreeEntry&, const FormValue&)> set = {};

    template <class Entry>
    static FormProperty Text(CString (Entry::*getter)(), void (Entry::*setter)(const CString&))
    {
        return {FormValueType::Text,
                [getter](CTreeEntry& entry) { return FormValue{(static_cast<Entry&>(entry).*getter)()}; },
                [setter](CTreeEntry& entry, const FormValue& value) {
                    (static_cast<Entry&>(entry).*setter)(value.text);
                }};
    }
    template <class Entry>
    static FormProperty Double(double (Entry::*getter)(), void (Entry::*setter)(double))
    {
        return {FormValueType::Double,
                [getter](CTreeEntry& entry) {
                    FormValue value;
                    value.number = (static_cast<Entry&>(entry).*getter)();
                    return value;
                },
                [setter](CTreeEntry& entry, const FormValue& value) {
                    (static_cast<Entry&>(entry).*setter)(value.number);
                }};
    }
    template <class Entry> static FormProperty Int(int (Entry::*getter)(), void (Entry::*setter)(int))
    {
        return {FormValueType::Int,
                [getter](CTreeEntry& entry) {
                    FormValue value;
                    value.whole = (static_cast<Entry&>(entry).*getter)();
                    return value;
                },
                [setter](CTreeEntry& entry, const FormValue& value) {
                    (static_cast<Entry&>(entry).*setter)(value.whole);
                }};
    }
};

// What EnableControls(false) does to a control: nothing, write-protect it (text fields, "RO") or
// disable it ("EN").
enum class FormAccess
{
    None,
    ReadOnly,
    Enable,
};

// One control of a view's template.
struct FormViewControl
{
    int id = 0;
    TemplateKind kind = TemplateKind::Label;
    TemplatePlace place = {};
    // The caption of a label, check box, radio button or group box.
    CString text = {};
    // The property the control edits; none for labels, buttons and the tab control.
    FormProperty property = {};
    // The control key handed to a text or number field.
    CString key = {};
    FormAccess access = FormAccess::None;
    // Above 0: the layout pass gives the control the right edge cx - rightMargin.
    int rightMargin = 0;
    // A check box of the same view: the control is enabled (a text field: writable) only while that
    // box is checked and the view is editable.
    int governedBy = 0;
    // The items of a drop-down list, in this order.
    std::vector<CString> items = {};
    // The decimals of a number field (a whole-number field has 0).
    int decimals = 2;
};

// A label of the template.
inline FormViewControl FormLabel(int id, const TemplatePlace& place, const char* text)
{
    return {.id = id, .kind = TemplateKind::Label, .place = place, .text = text};
}

// The usual rows: a text field write-protected by EnableControls(false) (stretched to cx - rightMargin
// when that is above 0); number fields, check boxes and drop-down lists disabled by it.
inline FormViewControl FormTextField(int id, const TemplatePlace& place, FormProperty property,
                                     const char* key, int rightMargin = 0)
{
    return {.id = id,
            .kind = TemplateKind::TextField,
            .place = place,
            .property = std::move(property),
            .key = key,
            .access = FormAccess::ReadOnly,
            .rightMargin = rightMargin};
}

inline FormViewControl FormNumberField(int id, const TemplatePlace& place, FormProperty property,
                                       const char* key)
{
    return {.id = id,
            .kind = TemplateKind::NumberField,
            .place = place,
            .property = std::move(property),
            .key = key,
            .access = FormAccess::Enable};
}

inline FormViewControl FormWholeNumberField(int id, const TemplatePlace& place, FormProperty property,
                                            const char* key)
{
    FormViewControl row = FormNumberField(id, place, std::move(property), key);
    row.kind = TemplateKind::WholeNumberField;
    row.decimals = 0;
    return row;
}

inline FormViewControl FormCheckBox(int id, const TemplatePlace& place, const char* text,
                                    FormProperty property)
{
    return {.id = id,
            .kind = TemplateKind::CheckBox,
            .place = place,
            .text = text,
            .property = std::move(property),
            .access = FormAccess::Enable};
}

inline FormViewControl FormDropDownList(int id, const TemplatePlace& place, FormProperty property,
                                        std::vector<CString> items)
{
    return {.id = id,
            .kind = TemplateKind::DropDownList,
            .place = place,
            .property = std::move(property),
            .access = FormAccess::Enable,
            .items = std::move(items)};
}

class CDefinitionFormView : public CTreeFormView
{
public:
    // The help page is set whenever the view is activated; null sets none.
    CDefinitionFormView(UINT templateId, const char* helpPage, QWidget* parent);
    ~CDefinitionFormView() override;

    // The view's template, in template (and tab) order.
    virtual const std::vector<FormViewControl>& Controls() const = 0;
    // The edited entry when it is of the view's class; null otherwise.
    virtual CTreeEntry* GetViewEntry() const = 0;

    // Once per view: controls, lists, the entry's values, the check-box handlers; initialising meanwhile.
    void OnInitialUpdate() override;
    // The entry's properties into the members, then into the controls.
    void LoadFromEntry() override;
    // The controls into the members, then each property that the view edits into the entry, in table
    // order; the view is marked modified for each that differs. Throws CUserException, and changes
    // nothing, when a control holds a value the exchange refuses.
    void StoreToEntry() override;
    // As the base, except that a refused save does not go on into StoreToEntry.
    BOOL ExchangeData(bool save) override;
    void DoDataExchange(CDataExchange* dx) override;
    // Reloads unless the hint is the view's own, a modify hint of another entry than the current one,
    // or hint 6; nothing during the view's own data exchange.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    // The write-through of a check box (or radio button) whose state differs from its entry's, then the
    // base's command handling.
    BOOL OnCommand(UINT id, LPARAM lParam) override;
    // The check-box handlers by id, then the base's routing.
    BOOL OnCmdMsg(UINT id) override;
    // The layout pass.
    void OnSize(UINT type, int cx, int cy) override;
    void SetEditable(bool editable) override { EnableControls(editable); }
    // The recalculation job: the entry's values once more.
    void RecalculateForm() override { RefreshFromEntry(); }

    // False write-protects the text fields marked RO and disables the controls marked EN; governed
    // controls follow their check box as well.
    virtual void EnableControls(bool enable);
    virtual void RefreshFromEntry();
    // Sets the help topic; on activation and deactivation alike.
    virtual void OnActivateView(bool activate);
    // Run by StoreToEntry when the view is marked modified; empty here.
    virtual void AfterStore() {}
    // The handler of a check box: the member and the entry take a changed state (the view is then
    // marked modified), the governed controls follow, the two commands are posted and the modify hint
    // sent. Nothing without an entry of the view's class.
    virtual void OnCheckBox(int id);

    int GetInitialUpdateDone() const { return m_InitialUpdateDone; }
    // The control of that id, its row and the view's copy of its property; null for an unknown id.
    QWidget* Control(int id) const;
    const FormViewControl* FindControl(int id) const;
    FormValue* Member(int id);
    // The heading: the string-table text of the template id.
    CString GetHeadingText() const;
    QSize GetScrollSizes() const { return m_ScrollSizes; }
    QPoint GetScrollPosition() const { return m_ScrollPosition; }
    void SetScrollPosition(const QPoint& position);
    int GetLayoutGuard() const { return m_LayoutGuard; }

    // The numbers of "DEVOREVOREDUREDAZER" and "DUDEROVIDERAR".
    static UINT RecalculateCommand();
    static UINT ChangedCommand();

protected:
    // Step 3 of the initial update, after the controls exist and the lists are filled (tabs, buttons).
    virtual void SetUpControls() {}
    // After LoadFromEntry and before the framework's initial update (captions asked of the tree).
    virtual void AfterInitialLoad() {}
    // The check boxes whose handlers the initial update runs, in this order; all check boxes of the
    // table by default.
    virtual std::vector<int> InitialCheckBoxOrder() const;
    // The exchange of one control with its member; by kind: text fields DDX_TextIfEmpty, numbers
    // DDX_Double, whole numbers DDX_Int, check and radio buttons DDX_Check, fixed lists by index,
    // editable lists by text.
    virtual void ExchangeControl(CDataExchange* dx, const FormViewControl& control, FormValue& member);
    // The controls governed by the check box take its state (enabled, or writable for text fields).
    virtual void ApplyDependents(int checkBoxId, int checked);
    // After the stretched fields have their width, with the extent so far (the tab control).
    // The extent is the size that the controls reach, in the scrolled content.
    virtual void AfterLayoutPass(int /*cx*/, int /*cy*/, QSize& /*extent*/) {}
    // Whether the member differs from the entry's value by the property's type.
    static bool Differs(FormValueType type, const FormValue& member, const FormValue& entry);
    // Posts "DEVOREVOREDUREDAZER" to the parent window, sends the modify hint with this view as
    // origin, runs the entry's form-change hook; the caller then posts "DUDEROVIDERAR" to itself.
    void AnnounceChange(CTreeEntry* entry);
    // The check state of a check or radio button: 1 checked, else 0.
    int GetCheckState(int id) const;
    int IsEditable() const { return m_Editable; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int IndexOf(int id) const;
    void CreateControls();
    void CopyEntryToMembers(CTreeEntry& entry);
    void CopyMembersToEntry(CTreeEntry& entry);
    void SetScrollSizes(const QSize& sizes);
    void UpdateScrollBars();

    const char* m_HelpPage;
    std::vector<FormValue> m_Members;
    std::vector<QWidget*> m_Controls;
    int m_LayoutGuard = 0;
    int m_InitialUpdateDone = 0;
    int m_InDataExchange = 0;
    int m_Editable = 1;
    QSize m_ScrollSizes;
    QPoint m_ScrollPosition;
    FormScrollBars m_ScrollBars{this, [this](const QPoint& position) { SetScrollPosition(position); }};
};

// The family base for the views of one entry class.
template <class Entry> class CDefinitionFormViewOf : public CDefinitionFormView
{
public:
    using CDefinitionFormView::CDefinitionFormView;

    void SetEntry(CTreeEntry* entry) override
    {
        m_ViewEntry = dynamic_cast<Entry*>(entry);
        CDefinitionFormView::SetEntry(entry);
    }
    CTreeEntry* GetViewEntry() const override { return m_ViewEntry; }
    Entry* GetTypedEntry() const { return m_ViewEntry; }

private:
    Entry* m_ViewEntry = nullptr;
};
