/*
 * Runs the name dialog modally and writes the name back only after Ok; a null object is tolerated.
 */
#include "ui/CNeuerName.h"

#include "ui/CNeuerName_Dialog.h"

bool CNeuerName::Edit(CNeuerName* object)
{
    CNeuerName_Dialog dialog(nullptr);
    dialog.SetObject(object);
    dialog.Create(CNeuerName_Dialog::IDD, nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    if (object)
        object->SetName(dialog.GetName());
    return true;
}
