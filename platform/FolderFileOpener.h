#pragma once
// Opens files for reading relative to their folder: the folder of the last file stays open, so a run
// over many files of one folder looks up each file's name only, not its whole path. One opener serves
// one thread.

#include <QByteArray>
#include <QString>

class FolderFileOpener
{
public:
    FolderFileOpener() = default;
    ~FolderFileOpener();
    FolderFileOpener(const FolderFileOpener&) = delete;
    FolderFileOpener& operator=(const FolderFileOpener&) = delete;

    // The file of the system path opened for reading (symbolic links followed), or -1 with errno set.
    // The caller closes the handle.
    int OpenForReading(const QString& nativePath);

private:
    void CloseFolder();

    QByteArray m_folder;
    int m_folderHandle = -1;
};
