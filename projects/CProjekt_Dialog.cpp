#include "projects/CProjekt_Dialog.h"

CProjekt_Dialog::CProjekt_Dialog(QWidget* parent) : CTreeFormView(0, parent) {}

void CProjekt_Dialog::SetCurrentEntry(CTreeEntry* entry)
{
    m_CurrentEntry = entry;
    SetEntry(entry);
}
