#include "documents/DocumentFillScope.h"

#include "documents/CDokumentendatei.h"
#include "files/PathFunctions.h"
#include "tree/TreeRequests.h"

#include <QFile>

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

} // namespace

DocumentFillScope::DocumentFillScope(const CTreeEntry* parent) : m_Parent(parent), m_Outer(t_Innermost)
{
    t_Innermost = this;
}

DocumentFillScope::~DocumentFillScope()
{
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
    if (!path.endsWith(name) || cut < 2 || path[cut - 1] != '/' || !path.startsWith('/'))
        return false;
    const QString directory = path.left(cut);
    if (directory.contains('\\'))
        return false;
    m_Directory = ::open(QFile::encodeName(directory).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return m_Directory >= 0;
}

std::optional<DocumentFillScope::Look> DocumentFillScope::Answer(CDokumentendatei* document,
                                                                 const QString& name)
{
    if (!IsPlainFileName(name))
        return std::nullopt;
    if (!m_Tried) {
        m_Tried = true;
        OpenDirectory(document, name);
    }
    if (m_Directory < 0)
        return std::nullopt;
    if (m_Last == document && m_LastName == name)
        return m_LastLook;
    const QByteArray local = QFile::encodeName(name);
    struct stat status
    {
    };
    Look look;
    look.entry = ::fstatat(m_Directory, local.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    look.file = look.entry &&
                (!S_ISLNK(status.st_mode) || ::fstatat(m_Directory, local.constData(), &status, 0) == 0);
    m_Last = document;
    m_LastName = name;
    m_LastLook = look;
    return look;
}
