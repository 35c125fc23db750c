#pragma once
// A user's time stamp: an int kept for archives that hold one.

#include "platform/CObject.h"

class CUserTimeStamp : public CObject
{
    DECLARE_SERIAL(CUserTimeStamp)
public:
    void Serialize(CArchive& archive) override;

    virtual int GetStamp() { return m_Stamp; }
    virtual void SetStamp(int stamp) { m_Stamp = stamp; }
    virtual void Reset();
    virtual CUserTimeStamp* Clone();

    int GetStoreSchema() const { return m_StoreSchema; }
    void SetStoreSchema(int schema) { m_StoreSchema = schema; }

private:
    int m_Stamp = 0;
    int m_Second = 1;
    int m_StoreSchema = 1;
};
