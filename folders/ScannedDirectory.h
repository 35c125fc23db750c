#pragma once
// The directory of one folder scan, opened and read once: its entries in the order of FsListFolder,
// the kind of each from the listing (a look at the entry by its name only where the listing gives
// none), and its path the directory's normal form followed by the name.

#include "platform/CString.h"
#include "platform/FileSystemLayer.h"

#include <QList>
#include <QString>

#include <sys/stat.h>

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

    explicit ScannedDirectory(const CString& directory);
    ~ScannedDirectory();
    ScannedDirectory(const ScannedDirectory&) = delete;
    ScannedDirectory& operator=(const ScannedDirectory&) = delete;

    // False when the directory cannot be opened: there is nothing to scan.
    bool IsOpen() const { return m_Descriptor >= 0; }
    dev_t Device() const { return m_Status.st_dev; }
    ino_t Inode() const { return m_Status.st_ino; }

    const QList<FsFolderEntry>& Entries() const { return m_Entries; }
    // A link to a file counts as a file; an entry that cannot be looked at counts as a file.
    EntryKind KindOf(const FsFolderEntry& entry) const;
    // As BuildFilename(directory, name), without normalising the directory again for every entry.
    CString PathOf(const QString& name) const;

private:
    CString m_Directory;
    CString m_Prefix;
    QList<FsFolderEntry> m_Entries;
    int m_Descriptor = -1;
    struct stat m_Status
    {
    };
};
