#pragma once
// The names along a path in the tree with two data notes, five numbers, a text and the entry the path
// leads to. The program never makes one itself; archives that hold one still load.
//
// Archive form: schema, the names, then the fields of the schema (A to E are the five numbers):
//   1: A, E, B, first note
//   2: A, E, B, first note, second note, text
//   3: as 2, then the entry
//   4: A, E, B, D, first note, second note, text, entry
//   5: A, E, B, C, D, first note, second note, text, entry
//   6: A, E, C, B, index, D, first note, second note, text, entry

#include "platform/CObject.h"
#include "platform/CString.h"
#include "tree/CDataNote.h"

class CTreeEntry;

class CStructurpath : public CObject, public CStringArray
{
    DECLARE_SERIAL(CStructurpath)
public:
    void Serialize(CArchive& archive) override;

    virtual int GetA() { return m_A; }
    virtual void SetA(int value) { m_A = value; }
    virtual int GetB() { return m_B; }
    virtual void SetB(int value) { m_B = value; }
    virtual int GetC() { return m_C; }
    virtual void SetC(int value) { m_C = value; }
    virtual int GetD() { return m_D; }
    virtual void SetD(int value) { m_D = value; }
    virtual int GetE() { return m_E; }
    virtual void SetE(int value) { m_E = value; }
    virtual CString GetText() { return m_Text; }
    virtual void SetText(const CString& text) { m_Text = text; }
    virtual int GetIndex() { return m_Index; }
    virtual void SetIndex(int index) { m_Index = index; }
    // The entry is not owned.
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* entry) { m_Entry = entry; }
    // The entry's position in the list that holds it; -1 when it is not valid or in no list.
    virtual void UpdateIndex();
    // A to E 0, the text empty, the index 0, the current schema 6; notes, entry and store schema stay.
    virtual void Reset();
    virtual CStructurpath* Clone();

    CDataNote& GetFirstNote() { return m_FirstNote; }
    CDataNote& GetSecondNote() { return m_SecondNote; }
    int GetStoreSchema() const { return m_StoreSchema; }
    void SetStoreSchema(int schema) { m_StoreSchema = schema; }

private:
    CDataNote m_FirstNote;
    CDataNote m_SecondNote;
    int m_A = 0;
    int m_B = 0;
    int m_C = 0;
    int m_D = 0;
    int m_E = 0;
    CString m_Text;
    int m_Index = 0;
    CTreeEntry* m_Entry = nullptr;
    int m_CurrentSchema = 6;
    int m_StoreSchema = 6;
};
