#pragma once
// What the document view asks of the code above it, installed once by the application at start-up:
// the project tree to step to the neighbour document, a document file opens a new version of itself,
// and the "Neuer Name" dialog asks for a name. Without a host (a debug build stops at the call) there
// is no step, no new version and no name.

#include "platform/CString.h"

class CObject;
class ProjectTreeNavigator;

class PreviewHost
{
public:
    virtual ~PreviewHost() = default;
    // The project tree of the active project; null when there is none.
    virtual ProjectTreeNavigator* ProjectTree() = 0;
    // The document file opens a new version of its file for editing.
    virtual void OpenForEditing(CObject* document) = 0;
    // Lets the user edit the proposed name; false on cancel.
    virtual bool EditNewName(CString& name) = 0;
};

// Answers the host set before.
PreviewHost* SetPreviewHost(PreviewHost* host);
// The installed host for a call upward; null without one.
PreviewHost* GetPreviewHost();
