/*
 * Lists a directory for a scan and, while a ScanListingReuse lives, keeps the result in one static
 * map, so that a later scan can share it after a single status check. A listing enters the map
 * either from the constructor or from ListAhead by way of Offer. Each carries the status and the
 * moment taken before it was read, and StillAsListed judges by these whether it may be used again.
 * The decoded entries and the path prefix are filled in on demand inside the shared Listing, so
 * every scan that holds it profits from them.
 */
#include "folders/ScannedDirectory.h"

#include "files/PathFunctions.h"
#include "files/PathSeparator.h"
#include "folders/ScanListingReuse.h"

#include <QFile>
#include <QHash>

#include <ctime>

#include <dirent.h>
#include <fcntl.h>

namespace {

// A directory changed this close to its listing may change again within the same tick of the file
// system's clock (two seconds on the coarsest ones) without its times moving.
constexpr long long kSettledNanoseconds = 2'000'000'000LL;

long long Nanoseconds(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1'000'000'000LL + time.tv_nsec;
}

struct KeptListing
{
    struct stat status;
    long long listedAt;
    std::shared_ptr<ScannedDirectory::Listing> listing;
};

struct ReuseState
{
    int scopes = 0;
    QHash<QString, KeptListing> listings;
};

ReuseState& Reuse()
{
    static ReuseState state;
    return state;
}

bool SameStatus(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_nlink == b.st_nlink && Nanoseconds(a.st_mtim) == Nanoseconds(b.st_mtim) &&
           Nanoseconds(a.st_ctim) == Nanoseconds(b.st_ctim);
}

long long Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

} // namespace

ScanListingReuse::ScanListingReuse()
{
    ++Reuse().scopes;
}

ScanListingReuse::~ScanListingReuse()
{
    // Scopes may nest; only the last one to end brings the count to 0 and drops the listings.
    // Scans still holding one keep it alive through their shared pointer.
    if (--Reuse().scopes == 0)
        Reuse().listings.clear();
}

bool ScanListingReuse::IsActive()
{
    return Reuse().scopes > 0;
}

ScannedDirectory::ScannedDirectory(const CString& directory, bool findIgnoringCase)
    : m_Directory(directory), m_OnDisk(directory.q())
{
    // The clock is read before the status, and the status before the entries. A change made during
    // the reading then shows as a differing status or as too recent, and the listing is not taken
    // again.
    const long long before = Now();
    bool found = ::stat(QFile::encodeName(m_OnDisk).constData(), &m_Status) == 0;
    if (!found && findIgnoringCase) {
        m_OnDisk = FsFindExisting(directory);
        found = !m_OnDisk.isEmpty() && ::stat(QFile::encodeName(m_OnDisk).constData(), &m_Status) == 0;
    }
    if (!found || !S_ISDIR(m_Status.st_mode)) {
        // An empty listing stands in, so that Entries, Raw and PathOf work without a null check
        // even when IsOpen is false.
        m_Listing = std::make_shared<Listing>();
        return;
    }
    const QString key = m_OnDisk;
    m_Open = true;
    const bool reuse = ScanListingReuse::IsActive();
    if (reuse) {
        const auto kept = Reuse().listings.constFind(key);
        if (kept != Reuse().listings.constEnd() && StillAsListed(kept->status, kept->listedAt, m_Status)) {
            m_Listing = kept->listing;
            m_ListedAt = kept->listedAt;
            return;
        }
    }
    m_ListedAt = before;
    DWORD error = 0;
    m_Listing = ReadListing(m_OnDisk, error);
    // A listing that failed is used by this scan but not kept, so the next scan tries again. The
    // insert replaces an outdated listing under the same key.
    if (reuse && error == 0)
        Reuse().listings.insert(key, KeptListing{m_Status, before, m_Listing});
}

bool ScannedDirectory::StillAsListed(const struct stat& then, long long listedAt, const struct stat& now)
{
    if (!SameStatus(then, now))
        return false;
    // With equal statuses it does not matter which one the times come from. The later of the two
    // must lie two seconds before the listing: listed at second 100, a change at 98 passes (98 + 2
    // <= 100), one at 99 does not.
    const long long changed = std::max(Nanoseconds(now.st_mtim), Nanoseconds(now.st_ctim));
    return changed + kSettledNanoseconds <= listedAt;
}

std::shared_ptr<ScannedDirectory::Listing> ScannedDirectory::ReadListing(const QString& onDisk, DWORD& error)
{
    auto listing = std::make_shared<Listing>();
    error = 0;
    const QString existing = FsFindExisting(CString(onDisk));
    if (existing.isEmpty())
        error = ERROR_PATH_NOT_FOUND;
    else
        listing->raw.Read(existing, &error);
    return listing;
}

// Works only on its own result and leaves the map to Offer, because nothing locks the map. The
// order of clock, status and entries is that of the constructor, so StillAsListed judges both
// kinds alike.
ScannedDirectory::AheadListing ScannedDirectory::ListAhead(const CString& directory)
{
    AheadListing ahead;
    ahead.directory = directory.q();
    ahead.listedAt = Now();
    if (::stat(QFile::encodeName(ahead.directory).constData(), &ahead.status) != 0 || !S_ISDIR(ahead.status.st_mode))
        return ahead;
    DWORD error = 0;
    std::shared_ptr<Listing> listing = ReadListing(ahead.directory, error);
    if (error == 0)
        ahead.listing = std::move(listing);
    return ahead;
}

void ScannedDirectory::Offer(AheadListing&& ahead)
{
    // A listing already kept wins, even an outdated one; the constructor finds that out by its
    // status and reads the directory anew.
    if (!ahead.listing || !ScanListingReuse::IsActive() || Reuse().listings.contains(ahead.directory))
        return;
    Reuse().listings.insert(ahead.directory, KeptListing{ahead.status, ahead.listedAt, std::move(ahead.listing)});
}

const QList<FsFolderEntry>& ScannedDirectory::Entries() const
{
    Listing& listing = *m_Listing;
    if (!listing.decoded) {
        listing.entries = FsSortedEntries(listing.raw);
        listing.decoded = true;
    }
    return listing.entries;
}

ScannedDirectory::EntryKind ScannedDirectory::KindOf(const FsFolderEntry& entry) const
{
    if (entry.type == DT_DIR)
        return Folder;
    if (entry.type == DT_REG)
        return File;
    return LookAt(QFile::encodeName(entry.name));
}

ScannedDirectory::EntryKind ScannedDirectory::KindAt(size_t index) const
{
    const unsigned char type = m_Listing->raw.Type(index);
    if (type == DT_DIR)
        return Folder;
    if (type == DT_REG)
        return File;
    const std::string_view bytes = m_Listing->raw.Bytes(index);
    // The name goes on as the bytes the system gave, without a detour through QString and back.
    return LookAt(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

ScannedDirectory::EntryKind ScannedDirectory::LookAt(const QByteArray& localName) const
{
    // A link, or an entry of a file system that gives no type.
    const QByteArray local = QFile::encodeName(m_OnDisk) + '/' + localName;
    struct stat status
    {
    };
    // lstat looks at the link itself, so that a link to a folder can be told from a real folder;
    // stat would report both as a directory.
    if (::lstat(local.constData(), &status) != 0)
        return File;
    if (S_ISDIR(status.st_mode))
        return Folder;
    if (!S_ISLNK(status.st_mode))
        return File;
    // Here stat follows the link. One that leads nowhere makes the call fail and so counts as a
    // file.
    if (::stat(local.constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return Skipped;
    return File;
}

CString ScannedDirectory::PathOf(const QString& name) const
{
    // Names that are dots or contain a separator are left to BuildFilename; simply appending them
    // would put them into the path as they stand.
    const bool plain = name != "." && name != ".." && !name.contains('/') && !name.contains('\\');
    if (!plain)
        return BuildFilename(m_Directory, CString(name));
    // The directory's normal form, made once for the scans that share the listing.
    Listing& listing = *m_Listing;
    // Scans sharing the listing may have been given the directory in different spellings, so the
    // prefix is made again when the text differs.
    if (!listing.hasPrefix || listing.prefixOf != m_Directory) {
        listing.prefix = BuildFilename(m_Directory, CString());
        listing.prefixOf = m_Directory;
        listing.hasPrefix = true;
    }
    // Appending needs the separator at the end of the prefix: without it "dir" and "a.txt" would
    // become "dira.txt", so that case goes to BuildFilename.
    if (EndsWithPathSeparator(listing.prefix))
        return CString(listing.prefix.q() + name);
    return BuildFilename(m_Directory, CString(name));
}
