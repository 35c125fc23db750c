#pragma once
// One open project: the document owns the project root (a CProjekt) and through it every entry of the
// project tree, reads and writes the project file, and ties the project's side effects to its life:
// after a new or opened project the directories are checked and the panes refreshed, after a save the
// folders write their info files, and when the project closes the queued jobs are dropped.
//
// The project file is one archive: the int32 1, then the root's own Serialize output without a class
// tag. A file that begins with another number is refused and left as it is. A save writes the project
// file and the changed folders' info files under temporary names beside them and renames them together
// through a journal beside the project file, so a failed or killed save keeps the old files, and the
// next open sees all of the old or all of the new ones.
//
// While a project is open its lock beside the project file tells another running Velk so, which asks
// before it opens the project too; a save asks before it overwrites a file that another program saved
// since this project read it.

#include "platform/CString.h"
#include "platform/FileStamp.h"
#include "tree/CTreeDocument.h"

#include <functional>

class CArchive;
class CProjekt;

class CVELK_Dokument : public CTreeDocument
{
    DECLARE_SERIAL(CVELK_Dokument)
public:
    CVELK_Dokument();
    ~CVELK_Dokument() override;

    void Serialize(CArchive& archive) override;
    BOOL IsModified() override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const CString& path) override;
    BOOL OnSaveDocument(const CString& path) override;
    void OnCloseDocument() override;
    // Before a project window closes: the queued jobs are dropped.
    virtual void PreCloseFrame(QWidget* frame);
    // Saves to the path, or through the save-as question when there is none or the file is read-only.
    BOOL DoFileSave() override;
    // The save-as question (the path answered by the chooser), then the save; the new path is kept.
    virtual BOOL DoSave(const CString& path, BOOL replace = TRUE);
    void SetPathName(const CString& path) override;
    // The project window's caption shows the title.
    void SetTitle(const CString& title) override;
    // The title follows the file name, with "*" while the project is modified.
    void UpdateTitle();

    int IsDragDropAllowed() override;
    void SetRootEntry(CTreeEntry* entry) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl) override;
    void AcceptAlongPath(const CString& path, CSpider* visitor) override;
    void Accept(CSpider* visitor) override;
    CTreeEntry* GetRootEntry() override;
    CTreeEntry* ReplaceRootEntry(CTreeEntry* entry) override;
    // A copy through a copy archive; the caller owns it.
    virtual CVELK_Dokument* CloneDocument();

    CProjekt* GetProjekt() const { return m_pRoot; }
    int GetSchemaRead() const { return m_nSchemaRead; }
    int GetSchemaToWrite() const { return m_nSchemaToWrite; }

private:
    // Steps 2 to 4 of a new or opened project.
    void AfterProjectReady();
    // The project's lock follows its file; none is taken while another running program holds it.
    void HoldLockFor(const CString& path);
    // Whether the user lets the save overwrite the files another program changed since they were read.
    bool MayOverwriteChangedFiles(const CString& path);

    CProjekt* m_pRoot = nullptr;
    int m_nSchemaRead = 1;
    int m_nSchemaToWrite = 1;
    // Set by a load that met another schema than 1; the open refuses the file then.
    bool m_bUnknownFormat = false;
    // The project file whose lock this project holds; empty when it holds none.
    QString m_LockedPath;
    // The project file as it was read or last written.
    QString m_StampedPath;
    FileStamp m_ProjectFileStamp;
};

// Set once a project was created or opened in this process; the project tree rebuilds itself on
// hint 6 only then.
bool ProjectCreatedOrOpened();
void SetProjectCreatedOrOpened(bool value);

// The save-as question: the suggested path in, the chosen path out (empty: cancelled). The program
// asks with the file dialog; tests install their own answer. Answers the chooser set before.
using SavePathChooser = std::function<CString(const CString& suggestedPath)>;
SavePathChooser SetSavePathChooser(SavePathChooser chooser);

// The journal of a save beside its project file.
QString ProjectSaveJournalPath(const QString& projectPath);

// The message of a refused project file.
inline constexpr char UnknownProjectFormatText[] = "Die Projektdatei hat ein unbekanntes Format.";
