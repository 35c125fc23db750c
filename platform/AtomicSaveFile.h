#pragma once
// A file written whole or not at all, as QSaveFile writes it, but under the program's own temporary
// name (platform/ProgramTemporaryName.h): the bytes go to a new file beside the target (an unnamed one
// where the file system has them), and commit() flushes them to the disk, gives them the temporary name
// and renames that over the target. A write that fails, a cancel or a
// destruction without commit removes the temporary and leaves the target as it was. An existing
// target keeps its permissions; a symbolic link stays a link, and the file it points to is replaced.
// QSaveFile's own temporaries ("<name>.XXXXXX") look like a user's files and cannot be told apart when
// a killed program leaves one behind.

#include <QFile>

class AtomicSaveFile : public QFile
{
public:
    explicit AtomicSaveFile(const QString& targetPath);
    ~AtomicSaveFile() override;
    AtomicSaveFile(const AtomicSaveFile&) = delete;
    AtomicSaveFile& operator=(const AtomicSaveFile&) = delete;

    // Opens the temporary for writing; only QIODevice::WriteOnly (with Text or Unbuffered) is taken.
    bool open(OpenMode mode) override;
    // Puts the written bytes in the target's place; false (and the target unchanged) on any failure.
    bool commit();
    void cancelWriting();

    // The file that commit() replaces (a link's target).
    QString targetPath() const { return m_Target; }
    // The errno of the last failure, 0 when none gave one.
    int systemError() const { return m_SystemError; }

    // For tests: false writes as on a file system without unnamed files, under the temporary name from
    // the start. Answers the setting before.
    static bool SetUnnamedFilesAllowed(bool allowed);

private:
    bool Fail(int error);
    bool NameUnnamed();
    void RemoveTemporary();

    QString m_Target;
    // The temporary's name; empty while the file system keeps the bytes in an unnamed file.
    QString m_Temporary;
    bool m_Unnamed = false;
    bool m_Open = false;
    int m_SystemError = 0;
};
