#pragma once
// What one scan of a folder's directory keeps besides the folder: the answers of the document cache for
// the listed files (kept with the listing when the scan ends, so that the same listing scanned again by
// the same folder with the same cache asks nothing again), the entries left to take in the order of
// their names, and the option "Erweiterungen" upper-cased at the first file that needs it, with the
// answer for the last extension asked (most files of a directory share theirs).

#include "folders/ScannedDirectory.h"
#include "platform/CString.h"
#include "tree/IOrdner.h"

#include <QString>
#include <QStringView>

#include <string_view>
#include <vector>

class FolderScan
{
public:
    // The first pass over the listing: the regular files that the cache knows are passed over as the
    // system lists them, with no text made of their names; files are looked at only with takeFiles.
    FolderScan(const void* folder, const DocumentFileCache& cache, const ScannedDirectory& scanned,
               bool takeFiles);
    FolderScan(const FolderScan&) = delete;
    FolderScan& operator=(const FolderScan&) = delete;

    // The entries left, in the order of their names: subfolders and the files the cache may not know.
    const std::vector<size_t>& Work() const { return m_Work; }
    // How many of them are files.
    size_t NewFiles() const { return m_NewFiles; }
    // The last scan of the same listing by the same folder, with the same cache, found the file known.
    bool WasKnown(size_t index) const { return m_ReuseKnown && m_Memo.known[index]; }
    // The cache knows the file: the next scan of the listing need not ask.
    void SetKnown(size_t index)
    {
        if (m_KeepKnown)
            m_Known[index] = true;
    }
    // The storage of the cache key made for a name.
    QString& Key() { return m_Key; }
    const CString& UpperExtensions();
    // Whether the upper-case extension stands in the upper-case list as a plain substring.
    bool IsListedExtension(QStringView extension);
    // The answers are kept with the listing when the cache is still the one of the start.
    void Finish(const DocumentFileCache& cache);

    // Asked for every file of every scan: one look at each byte.
    static bool IsPlainName(std::string_view name);
    // The name of ASCII bytes upper-cased as QString::toUpper does it, into the text, whose storage is
    // used again when nothing else holds it.
    static void UpperAsciiInto(QString& text, std::string_view name);

private:
    const void* m_Folder;
    ScannedDirectory::KnownFiles& m_Memo;
    std::vector<bool> m_Known;
    DocumentFileCache m_CacheAtStart;
    bool m_ReuseKnown = false;
    bool m_KeepKnown = false;
    QString m_Key;
    std::vector<size_t> m_Work;
    size_t m_NewFiles = 0;
    bool m_HasExtensions = false;
    CString m_UpperExtensions;
    QString m_LastExtension;
    // Every text holds the empty one.
    bool m_LastListed = true;
};
