#pragma once
// The cached choice values of one reference key.

#include "platform/CObject.h"
#include "platform/CString.h"

class CReferenzComboboxContainer : public CObject
{
public:
    CStringArray m_Values;
};
