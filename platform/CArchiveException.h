#pragma once
// Raised by the archive: the end of the data came too early, the data is not what the archive expects
// (a class tag, index or schema it cannot use), or the archive was used in the wrong direction.

#include "platform/CException.h"

class CArchiveException : public CException
{
public:
    enum Cause
    {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull
    };

    explicit CArchiveException(Cause cause = genericException, const CString& fileName = CString());

    Cause m_cause;
    CString m_strFileName;
};
