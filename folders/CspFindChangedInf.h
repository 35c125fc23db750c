#pragma once
// Sent over a project before it is saved: every changed folder whose info file another program replaced
// since this folder read or wrote it adds the file's name.

#include "platform/CString.h"
#include "tree/CSpider.h"

class CspFindChangedInf : public CSpider
{
    VELK_MESSAGE_CLASS(CspFindChangedInf)
public:
    CStringArray m_Changed;
};
