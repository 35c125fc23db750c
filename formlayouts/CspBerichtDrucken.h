#pragma once
// The print visitor of report previews: the preview that is the current tree entry prints its report.

#include "tree/CSpider.h"

class CspBerichtDrucken : public CSpider
{
    VELK_MESSAGE_CLASS(CspBerichtDrucken)
public:
    CString GetName() override { return "CspBerichtDrucken"; }
};
