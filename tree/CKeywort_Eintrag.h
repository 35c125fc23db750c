#pragma once
// One keyword of the keyword index: the entries that carry it, in the order they were added. The index
// owns these objects; the entries are not owned.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <QHash>

class CKeywort_Eintrag
{
public:
    explicit CKeywort_Eintrag(CTreeEntry* first = nullptr)
    {
        if (first)
            m_Entries.Add(first);
    }
    CObArray m_Entries;
};

// The index: the exact keyword text to its entry.
using KeywordIndexMap = QHash<CString, CKeywort_Eintrag*>;
