/*
 * Sorts out which entries of a raw directory listing a scan has to look at, leaving out regular
 * files whose upper-cased name the document cache holds. The constructor does this work and notes
 * the known files by listing index; Finish, called after the scan, keeps those notes for a later
 * scan of the same folder with the same cache.
 */
#include "folders/FolderScan.h"

#include "folders/ScanListingReuse.h"
#include "options/COptions.h"
#include "platform/FsFolderListing.h"

#include <dirent.h>

FolderScan::FolderScan(const void* folder, const DocumentFileCache& cache, const ScannedDirectory& scanned,
                       bool takeFiles)
    : m_Folder(folder), m_Memo(scanned.SharedListing().knownFiles)
{
    const FsFolderListing& listing = scanned.Raw();
    const size_t count = listing.Size();
    m_ReuseKnown = m_Memo.folder == folder && !cache.isEmpty() && m_Memo.cache.isSharedWith(cache) &&
                   m_Memo.known.size() == count;
    m_KeepKnown = !m_ReuseKnown && ScanListingReuse::IsActive();
    if (m_KeepKnown) {
        m_Known.assign(count, false);
        // The copy shares its data with the cache, so a later change to the cache detaches the
        // two, which isSharedWith in Finish detects without comparing contents.
        m_CacheAtStart = cache;
    }
    for (size_t index = 0; index < count; ++index) {
        const unsigned char type = listing.Type(index);
        if (type == DT_REG) {
            if (!takeFiles || WasKnown(index))
                continue;
            const std::string_view bytes = listing.Bytes(index);
            // Other names skip the lookup and go to the work list, even if the cache should know
            // them.
            if (!cache.isEmpty() && listing.IsAscii(index) && IsPlainName(bytes)) {
                UpperAsciiInto(m_Key, bytes);
                if (cache.contains(CString(m_Key))) {
                    SetKnown(index);
                    continue;
                }
            }
        }
        // With files taken, a directory, a link, a known and an unknown regular file give three
        // work entries and two new files.
        if (type != DT_DIR && takeFiles)
            ++m_NewFiles;
        m_Work.push_back(index);
    }
    listing.SortByName(m_Work);
}

const CString& FolderScan::UpperExtensions()
{
    if (!m_HasExtensions) {
        m_UpperExtensions = CString(theOptions.Erweiterungen.q().toUpper());
        m_HasExtensions = true;
    }
    return m_UpperExtensions;
}

// The extension has to come in upper case, as the list is upper-cased and the search respects
// case.
bool FolderScan::IsListedExtension(QStringView extension)
{
    if (extension != m_LastExtension) {
        m_LastExtension = extension.toString();
        m_LastListed = UpperExtensions().q().contains(extension);
    }
    return m_LastListed;
}

void FolderScan::Finish(const DocumentFileCache& cache)
{
    // Kept only when the cache did not change during the scan, so that every answer holds for it.
    if (m_KeepKnown && m_CacheAtStart.isSharedWith(cache))
        m_Memo = ScannedDirectory::KnownFiles{m_Folder, cache, std::move(m_Known)};
}

bool FolderScan::IsPlainName(std::string_view name)
{
    for (const char byte : name) {
        if (byte == '/' || byte == '\\' || byte == ':')
            return false;
    }
    return true;
}

void FolderScan::UpperAsciiInto(QString& text, std::string_view name)
{
    text.resize(qsizetype(name.size()));
    QChar* out = text.data();
    for (size_t i = 0; i < name.size(); ++i) {
        const char byte = name[i];
        // The distance is 32, so 'd' (100) becomes 'D' (68).
        out[i] = QLatin1Char(byte >= 'a' && byte <= 'z' ? char(byte - ('a' - 'A')) : byte);
    }
}
