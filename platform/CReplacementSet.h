#pragma once
// Files that replace their old versions together: a save of a project and its info files is seen by
// the next open wholly or not at all. Each new file is first written in full under a temporary name
// beside its target; the commit then notes every rename still to do in a journal beside the project
// file, renames, and removes the journal. An open that finds a journal finishes it first
// (FinishInterruptedReplacement): every temporary still there takes its place, or, when one is missing
// before any rename was done, the temporaries go and the old files stay.
//
// The temporary of a file is named as the program's other replacing writes name theirs: the target's
// name with a dot and six letters, so that one left by a killed program is known and cleaned up the
// same way.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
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
    // the system's error number, when it cannot; nothing of it is left then.
    bool Stage(const QString& target, const QByteArray& bytes, int* error = nullptr);
    bool IsEmpty() const { return m_Files.empty(); }
    QStringList Targets() const;

    // Renames every staged file over its target. False when the journal could not be written (then no
    // file was replaced and the temporaries are gone) or when a rename failed (the others took their
    // place; the journal stays, and the next open finishes it). failedTarget names the file that failed.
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

    QString m_JournalPath;
    std::vector<StagedFile> m_Files;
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

ReplacementRecovery FinishInterruptedReplacement(const QString& journalPath);
