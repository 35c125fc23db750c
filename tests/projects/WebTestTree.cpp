/*
 * Builds the document the web-access tests work on. The constructor registers the view and
 * installs a CSessionServer as root. The folder helpers and free functions then create entries,
 * attach them to the document and pass ownership through a unique_ptr into a named child list. The
 * raw pointers they return do not own anything.
 */
#include "tests/projects/WebTestTree.h"

#include "platform/ClipboardFormats.h"

WebTestDocument::WebTestDocument()
{
    // The tests keep this document on the stack, so closing it must not delete it, as MFC does
    // while this flag is set.
    m_bAutoDelete = FALSE;
    AddView(&m_View);
    SetRootEntry(new CSessionServer);
}

WebTestDocument::~WebTestDocument()
{
    RemoveView(&m_View);
    CSessionServer* root = m_Root;
    // Cleared before the delete, so that GetRootEntry answers null while the tree is being
    // destroyed.
    m_Root = nullptr;
    delete root;
}

void WebTestDocument::Accept(CSpider* visitor)
{
    if (m_Root)
        m_Root->Accept(visitor);
}

void WebTestDocument::SetRootEntry(CTreeEntry* entry)
{
    // The cast is unchecked: the entry must be a CSessionServer or null.
    m_Root = static_cast<CSessionServer*>(entry);
    if (m_Root)
        m_Root->AttachDocument(this);
}

CWebUsers* WebTestDocument::AddUserFolder(const CString& name)
{
    auto* folder = new CWebUsers;
    folder->SetName(name);
    folder->AttachDocument(this);
    m_Root->AdoptChild(std::unique_ptr<CTreeEntry>(folder), m_Root->GetChildList("WebUsers"));
    return folder;
}

CWebSessions* WebTestDocument::AddSessionFolder(const CString& name)
{
    auto* folder = new CWebSessions;
    folder->SetName(name);
    folder->AttachDocument(this);
    m_Root->AdoptChild(std::unique_ptr<CTreeEntry>(folder), m_Root->GetChildList("WebSessions"));
    return folder;
}

CWebUser* AddUser(CWebUsers* folder, const CString& login)
{
    auto* user = new CWebUser;
    user->SetAnmeldename(login);
    user->AttachDocument(folder->GetDocument());
    folder->AdoptChild(std::unique_ptr<CTreeEntry>(user), folder->GetChildList("WebUsers"));
    return user;
}

CWebSession* AddSession(CWebSessions* folder, const CString& user, const CString& document)
{
    auto* session = new CWebSession;
    session->SetBenutzer(user);
    session->SetDokument(document);
    session->AttachDocument(folder->GetDocument());
    folder->AdoptChild(std::unique_ptr<CTreeEntry>(session), folder->GetChildList("WebSession"));
    return session;
}

std::unique_ptr<QMimeData> ClipboardDataOf(CTreeEntry* entry)
{
    // The braces select the initializer_list overload; passing the plain pointer would make this
    // function call itself without end.
    return ClipboardDataOf({entry});
}

std::unique_ptr<QMimeData> ClipboardDataOf(std::initializer_list<CTreeEntry*> entries)
{
    auto data = std::make_unique<QMimeData>();
    for (CTreeEntry* entry : entries)
        SetClipboardFormatText(data.get(), entry->GetXmlClipboardFormat(), entry->ToXmlText());
    return data;
}
