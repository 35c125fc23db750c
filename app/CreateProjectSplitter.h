#pragma once
// The client of a project window: the splitter with the project tree on the left and the project's
// form on the right.

class CDocument;
class CMDIChildProjectTreeWithFormular;
class CProjectTree;

// What the framework hands to the creation of a window's client.
struct CCreateContext
{
    CDocument* m_pCurrentDoc = nullptr;
};

// Builds the splitter in the frame, the tree view (answered through treeView) at the project-tree
// width and the project form; with a tree document in the context both become its views and the form
// is bound to the document's root. False when a part cannot be made.
bool CreateProjectSplitter(CMDIChildProjectTreeWithFormular* frame, CProjectTree** treeView,
                           CCreateContext* context);
