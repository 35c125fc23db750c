#pragma once
// The document view's host of a test: each operation calls the test's function, and does nothing (no
// project tree, no name) while that is empty.

#include "preview/PreviewHost.h"
#include "tests/support/ScopedHost.h"

#include <functional>

class TestPreviewHost final : public ScopedHost<PreviewHost, SetPreviewHost>
{
public:
    std::function<ProjectTreeNavigator*()> projectTree;
    std::function<void(CObject* document)> openForEditing;
    std::function<bool(CString& name)> editNewName;

    ProjectTreeNavigator* ProjectTree() override { return projectTree ? projectTree() : nullptr; }
    void OpenForEditing(CObject* document) override
    {
        if (openForEditing)
            openForEditing(document);
    }
    bool EditNewName(CString& name) override { return editNewName && editNewName(name); }
};
