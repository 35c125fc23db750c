/*
 * Passes one listing from a scan to the fill after it through a single static slot. Each Keep
 * overwrites the slot and each Take empties it, even when asked for another folder. The folder
 * pointer is only compared, never followed.
 */
#include "folders/LastScanListing.h"

#include "folders/ScannedDirectory.h"

namespace {

struct LastScan
{
    const COrdner* folder = nullptr;
    std::shared_ptr<const ScannedDirectory::Listing> listing;
    struct stat status
    {
    };
    long long listedAt = 0;
};

LastScan& Last()
{
    static LastScan last;
    return last;
}

} // namespace

void KeepLastScanListing(const COrdner* folder, const ScannedDirectory& scanned)
{
    LastScan& last = Last();
    last.folder = folder;
    last.listing = scanned.ListingPointer();
    last.status = scanned.Status();
    last.listedAt = scanned.ListedAt();
}

DocumentFillScope::ScannedEntries TakeLastScanListing(const COrdner* folder)
{
    LastScan taken;
    std::swap(taken, Last());
    if (taken.folder != folder || !taken.listing)
        return {};
    DocumentFillScope::ScannedEntries entries;
    // This pointer aims at raw but shares ownership of the whole Listing, which therefore lives as
    // long as the entries do.
    entries.listing = std::shared_ptr<const FsFolderListing>(taken.listing, &taken.listing->raw);
    entries.stillListed = [status = taken.status, listedAt = taken.listedAt](const struct stat& now) {
        return ScannedDirectory::StillAsListed(status, listedAt, now);
    };
    return entries;
}
