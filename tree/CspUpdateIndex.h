#pragma once
// Sent over a subtree by the keyword index when it is built again: every document file reached adds
// its keywords to the index.

#include "tree/CKeywort_Eintrag.h"
#include "tree/CSpider.h"

class CspUpdateIndex : public CSpider
{
    VELK_MESSAGE_CLASS(CspUpdateIndex)
public:
    // The index pane's map; not owned.
    KeywordIndexMap* m_IndexMap = nullptr;
};
