#pragma once
// One tip of the assistant: its actions, which it owns.

#include "platform/CTypedPtrArray.h"
#include "ui/CAssAktion.h"

class QListWidget;

// The list of the tutor's list window; nothing in the program sets it, so FillList writes nowhere
// until a window that offers the tips provides it.
extern QListWidget* g_pAssistantTipList;

class CAssTipp : public CObject
{
    DECLARE_SERIAL(CAssTipp)
public:
    CAssTipp() = default;
    CAssTipp(const CAssTipp&) = delete;
    CAssTipp& operator=(const CAssTipp&) = delete;
    ~CAssTipp() override;

    void Serialize(CArchive& archive) override;

    virtual CTypedPtrArray<CObArray, CAssAktion*>& GetActions() { return m_Actions; }
    // Appends one item per action, its text cut to 128 characters and the action as its data.
    virtual void FillList();
    virtual int IsDone() { return 0; }
    virtual void OnCopyLoaded() {}

    int GetStoreSchema() const { return m_StoreSchema; }
    void SetStoreSchema(int schema) { m_StoreSchema = schema; }

private:
    CTypedPtrArray<CObArray, CAssAktion*> m_Actions;
    int m_StoreSchema = 1;
    int m_Value = 1;
};

// Writes the elements as the object array does (count, then each as an object).
void StoreAssistantElements(CArchive& archive, CObArray& elements);
// Deletes the elements held, then reads the array; elements of another class are dropped and freed, and an
// element read before (a back reference) raises badIndex: the holder owns every element it keeps.
void LoadAssistantElements(CArchive& archive, CObArray& elements, const CRuntimeClass* elementClass);
