#pragma once
// The folder list's walk down the tree. While a folder and the folders below it are visited, the way
// down is kept: each folder's name text and directory are built from its parent's instead of by a
// request up to the top, and a directory found missing counts as missing for every folder below it
// without another look at the disk. The answers are the ones the requests up the tree give.

class COrdner;
class CSpider;

// The folder is on the way while this lives, when the visitor is the folder list's.
class FolderListStep
{
public:
    FolderListStep(COrdner* folder, CSpider* visitor);
    ~FolderListStep();
    FolderListStep(const FolderListStep&) = delete;
    FolderListStep& operator=(const FolderListStep&) = delete;

private:
    int m_Index = -1;
};

// Whether the folder's directory exists; for the folder that the folder list's way reached last, from
// what the way knows.
bool FolderDirectoryExists(COrdner* folder);
