/*
 * Stores and loads a folder of sessions: first the name, then the session list by way of a scratch
 * array. Storing fills the array with the folder's valid entries, and loading hands its elements
 * one by one to the folder as owned children. A copy archive carries the name only.
 */
#include "projects/CWebSessions.h"

#include "platform/CArchive.h"
#include "platform/ClipboardFormats.h"
#include "projects/CWebSession.h"
#include "ui/CApplicationImageList.h"

IMPLEMENT_SERIAL(CWebSessions, CTreeEntry, 1)

CWebSessions::~CWebSessions()
{
    FreeScratch();
}

void CWebSessions::FreeScratch()
{
    if (m_Scratch)
        m_Scratch->RemoveAll();
    delete m_Scratch;
    m_Scratch = nullptr;
}

void CWebSessions::RegisterClipboardFormats()
{
    RegisterClipboardFormat("WebSessions");
    RegisterClipboardFormat("WebSessions_xml");
}

UINT CWebSessions::GetXmlClipboardFormat()
{
    return RegisterClipboardFormat("WebSessions_xml");
}

const CWebEntryFolder::FolderKind& CWebSessions::Kind() const
{
    // New, copied and pasted sessions go first.
    static const FolderKind kind{"WebSession", RUNTIME_CLASS(CWebSession), 19129, 19141, false, false};
    return kind;
}

void CWebSessions::Serialize(CArchive& archive)
{
    SerializeName(archive);
    if (archive.IsCopyArchive())
        return;
    // Starts both directions without an array, so that a load that brings no list is seen as null
    // below.
    FreeScratch();
    if (archive.IsStoring()) {
        m_Scratch = new CObArray;
        if (CObArray* sessions = GetEntries()) {
            for (CObject* element : *sessions) {
                if (IsValidPointer(element))
                    m_Scratch->Add(element);
            }
        }
        SerializeStoreListCreate(archive, m_Scratch, 1);
        return;
    }
    SerializeLoadList(archive, m_Scratch, 1);
    if (!m_Scratch)
        return;
    for (CObject* element : *m_Scratch) {
        auto* session = dynamic_cast<CWebSession*>(element);
        // A null element or one of another class fails the cast and is not adopted.
        if (!session) {
            DiscardLoaded(archive, element);
            continue;
        }
        AdoptChild(std::unique_ptr<CTreeEntry>(session), EntriesHolder());
    }
    // The adopted sessions belong to the folder now, so the array must let go of its pointers.
    m_Scratch->RemoveAll();
}

int CWebSessions::GetImageIndex()
{
    return g_nImage19126;
}
