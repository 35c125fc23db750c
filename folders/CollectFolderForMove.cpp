/*
 * Collects marked folders during a walk, passing over null and unmarked ones without stopping it.
 */
#include "folders/CollectFolderForMove.h"

#include "folders/COrdner.h"

bool CollectFolderForMove::operator()(COrdner* folder) const
{
    if (!folder || folder->GetMarkiert() == 0)
        return true;
    ++m_Count;
    m_Folders.Add(folder);
    m_Listing += "\nOrdner: " + folder->GetBezeichnung();
    return true;
}
