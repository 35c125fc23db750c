#pragma once
// While one of these lives, a directory that a folder scan has listed is listed again only when it has
// changed: the next scan of it takes the same entries when the directory's status (device, inode,
// modification and change times, size, link count) is the same and its last change lies at least two
// seconds before the first listing, so that a change in the same tick of the file system's clock is
// never missed. The check after opening scans every new folder three times in a row; this makes the
// second and the third scan cost one status call each. The listings are dropped when the outermost one
// ends.

class ScanListingReuse
{
public:
    ScanListingReuse();
    ~ScanListingReuse();
    ScanListingReuse(const ScanListingReuse&) = delete;
    ScanListingReuse& operator=(const ScanListingReuse&) = delete;

    static bool IsActive();
};
