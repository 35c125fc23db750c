#pragma once
// A folder's info file opened once for the time-stamp check and the read that follows it: the file at
// exactly the path given, opened for reading, with its status from the open descriptor. Where that does
// not work (a name that exists only in other letter case, a link to nowhere, a file that cannot be
// opened) the caller takes the general file functions, which find and report such files.

#include "platform/COleDateTime.h"
#include "platform/CString.h"

#include <QByteArray>

#include <sys/stat.h>

struct InfFileReadAhead;

class InfFileOnDisk
{
public:
    InfFileOnDisk() = default;
    ~InfFileOnDisk();
    InfFileOnDisk(const InfFileOnDisk&) = delete;
    InfFileOnDisk& operator=(const InfFileOnDisk&) = delete;

    // A file that another thread opened and read ahead: an Open of its path stands for that opening.
    void UseReadAhead(InfFileReadAhead* ahead) { m_Ahead = ahead; }

    // True when a regular file stands at exactly this path and could be opened for reading.
    bool Open(const CString& path);
    bool IsOpenFor(const CString& path) const { return IsOpen() && m_Path == path; }
    // The read-ahead the opening stands for, or null when the file itself is open.
    InfFileReadAhead* OpenedReadAhead() const { return m_FromAhead ? m_Ahead : nullptr; }
    const struct stat& Status() const { return m_Status; }
    // Its last change, local time in whole seconds: what CFilename::GetFileTime answers for it.
    COleDateTime ModificationTime() const;
    // Everything from the start to the end; false, and the file closed, when a read fails (and for a
    // read-ahead, whose bytes are gone).
    bool ReadAll(QByteArray& bytes);
    void Close();

private:
    bool IsOpen() const { return m_Handle >= 0 || m_FromAhead; }

    CString m_Path;
    int m_Handle = -1;
    InfFileReadAhead* m_Ahead = nullptr;
    bool m_FromAhead = false;
    struct stat m_Status
    {
    };
};
