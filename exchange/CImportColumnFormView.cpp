/*
 * Fills a form's list of column names and turns a chosen name into its number.
 */
#include "exchange/CImportColumnFormView.h"

#include "exchange/ImportColumnNames.h"

#include <QComboBox>

void FillColumnNameList(CTreeEntry* entry, QWidget* list)
{
    auto* names = qobject_cast<QComboBox*>(list);
    if (!names || !entry)
        return;
    const int selected = names->currentIndex();
    for (const CString& name : ColumnNamesFor(entry))
        names->addItem(name.q());
    // The first item added would otherwise become the selection.
    names->setCurrentIndex(selected);
}

void ShowChosenColumnNumber(CDefinitionFormView& view, int numberId, int index)
{
    FormValue* number = view.Member(numberId);
    if (!number || index < 0)
        return;
    // List positions start at 0, columns at 1: choosing the third name, index 2, stores 3.
    number->whole = index + 1;
    view.ExchangeData(false);
}
