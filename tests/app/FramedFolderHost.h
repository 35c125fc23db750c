#pragma once
// The application's folder host as if the main frame were there: a scan creates the folders it finds,
// and their names go to no caption bar.

#include "app/FolderHostInstall.h"
#include "tests/support/ScopedHost.h"

class FramedFolderHost final : public ScopedHost<FolderHost, SetFolderHost, ApplicationFolderHost>
{
public:
    bool MainFrameExists() override { return true; }
    void ShowMainFrameCaptionText(const CString&) override {}
};
