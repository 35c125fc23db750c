/*
 * Finds the lowest unused inbox name by reading the folder once into a set and counting upwards
 * through it. The search reserves nothing: the name counts as taken only once a file of that name
 * exists.
 */
#include "capture/ScanInboxName.h"

#include "files/PathFunctions.h"
#include "platform/FileSystemLayer.h"
#include "text/NumberText.h"

#include <QSet>

namespace {

// The names of the folder in upper case, read once: probing a million names one by one would walk the
// folder for every name that is not there exactly.
ScanInboxListing& Listing()
{
    static ScanInboxListing listing;
    return listing;
}

QSet<QString> TakenNames(const CString& folder)
{
    QSet<QString> names;
    const QStringList listed = Listing() ? Listing()(folder) : FsListFolder(folder);
    for (const QString& name : listed)
        names.insert(name.toUpper());
    return names;
}

} // namespace

void SetScanInboxListing(ScanInboxListing listing)
{
    // An empty function makes TakenNames fall back to FsListFolder.
    Listing() = std::move(listing);
}

CString ScanInboxName(int number, const CString& extension)
{
    return "B" + IntStr(number, 6) + extension;
}

CString NextFreeScanInboxName(const CString& folder, const CString& extension,
                              const CString& writtenExtension)
{
    CString drive, directory, name, ext;
    // Number 1 is only a probe: splitting its path yields the folder part and the extension in the
    // form SplitPath returns them.
    SplitPath(BuildFilename(folder, ScanInboxName(1, extension)), drive, directory, name, ext);
    const CString base = drive + directory;
    const QSet<QString> taken = TakenNames(base);
    // With ".TIF" asked for and ".pdf" written, an existing B000001.PDF also blocks number 1.
    // Extensions that differ only in letter case need no second lookup.
    const bool alsoWritten =
        !writtenExtension.IsEmpty() && writtenExtension.q().compare(ext.q(), Qt::CaseInsensitive) != 0;
    for (int number = 1; number <= lastScanInboxNumber; ++number) {
        if (taken.contains(ScanInboxName(number, ext).q().toUpper()))
            continue;
        if (alsoWritten && taken.contains(ScanInboxName(number, writtenExtension).q().toUpper()))
            continue;
        return base + ScanInboxName(number, ext);
    }
    return CString();
}
