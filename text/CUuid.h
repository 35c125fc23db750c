#pragma once
// A GUID together with a flag that tells whether the object holds one. It is stored in the archive as
// its text (36 upper-case hexadecimal digits and dashes, no braces); an object without a value has an
// empty text. Objects come into being when an archive being read names the class "CUuid".

#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}

class CUuid : public CObject
{
    DECLARE_SERIAL(CUuid)
public:
    CUuid() = default;

    void Serialize(CArchive& archive) override;

    virtual GUID GetGuid();
    // Copies the GUID in; whether the object counts as holding a value does not change.
    virtual void SetGuid(GUID guid);
    // Parses the text; an empty text makes a new random GUID. A text that is no GUID (also one in braces)
    // leaves the object without a value.
    virtual void SetString(CString text);
    // Empty when the object holds no value.
    virtual CString GetString();

private:
    int m_valid = 0;
    GUID m_guid = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
};
