#pragma once
// Sent over a project after it was saved and after a folder wrote its info file: every changed folder
// it reaches writes its "Ordner.inf".

#include "tree/CSpider.h"

class CspWriteInf : public CSpider
{
    VELK_MESSAGE_CLASS(CspWriteInf)
public:
};
