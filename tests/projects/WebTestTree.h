#pragma once
// A document whose root is a session server, for the tests of the web-access entries, with helpers
// that build user and session folders without announcing them and offer an entry as clipboard data.

#include "projects/CSessionServer.h"
#include "projects/CWebSession.h"
#include "projects/CWebSessions.h"
#include "projects/CWebUser.h"
#include "projects/CWebUsers.h"
#include "tests/projects/ProjectTestTree.h"
#include "tree/CTreeDocument.h"

#include <QMimeData>

#include <memory>

class WebTestDocument : public CTreeDocument
{
public:
    WebTestDocument();
    ~WebTestDocument() override;

    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override;
    void SetRootEntry(CTreeEntry* entry) override;

    CWebUsers* AddUserFolder(const CString& name = CString());
    CWebSessions* AddSessionFolder(const CString& name = CString());

    CSessionServer* m_Root = nullptr;
    RecordingView m_View;
};

// Appended to the folder without announcing.
CWebUser* AddUser(CWebUsers* folder, const CString& login);
CWebSession* AddSession(CWebSessions* folder, const CString& user, const CString& document = CString());
// The entry's XML under its "_xml" format, as copying puts it on the clipboard.
std::unique_ptr<QMimeData> ClipboardDataOf(CTreeEntry* entry);
// The data of several entries in one data object.
std::unique_ptr<QMimeData> ClipboardDataOf(std::initializer_list<CTreeEntry*> entries);
