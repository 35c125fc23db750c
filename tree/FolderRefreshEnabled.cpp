/*
 * Holds one plain flag, not a counter: the last call wins.
 */
#include "tree/FolderRefreshEnabled.h"

namespace {

bool g_folderRefreshEnabled = true;

} // namespace

bool GetFolderRefreshEnabled()
{
    return g_folderRefreshEnabled;
}

void SetFolderRefreshEnabled(bool enabled)
{
    g_folderRefreshEnabled = enabled;
}
