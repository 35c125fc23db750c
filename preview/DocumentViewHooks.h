#pragma once
// What the document view asks of the code above it: the project tree to step to the neighbour document,
// a document file opens a new version of itself, and the "Neuer Name" dialog asks for a name. The
// application registers them at start-up; an empty hook does nothing.

#include "platform/CString.h"

#include <functional>

class CObject;
class ProjectTreeNavigator;

struct DocumentViewHooks
{
    // The project tree of the active project; null when there is none.
    std::function<ProjectTreeNavigator*()> projectTree;
    // The document file opens a new version of its file for editing.
    std::function<void(CObject* document)> openForEditing;
    // Lets the user edit the proposed name; false on cancel.
    std::function<bool(CString& name)> editNewName;
};

DocumentViewHooks& GetDocumentViewHooks();

// Hands the file to the desktop's program for it (xdg-open, detached); false when that cannot start.
bool OpenWithDesktop(const CString& path);
