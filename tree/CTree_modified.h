#pragma once
// Sent up the parent chain when an entry changed; no entry class answers it, it travels to the root.

#include "tree/CToTop.h"

class CTree_modified : public CToTop
{
    VELK_MESSAGE_CLASS(CTree_modified)
};
