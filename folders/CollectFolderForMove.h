#pragma once
// The step of the folder command "move the marked documents or folders here" that takes one folder of
// the project's walk: a marked folder is counted, appended and listed as "\nOrdner: " and its display
// name. The three results belong to the command; the collector only holds them for one walk.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "platform/CTypedPtrArray.h"

class COrdner;

class CollectFolderForMove
{
public:
    CollectFolderForMove(int& count, CTypedPtrArray<CObArray, COrdner*>& folders, CString& listing)
        : m_Count(count), m_Folders(folders), m_Listing(listing)
    {
    }

    // True in every case, so that the walk goes on.
    bool operator()(COrdner* folder) const;

private:
    int& m_Count;
    CTypedPtrArray<CObArray, COrdner*>& m_Folders;
    CString& m_Listing;
};
