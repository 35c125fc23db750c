#pragma once
// The requests of the import run, sent upward from the import definition. An ancestor that is to
// receive imported entries recognises them by class id and fills their fields; no entry of the
// program answers them, so they come back as sent.

#include "tree/CToTop.h"

class CImport_aus_Textdatei;
class CObArray;
class CTreeEntry;

// Once per run, after the file is found.
class CImport_Begin : public CToTop
{
    VELK_MESSAGE_CLASS(CImport_Begin)
public:
    CString GetName() override { return "CImport_Begin"; }
};

// Once per run at its end, also after a failure.
class CImport_End : public CToTop
{
    VELK_MESSAGE_CLASS(CImport_End)
public:
    CString GetName() override { return "CImport_End"; }
};

// A new, empty entry for one record; it belongs to the run until inserted or deleted.
class CImport_NewTreeEntry : public CToTop
{
    VELK_MESSAGE_CLASS(CImport_NewTreeEntry)
public:
    CString GetName() override { return "CImport_NewTreeEntry"; }
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* entry) { m_Entry = entry; }

private:
    CTreeEntry* m_Entry = nullptr;
};

// The list that receives new entries, and their parent.
class CImport_Info : public CToTop
{
    VELK_MESSAGE_CLASS(CImport_Info)
public:
    CString GetName() override { return "CImport_Info"; }
    virtual CObArray* GetList() { return m_List; }
    virtual void SetList(CObArray* list) { m_List = list; }
    virtual CTreeEntry* GetParent() { return m_Parent; }
    virtual void SetParent(CTreeEntry* parent) { m_Parent = parent; }

private:
    CObArray* m_List = nullptr;
    CTreeEntry* m_Parent = nullptr;
};

// Sent with the filled new entry; an answer that finds an equal existing entry reports it and sets
// found, and the record then updates that entry.
class CImport_Find_Identity : public CToTop
{
    VELK_MESSAGE_CLASS(CImport_Find_Identity)
public:
    CString GetName() override { return "CImport_Find_Identity"; }
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* entry) { m_Entry = entry; }
    virtual int GetFound() { return m_Found; }
    virtual void SetFound(int found) { m_Found = found; }

private:
    CTreeEntry* m_Entry = nullptr;
    int m_Found = 0;
};

// Asks the ancestors to fill the definition's field list with fields for their properties.
class CImport_AddImportfield : public CToTop
{
    VELK_MESSAGE_CLASS(CImport_AddImportfield)
public:
    CString GetName() override { return "CImport_AddImportfield"; }
    virtual CObArray* GetImportfelder() { return m_Importfelder; }
    virtual void SetImportfelder(CObArray* list) { m_Importfelder = list; }
    virtual CImport_aus_Textdatei* GetImport() { return m_Import; }
    virtual void SetImport(CImport_aus_Textdatei* definition) { m_Import = definition; }

private:
    CObArray* m_Importfelder = nullptr;
    CImport_aus_Textdatei* m_Import = nullptr;
};

// The class id of the visitor on which a definition with "immer beim Öffnen des Projektes
// importieren" would run its import; the program sends no such visitor.
int RunImportVisitorTypeId();
