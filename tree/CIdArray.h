#pragma once
// A list of ids. Only the ids are stored; the further value is not.

#include "platform/CDWordArray.h"

class CIdArray : public CDWordArray
{
    DECLARE_SERIAL(CIdArray)
public:
    // The number of leading positions at which both hold the same id; 0 for null or an empty array.
    virtual int CommonPrefixLength(const CIdArray* other);
    virtual void Reset() { m_Value = 0; }
    virtual CIdArray* Clone();

private:
    int m_Value = 0;
};
