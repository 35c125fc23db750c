#pragma once
// The forms of the field supplements: a column-name form whose pairs of radio buttons choose what the
// supplement yields. A click writes only the clicked button's flag into the entry at once (the family's
// write-through); the flag of the other button of its pair follows with the next store. The text field
// of a pair is writable only while the pair's fixed-text button is checked and the form is editable.

#include "exchange/CImportColumnFormView.h"
#include "exchange/RadioButtonPairs.h"
#include "ui/CDataExchange.h"

#include <utility>

// A radio button that edits a flag of the entry, disabled by EnableControls(false).
inline FormViewControl FormRadioButton(int id, const TemplatePlace& place, const char* text,
                                       FormProperty property, int rightMargin = 0)
{
    FormViewControl row = FormCheckBox(id, place, text, std::move(property));
    row.kind = TemplateKind::RadioButton;
    row.rightMargin = rightMargin;
    return row;
}

// The row, writable (or enabled) only while the fixed-text button of its pair is checked.
inline FormViewControl FormGovernedBy(int fixedTextId, FormViewControl row)
{
    row.governedBy = fixedTextId;
    return row;
}

// The frame around a pair, disabled by EnableControls(false).
inline FormViewControl FormGroupBox(int id, const TemplatePlace& place, const char* text, int rightMargin = 0)
{
    return {.id = id,
            .kind = TemplateKind::GroupBox,
            .place = place,
            .text = text,
            .access = FormAccess::Enable,
            .rightMargin = rightMargin};
}

template <class Entry> class CSupplementFormView : public CImportColumnFormView<Entry>
{
public:
    CSupplementFormView(UINT templateId, const char* helpPage, QWidget* parent, int listId, int numberId,
                        std::vector<RadioButtonPair> pairs)
        : CImportColumnFormView<Entry>(templateId, helpPage, parent, listId, numberId),
          m_Pairs(std::move(pairs))
    {
    }

protected:
    void SetUpControls() override
    {
        CImportColumnFormView<Entry>::SetUpControls();
        GroupRadioButtonPairs(this, m_Pairs);
    }
    // The handlers of the radio buttons, in table order.
    std::vector<int> InitialCheckBoxOrder() const override
    {
        std::vector<int> order;
        for (const FormViewControl& row : this->Controls()) {
            if (row.kind == TemplateKind::RadioButton && row.property.type != FormValueType::None)
                order.push_back(row.id);
        }
        return order;
    }
    // Whichever button of a pair was clicked, its text field follows the pair's fixed-text button.
    void ApplyDependents(int id, int checked) override
    {
        if (const RadioButtonPair* pair = PairOf(m_Pairs, id))
            CImportColumnFormView<Entry>::ApplyDependents(pair->fixedTextId,
                                                          this->GetCheckState(pair->fixedTextId));
        else
            CImportColumnFormView<Entry>::ApplyDependents(id, checked);
    }
    // The view's copy of the other button takes what the screen shows (the entry's flag waits for the
    // store), so that loading the controls from the copies, as choosing a column name does, shows the
    // pair as it is.
    void OnCheckBox(int id) override
    {
        CImportColumnFormView<Entry>::OnCheckBox(id);
        const RadioButtonPair* pair = PairOf(m_Pairs, id);
        FormValue* partner = pair ? this->Member(PartnerOf(*pair, id)) : nullptr;
        if (partner && this->GetViewEntry())
            partner->whole = this->GetCheckState(PartnerOf(*pair, id));
    }
    // A set flag checks its button and clears the other one on the screen; a cleared flag clears its
    // button even when that leaves the pair without a checked button.
    void ExchangeControl(CDataExchange* dx, const FormViewControl& control, FormValue& member) override
    {
        if (control.kind == TemplateKind::RadioButton && !dx->m_bSaveAndValidate && member.whole == 0) {
            OpenRadioButtonPair open(this->Control(control.id));
            CImportColumnFormView<Entry>::ExchangeControl(dx, control, member);
            return;
        }
        CImportColumnFormView<Entry>::ExchangeControl(dx, control, member);
    }

private:
    std::vector<RadioButtonPair> m_Pairs;
};
