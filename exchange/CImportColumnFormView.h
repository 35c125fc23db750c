#pragma once
// The forms whose entry reads one column of the import file: import fields, additional columns and the
// field supplements. Their list of column names offers the fields of the import file's first line
// (FillColumnNames, once, while the form is set up). Choosing a name writes it into the entry at once,
// as every editable list of the exchange forms does, and shows its column number (the first name is
// column 1); the entry takes the number with the next store.

#include "exchange/CExchangeFormView.h"

#include <utility>

// The column names of the entry's import file into the list, in order, with no item selected; a list
// that cannot be filled keeps what it holds.
void FillColumnNameList(CTreeEntry* entry, QWidget* list);
// The column number of the chosen name (its index + 1) into the view's copy of the number field, and
// the view's copies into its controls.
void ShowChosenColumnNumber(CDefinitionFormView& view, int numberId, int index);

// The row of the list of column names: an editable list of the column name, disabled by
// EnableControls(false).
inline FormViewControl FormColumnNameList(int id, const TemplatePlace& place, FormProperty property)
{
    return {.id = id,
            .kind = TemplateKind::EditableDropDownList,
            .place = place,
            .property = std::move(property),
            .access = FormAccess::Enable};
}

template <class Entry> class CImportColumnFormView : public CExchangeFormViewOf<Entry>
{
public:
    CImportColumnFormView(UINT templateId, const char* helpPage, QWidget* parent, int listId, int numberId)
        : CExchangeFormViewOf<Entry>(templateId, helpPage, parent), m_ListId(listId), m_NumberId(numberId)
    {
    }

    // Offers the column names of the import file in the list.
    void FillColumnNames() { FillColumnNameList(this->GetViewEntry(), this->Control(m_ListId)); }

protected:
    void SetUpControls() override
    {
        CExchangeFormViewOf<Entry>::SetUpControls();
        FillColumnNames();
    }
    void AfterListCommit(int listId, int index) override
    {
        CExchangeFormViewOf<Entry>::AfterListCommit(listId, index);
        if (listId == m_ListId)
            ShowChosenColumnNumber(*this, m_NumberId, index);
    }

private:
    int m_ListId;
    int m_NumberId;
};
