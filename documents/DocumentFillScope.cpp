/*
 * Answers whether a document's file exists by its bare name relative to one open directory, so a
 * fill of the tree opens the folder once. Scopes form a stack per thread; LookAt asks the
 * innermost one only, and Answer tries the remembered last look, then the index of scanned files,
 * then a status call. An empty optional means that the scope gives no answer, not that the file is
 * absent.
 */
#include "documents/DocumentFillScope.h"

#include "documents/CDokumentendatei.h"
#include "files/PathFunctions.h"
#include "platform/FsFolderListing.h"
#include "tree/TreeRequests.h"

#include <QFile>

#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

thread_local DocumentFillScope* t_Innermost = nullptr;

// A name that the path functions join to the directory unchanged: no separator, drive, wildcard,
// self or parent reference.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    for (const QChar ch : name) {
        if (ch == '/' || ch == '\\' || ch == ':' || ch == '*' || ch == '?' || ch == QChar(0))
            return false;
    }
    return true;
}

bool IsAsciiName(const QString& name)
{
    for (const QChar ch : name) {
        if (ch.unicode() >= 0x80)
            return false;
    }
    return true;
}

} // namespace

DocumentFillScope::DocumentFillScope(const CTreeEntry* parent, ScannedEntries scanned)
    : m_Parent(parent), m_Outer(t_Innermost), m_Scanned(std::move(scanned))
{
    // Nothing is opened yet: the directory is opened with the first question that reaches Answer.
    t_Innermost = this;
}

DocumentFillScope::~DocumentFillScope()
{
    // Scopes must end in the reverse order of their construction, on the same thread, because this
    // puts back the one that was innermost before.
    t_Innermost = m_Outer;
    if (m_Directory >= 0)
        ::close(m_Directory);
}

std::optional<DocumentFillScope::Look> DocumentFillScope::LookAt(CDokumentendatei* document,
                                                                 const CString& fileName)
{
    DocumentFillScope* scope = t_Innermost;
    if (!scope || !document || document->GetParent() != scope->m_Parent || !scope->m_Parent)
        return std::nullopt;
    return scope->Answer(document, fileName.q());
}

bool DocumentFillScope::OpenDirectory(CDokumentendatei* document, const QString& name)
{
    CttPfadstring request;
    document->AcceptToTop(&request);
    const QString path = BuildFilename(request.GetResult(), CString(name)).q();
    // The joined path must be the directory's absolute path, a "/" and the name: then every plain name
    // of the list joins to the same directory.
    const qsizetype cut = path.size() - name.size();
    // For the name "a.tif" and the path "/x/y/a.tif" cut is 5 and the directory is "/x/y/". A file
    // directly below the root gives cut 1 and is refused.
    if (!path.endsWith(name) || cut < 2 || path[cut - 1] != '/' || !path.startsWith('/'))
        return false;
    const QString directory = path.left(cut);
    if (directory.contains('\\'))
        return false;
    // O_PATH gives a descriptor that only anchors the later status calls and needs no read
    // permission on the directory.
    m_Directory = ::open(QFile::encodeName(directory).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_Directory < 0)
        return false;
    IndexListedFiles();
    return true;
}

void DocumentFillScope::IndexListedFiles()
{
    const FsFolderListing* listing = m_Scanned.listing.get();
    struct stat now
    {
    };
    // Without a confirmed listing the index stays empty, and each name gets its own status call.
    if (!listing || !m_Scanned.stillListed || ::fstat(m_Directory, &now) != 0 || !m_Scanned.stillListed(now))
        return;
    const size_t count = listing->Size();
    // The index plus one has to fit into the lower 32 bits of a slot.
    if (count == 0 || count >= 0x7fffffffU)
        return;
    // A power of two lets the mask replace a division, and at least half of the slots stay free,
    // which ends each probe. 20 entries lead to 64 slots.
    size_t size = 16;
    while (size < 2 * count)
        size *= 2;
    m_Listed.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t index = 0; index < count; ++index) {
        // Links and entries of other or unknown type are left to the status call, which can follow
        // them.
        if (listing->Type(index) != DT_REG)
            continue;
        const std::uint64_t hash = std::hash<std::string_view>()(listing->Bytes(index));
        size_t slot = hash & mask;
        while (m_Listed[slot] != 0)
            slot = (slot + 1) & mask;
        // The plus one keeps 0 free as the mark of an empty slot: index 4 is stored as 5.
        m_Listed[slot] = (hash >> 32 << 32) | std::uint64_t(index + 1);
    }
}

bool DocumentFillScope::IsListedFile(std::string_view name) const
{
    if (m_Listed.empty())
        return false;
    const size_t mask = m_Listed.size() - 1;
    const std::uint64_t hash = std::hash<std::string_view>()(name);
    // The upper half of each slot holds that of the name's hash: other names are passed over unread.
    for (size_t slot = hash & mask; m_Listed[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint64_t held = m_Listed[slot];
        if (held >> 32 == hash >> 32 && m_Scanned.listing->Bytes(size_t(held & 0xffffffffU) - 1) == name)
            return true;
    }
    return false;
}

std::optional<DocumentFillScope::Look> DocumentFillScope::Answer(CDokumentendatei* document,
                                                                 const QString& name)
{
    if (!IsPlainFileName(name))
        return std::nullopt;
    // A directory that could not be opened is not tried again for the following documents.
    if (!m_Tried) {
        m_Tried = true;
        OpenDirectory(document, name);
    }
    if (m_Directory < 0)
        return std::nullopt;
    if (m_Last == document && m_LastName == name)
        return m_LastLook;
    // The system's form of the name; an ASCII name is its own, without a text made for it.
    std::string& local = m_Local;
    local.clear();
    if (IsAsciiName(name)) {
        for (const QChar ch : name)
            local.push_back(char(ch.unicode()));
    } else {
        const QByteArray encoded = QFile::encodeName(name);
        local.assign(encoded.constData(), size_t(encoded.size()));
    }
    Look look;
    // A listed regular file is no link, so both answers are true without asking the disk.
    if (IsListedFile(local)) {
        look.entry = look.file = true;
        m_Last = document;
        m_LastName = name;
        m_LastLook = look;
        return look;
    }
    struct stat status
    {
    };
    // A link whose target is missing gives entry true and file false; only a link costs the second
    // call.
    look.entry = ::fstatat(m_Directory, local.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    look.file =
        look.entry && (!S_ISLNK(status.st_mode) || ::fstatat(m_Directory, local.c_str(), &status, 0) == 0);
    m_Last = document;
    m_LastName = name;
    m_LastLook = look;
    return look;
}
