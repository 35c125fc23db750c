#pragma once
// The step of the document view past the edge of a picture: the next or previous document file of the
// project tree, through the follow-on pages of a document, which are expanded for that.

class CObject;
class CTreeEntry;

// The project tree as the step sees it: items are the tree's own handles, null for none.
class ProjectTreeNavigator
{
public:
    virtual ~ProjectTreeNavigator() = default;
    virtual void* FindTreeItem(CTreeEntry* entry) = 0;
    virtual CTreeEntry* EntryOf(void* item) = 0;
    virtual bool HasChildren(void* item) = 0;
    virtual bool IsExpanded(void* item) = 0;
    virtual void Expand(void* item) = 0;
    virtual void* NextVisible(void* item) = 0;
    virtual void* PreviousVisible(void* item) = 0;
    // Marks the entry in the tree, which then shows its document.
    virtual void Mark(CTreeEntry* entry);
};

// Whether the entry is a document file.
bool IsDocumentFileEntry(CObject* entry);

// From the start entry to the next (+1) or previous (-1) document file; 1 when one was marked.
// Folders and other entries are passed over; collapsed folders are not entered.
int StepToNeighbourDocument(ProjectTreeNavigator& tree, CTreeEntry* start, int direction);
