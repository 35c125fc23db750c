#pragma once
// An object array stored in the project file (class "CStringTable", schema 1). It does not delete its
// elements.

#include "platform/CObArray.h"

class CStringTable : public CObArray
{
    DECLARE_SERIAL(CStringTable)
public:
    CStringTable() = default;

    void Serialize(CArchive& archive) override;

    // The elements stay.
    virtual void ResetToDefaults();
    // A copy made through the archive, with copies of the elements; the caller owns it and them.
    virtual CStringTable* Clone();

    int m_Status = 1;
    // The schema that Serialize writes.
    int m_StoreSchema = 1;
};
