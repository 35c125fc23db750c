#pragma once
// The form of the project root. Its controls come with the project form's own work; it is bound to its
// project in two steps: first the project, then the entry it shows.

#include "tree/CTreeFormView.h"

class CProjekt;

class CProjekt_Dialog : public CTreeFormView
{
public:
    explicit CProjekt_Dialog(QWidget* parent = nullptr);

    virtual CProjekt* GetProjekt() const { return m_Projekt; }
    virtual void SetProjekt(CProjekt* project) { m_Projekt = project; }
    virtual CTreeEntry* GetCurrentEntry() const { return m_CurrentEntry; }
    virtual void SetCurrentEntry(CTreeEntry* entry);

private:
    CProjekt* m_Projekt = nullptr;
    CTreeEntry* m_CurrentEntry = nullptr;
};
