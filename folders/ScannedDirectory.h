#pragma once
// The directory of one folder scan, read once: its entries as the system gives them (Raw) and, where a
// caller asks for them, as texts in the order of FsListFolderEntries (Entries); the kind of each from
// the listing (a look at the entry by its name only where the listing gives none), and its path the
// directory's normal form followed by the name. While a ScanListingReuse lives, an
// unchanged directory gives the entries of its last listing.

#include "platform/CString.h"
#include "platform/FileSystemLayer.h"
#include "platform/FsFolderListing.h"
#include "tree/IOrdner.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

#include <sys/stat.h>

class CTreeEntry;

class ScannedDirectory
{
public:
    enum EntryKind
    {
        Folder,
        File,
        // A link to a folder: neither a subfolder nor a file.
        Skipped
    };

    // Which entries the folder that scanned the listing last found in its document cache, and that
    // cache as it stood then (a shallow copy: it stays shared with the folder's own until either
    // changes, so a shared one is the same cache).
    struct KnownFiles
    {
        const void* folder = nullptr;
        DocumentFileCache cache;
        std::vector<bool> known;
    };

    // One reading of a directory, shared by the scans that take it again; known's indexes are those
    // of the raw listing.
    struct Listing
    {
        FsFolderListing raw;
        // Built from raw at the first call of Entries.
        bool decoded = false;
        QList<FsFolderEntry> entries;
        KnownFiles knownFiles;
        // BuildFilename(prefixOf, ""), made at the first PathOf.
        bool hasPrefix = false;
        CString prefixOf;
        CString prefix;
    };

    // A directory read on another thread ahead of the scan that will take it: its status before the
    // reading, the moment before that, and the listing (null when there is none to offer).
    struct AheadListing
    {
        QString directory;
        struct stat status
        {
        };
        long long listedAt = 0;
        std::shared_ptr<Listing> listing;
    };
    // Reads the directory, named exactly as the scan will name it, as a scan would; callable from every
    // thread.
    static AheadListing ListAhead(const CString& directory);
    // While a ScanListingReuse lives, the listing read ahead is kept for the scans as one of their own
    // would be, unless one is kept for the directory already; the scans take it on the same terms.
    static void Offer(AheadListing&& ahead);

    // With findIgnoringCase a directory that is not there as written is looked for as the file
    // functions find paths (FsFindExisting); the paths of its entries still begin with the text given.
    explicit ScannedDirectory(const CString& directory, bool findIgnoringCase = false);
    ScannedDirectory(const ScannedDirectory&) = delete;
    ScannedDirectory& operator=(const ScannedDirectory&) = delete;

    // False when the directory is no directory that can be looked at: there is nothing to scan.
    bool IsOpen() const { return m_Open; }
    dev_t Device() const { return m_Status.st_dev; }
    ino_t Inode() const { return m_Status.st_ino; }

    // The entries as texts in the order of FsListFolderEntries.
    const QList<FsFolderEntry>& Entries() const;
    // The entries as the system delivered them.
    const FsFolderListing& Raw() const { return m_Listing->raw; }
    // The listing this scan reads, shared with the scans of the same unchanged directory.
    Listing& SharedListing() const { return *m_Listing; }
    std::shared_ptr<const Listing> ListingPointer() const { return m_Listing; }
    // The directory's status before the listing was read, and the moment before that.
    const struct stat& Status() const { return m_Status; }
    long long ListedAt() const { return m_ListedAt; }
    // Whether a directory of that status then, listed at that moment, still holds the entries listed
    // when its status is now as given: the status is the same, and its last change before the listing
    // lies so far back that a later one would have moved its times.
    static bool StillAsListed(const struct stat& then, long long listedAt, const struct stat& now);
    // A link to a file counts as a file; an entry that cannot be looked at counts as a file.
    EntryKind KindOf(const FsFolderEntry& entry) const;
    // The same for the entry of the raw listing at the index.
    EntryKind KindAt(size_t index) const;
    // As BuildFilename(directory, name), without normalising the directory again for every entry.
    CString PathOf(const QString& name) const;

private:
    // The entries of the directory that exists as onDisk names it; error set when it cannot be read.
    static std::shared_ptr<Listing> ReadListing(const QString& onDisk, DWORD& error);
    // The kind of the entry of that system name, from a look at it.
    EntryKind LookAt(const QByteArray& localName) const;

    CString m_Directory;
    // The directory as it stands on disk, for looking at its entries.
    QString m_OnDisk;
    std::shared_ptr<Listing> m_Listing;
    bool m_Open = false;
    long long m_ListedAt = 0;
    struct stat m_Status
    {
    };
};
