/*
 * Declares a serializable holder that deletes its tips in its destructor.
 */
#pragma once
// The assistant: its tips, which it owns.

#include "platform/CTypedPtrArray.h"
#include "ui/CAssTipp.h"

class CTutor : public CObject
{
    DECLARE_SERIAL(CTutor)
public:
    CTutor() = default;
    // A copy would hold the same pointers and delete the tips a second time.
    CTutor(const CTutor&) = delete;
    CTutor& operator=(const CTutor&) = delete;
    ~CTutor() override;

    void Serialize(CArchive& archive) override;

    // Hands out the array itself; whoever removes a tip from it must also delete it.
    virtual CTypedPtrArray<CObArray, CAssTipp*>& GetTips() { return m_Tips; }
    virtual void OnCopyLoaded() {}

    int GetStoreSchema() const { return m_StoreSchema; }
    void SetStoreSchema(int schema) { m_StoreSchema = schema; }

private:
    CTypedPtrArray<CObArray, CAssTipp*> m_Tips;
    // Serialize stores only while this is 1.
    int m_StoreSchema = 1;
    int m_Value = 1;
};
