#pragma once
// Raised by CFile and CMemFile when the operating system refuses an operation: a file that cannot be
// opened, a read, write or seek that fails, a disk that is full.

#include "platform/CException.h"

class CFileException : public CException
{
public:
    enum Cause
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(Cause cause = genericException, int osError = -1,
                            const CString& fileName = CString());

    // The cause that an errno value of the system stands for.
    static Cause CauseFromErrno(int error);
    // The reason for a message: the text of the cause, telling a full disk (ENOSPC), a used-up quota and a
    // file over the allowed size apart. 0 or less: a failure the system gave no number for.
    static CString ReasonOfErrno(int error);

    Cause m_cause;
    int m_lOsError;
    CString m_strFileName;
};
