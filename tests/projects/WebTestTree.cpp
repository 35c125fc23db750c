#include "tests/projects/WebTestTree.h"

#include "platform/ClipboardFormats.h"

WebTestDocument::WebTestDocument()
{
    m_bAutoDelete = FALSE;
    AddView(&m_View);
    SetRootEntry(new CSessionServer);
}

WebTestDocument::~WebTestDocument()
{
    RemoveView(&m_View);
    CSessionServer* root = m_Root;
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
    m_Root = static_cast<CSessionServer*>(entry);
    if (m_Root)
        m_Root->AttachDocument(this);
}

CWebUsers* WebTestDocument::AddUserFolder(const CString& name)
{
    auto* folder = new CWebUsers;
    folder->SetName(name);
    folder->AttachDocument(this);
    folder->AppendToList(m_Root->GetChildList("WebUsers"), m_Root, 0);
    return folder;
}

CWebSessions* WebTestDocument::AddSessionFolder(const CString& name)
{
    auto* folder = new CWebSessions;
    folder->SetName(name);
    folder->AttachDocument(this);
    folder->AppendToList(m_Root->GetChildList("WebSessions"), m_Root, 0);
    return folder;
}

CWebUser* AddUser(CWebUsers* folder, const CString& login)
{
    auto* user = new CWebUser;
    user->SetAnmeldename(login);
    user->AttachDocument(folder->GetDocument());
    user->AppendToList(folder->GetChildList("WebUsers"), folder, 0);
    return user;
}

CWebSession* AddSession(CWebSessions* folder, const CString& user, const CString& document)
{
    auto* session = new CWebSession;
    session->SetBenutzer(user);
    session->SetDokument(document);
    session->AttachDocument(folder->GetDocument());
    session->AppendToList(folder->GetChildList("WebSession"), folder, 0);
    return session;
}

std::unique_ptr<QMimeData> ClipboardDataOf(CTreeEntry* entry)
{
    return ClipboardDataOf({entry});
}

std::unique_ptr<QMimeData> ClipboardDataOf(std::initializer_list<CTreeEntry*> entries)
{
    auto data = std::make_unique<QMimeData>();
    for (CTreeEntry* entry : entries)
        SetClipboardFormatText(data.get(), entry->GetXmlClipboardFormat(), entry->ToXmlText());
    return data;
}
