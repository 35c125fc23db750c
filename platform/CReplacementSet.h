#pragma once
// Files that replace their old versions together: a save of a project and its info files is seen by
// the next open wholly or not at all. Each new file is first written in full under a temporary name
// beside its target, and the journal beside the project file lists the temporaries while they are
// written; the commit then replaces that list at once by the renames still to do, renames, and removes
// the journal. An open that finds a journal finishes it first (FinishInterruptedReplacement): a list of
// temporaries is removed with them and the old files stay; of the renames, every temporary still there
// takes its place, or, when one is missing before any rename was done, the temporaries go and the old
// files stay.
//
// The journal names the files it renames and removes, so the recovery takes only targets that the
// caller accepts and temporaries that are named as a temporary of their target.
//
// The temporary of a file is named as the program's other replacing writes name theirs: the target's
// name with a dot and six letters, so that one left by a killed program is known and cleaned up the
// same way.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CReplacementSet
{
public:
    explicit CReplacementSet(QString journalPath);
    // Temporaries not committed are removed.
    ~CReplacementSet();
    CReplacementSet(const CReplacementSet&) = delete;
    CReplacementSet& operator=(const CReplacementSet&) = delete;

    // Writes the bytes in full under a temporary name beside the target (a system path). False, with
    // the system's error number, when it cannot; nothing of it is left then. A journal that is there
    // already (another program's save going on, or one not finished) fails the first file with EEXIST.
    // The temporary is synced to the disk on a thread of the shared pool; Commit waits for every sync
    // before it lists the renames.
    bool Stage(const QString& target, const QByteArray& bytes, int* error = nullptr);

    // Renames every staged file over its target. False when the journal could not be written (then no
    // file was replaced and the temporaries are gone) or when a rename failed (the others took their
    // place; the journal stays, and the next open finishes it). failedTarget names the file that failed.
    // A temporary that could not be synced fails the whole set as the journal does: nothing replaced.
    bool Commit(int* error = nullptr, QString* failedTarget = nullptr);
    // Removes the staged temporaries; the targets stay as they are.
    void Discard();

    // Tests: called after each temporary written, after the journal was written and after each rename.
    static std::function<void()> SetStepObserver(std::function<void()> observer);

private:
    struct StagedFile
    {
        QString target;
        QString temporary;
        QByteArray digest;
    };

    struct Syncs;
    int FinishSyncs();

    QString m_JournalPath;
    // The list of temporaries while they are written; -1 before the first.
    int m_List = -1;
    std::vector<StagedFile> m_Files;
    std::unique_ptr<Syncs> m_Syncs;
    // The process's umask, read at the first file; -1 before.
    int m_Umask = -1;
};

struct ReplacementRecovery
{
    enum Outcome
    {
        // No journal: the last save ended.
        Nothing,
        // Every file of the interrupted save took its place.
        Completed,
        // A file of the save was missing before any took its place: the old files stay.
        RolledBack,
        // Some files had taken their place and others were gone: the files named in missing are old.
        Incomplete,
        // The journal could not be read or a rename failed; it stays for a later try.
        Damaged
    };
    Outcome outcome = Nothing;
    QStringList missing;
};

// acceptedTarget: whether the journal may replace the file at that system path.
ReplacementRecovery FinishInterruptedReplacement(const QString& journalPath,
                                                 const std::function<bool(const QString&)>& acceptedTarget);
