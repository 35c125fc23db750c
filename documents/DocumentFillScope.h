#pragma once
// While one lives on a thread, the documents of one list that a fill of the tree puts in answer whether
// their file is there with one look relative to their folder's directory, opened once: no path is
// built for them and no lookup walks the whole path. A document asked twice in a row for the same file
// (shown at all, then its icon) is answered from the one look. Only documents whose parent is the
// entry given and whose file name is a plain name are answered; every other question goes to the disk
// as before. Given the listing that the folder's scan read just now, a file that it lists as a regular
// file is there without a look, as long as the directory's status says that it still holds what was
// listed.

#include "platform/CString.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

class FsFolderListing;

class CDokumentendatei;
class CTreeEntry;

class DocumentFillScope
{
public:
    // A listing of the folder's directory and whether the directory, of the status given, still holds
    // its entries.
    struct ScannedEntries
    {
        std::shared_ptr<const FsFolderListing> listing;
        std::function<bool(const struct stat&)> stillListed;
    };

    explicit DocumentFillScope(const CTreeEntry* parent, ScannedEntries scanned = {});
    ~DocumentFillScope();
    DocumentFillScope(const DocumentFillScope&) = delete;
    DocumentFillScope& operator=(const DocumentFillScope&) = delete;

    struct Look
    {
        // An entry of exactly that name is there (as an lstat finds it).
        bool entry = false;
        // It is there through links as well (as a stat finds it).
        bool file = false;
    };
    // The look at the document's file when the innermost scope of the thread answers for it.
    static std::optional<Look> LookAt(CDokumentendatei* document, const CString& fileName);

private:
    std::optional<Look> Answer(CDokumentendatei* document, const QString& name);
    // The folder's directory from the document's own path request; false when it cannot serve.
    bool OpenDirectory(CDokumentendatei* document, const QString& name);
    // The regular files of the listing, when it still holds for the directory opened.
    void IndexListedFiles();
    bool IsListedFile(std::string_view name) const;

    const CTreeEntry* m_Parent;
    DocumentFillScope* m_Outer;
    bool m_Tried = false;
    int m_Directory = -1;
    ScannedEntries m_Scanned;
    // Open addressing over the listing's indexes plus one (below the upper half of the name's hash);
    // empty without a listing that holds.
    std::vector<std::uint64_t> m_Listed;
    // The system's form of the name looked at last; its storage serves every look.
    std::string m_Local;
    const CDokumentendatei* m_Last = nullptr;
    QString m_LastName;
    Look m_LastLook;
};
