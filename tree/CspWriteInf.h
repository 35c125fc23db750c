#pragma once
// Sent over a project after it was saved and after a folder wrote its info file: every changed folder
// it reaches writes its "Ordner.inf".

#include "tree/CSpider.h"

#include "platform/CString.h"

class CspWriteInf : public CSpider
{
    VELK_MESSAGE_CLASS(CspWriteInf)
public:
    // Set by the project's save, which names every file that could not be written in one message: the
    // folders then show no message of their own and add their file to the list.
    bool m_CollectFailures = false;
    CStringArray m_Unwritten;
};
