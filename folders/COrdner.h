#pragma once
// The folder entry: a branch of the project tree bound to one directory on disk. It owns three child
// lists (binders, subfolders, document files), carries the settings with which new documents are named
// in it, keeps a copy of its whole record in the info file "Ordner.inf" of its directory, and answers
// the requests that entries below it send up the tree.
//
// The project root and the directory entry lie above this folder: they tell their kind themselves
// (CTreeEntry::IsProject, IsDirectory) and are reached through the entry protocol only.

#include "files/CDirectory.h"
#include "files/CFilename.h"
#include "folders/COrdnerInterface.h"
#include "platform/CObArray.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/FileStamp.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeRequests.h"

#include <QByteArray>
#include <QMap>

#include <cstdint>
#include <memory>
#include <vector>

class CCmdUI;
class CReplacementSet;
class CDokumentendatei;
class CGetNextFilename;
class CInsertNewFile;
class CttCreateNewDocumentFromFilename;
class CttDeleteDocumentReferences;
class CttNewOrdnerOnSameLevel;
class CspUpdateSearchInfo;
class CspUpdateSearchInfoFolder;
class CRegister_Optionen;
class InfFileOnDisk;
struct InfFileReadAhead;

// Whether a folder could be pasted from the data object at the entry: true when decided, the answer
// in answer.
bool CanPasteOrdner(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry, CTreeEntry* target,
                    int& answer);

class COrdner : public CTreeEntry
{
    DECLARE_SERIAL(COrdner)
public:
    static constexpr int CurrentSchema = 17;

    COrdner();
    ~COrdner() override;

    void Serialize(CArchive& archive) override;

    // Registers "Ordner" and "Ordner_xml"; may be called any number of times.
    static void RegisterClipboardFormats();

    // The record's fields; texts are handed over as copies, nothing is announced.
    virtual int GetCheckChildren_geschickt() { return m_CheckChildren_geschickt; }
    virtual void SetCheckChildren_geschickt(int value) { m_CheckChildren_geschickt = value; }
    virtual bool HasSubfolders() { return m_Subfolders->GetSize() > 0; }
    virtual CString GetBezeichner() { return m_Bezeichner; }
    virtual void SetBezeichner(const CString& value) { m_Bezeichner = value; }
    virtual CDirectory GetVerzeichnis() { return m_Verzeichnis; }
    virtual void SetVerzeichnis(const CDirectory& value) { m_Verzeichnis = value; }
    virtual int GetSofort_auf_Dokumente_untersuchen() { return m_sofort_auf_Dokumente_untersuchen; }
    virtual void SetSofort_auf_Dokumente_untersuchen(int value)
    {
        m_sofort_auf_Dokumente_untersuchen = value;
    }
    virtual CString GetPfad() { return m_Pfad; }
    virtual void SetPfad(const CString& value) { m_Pfad = value; }
    virtual int GetAktuell() { return m_aktuell; }
    virtual void SetAktuell(int value) { m_aktuell = value; }
    virtual int GetMarkiert() { return m_markiert; }
    virtual void SetMarkiert(int value) { m_markiert = value; }
    virtual CString GetMemo() { return m_Memo; }
    virtual void SetMemo(const CString& value) { m_Memo = value; }
    virtual CString GetDateibezeichnung() { return m_Dateibezeichnung; }
    virtual void SetDateibezeichnung(const CString& value) { m_Dateibezeichnung = value; }
    virtual int GetAnzahl_Stellen() { return m_Anzahl_Stellen; }
    virtual void SetAnzahl_Stellen(int value) { m_Anzahl_Stellen = value; }
    virtual int GetNachste_ID() { return m_nachste_ID; }
    virtual void SetNachste_ID(int value) { m_nachste_ID = value; }
    virtual int GetScan_Datum_ubernehmen() { return m_Scan_Datum_ubernehmen; }
    virtual void SetScan_Datum_ubernehmen(int value) { m_Scan_Datum_ubernehmen = value; }
    virtual int GetOben_einfugen() { return m_oben_einfugen; }
    virtual void SetOben_einfugen(int value) { m_oben_einfugen = value; }
    virtual int GetErfassen_mit___() { return m_Erfassen_mit___; }
    virtual void SetErfassen_mit___(int value) { m_Erfassen_mit___ = value; }
    virtual int GetDateiname_manuell_vergeben() { return m_Dateiname_manuell_vergeben; }
    virtual void SetDateiname_manuell_vergeben(int value) { m_Dateiname_manuell_vergeben = value; }
    virtual int GetOrdner_alphabetisch_sortieren() { return m_Ordner_alphabetisch_sortieren; }
    virtual void SetOrdner_alphabetisch_sortieren(int value) { m_Ordner_alphabetisch_sortieren = value; }
    virtual int GetNicht_bei_der_Suche_einbeziehen() { return m_Nicht_bei_der_Suche_einbeziehen; }
    virtual void SetNicht_bei_der_Suche_einbeziehen(int value) { m_Nicht_bei_der_Suche_einbeziehen = value; }
    virtual int GetFarbe() { return m_Farbe; }
    virtual void SetFarbe(int value) { m_Farbe = value; }
    virtual void DeleteAllBinders();
    virtual bool HasBinders() { return m_Binders->GetSize() > 0; }
    virtual void DeleteAllFolders();
    virtual void DeleteAllDocuments();
    virtual bool HasDocuments() { return m_Documents->GetSize() > 0; }

    int GetSchnelltaste_Strg_() const { return m_Schnelltaste_Strg_; }
    void SetSchnelltaste_Strg_(int value) { m_Schnelltaste_Strg_ = value; }
    CString GetSchnelltaste_Strg_Str() const { return m_Schnelltaste_Strg_Str; }
    void SetSchnelltaste_Strg_Str(const CString& value) { m_Schnelltaste_Strg_Str = value; }
    int GetStruktur_speichern() const { return m_Struktur_speichern; }
    void SetStruktur_speichern(int value) { m_Struktur_speichern = value; }
    int GetVerwende_Indexdatei() const { return m_Verwende_Indexdatei; }
    void SetVerwende_Indexdatei(int value) { m_Verwende_Indexdatei = value; }
    int GetAllowDocumentsMoveFromThisFolder_DragDrop() const { return m_AllowDocumentsMove; }
    void SetAllowDocumentsMoveFromThisFolder_DragDrop(int value) { m_AllowDocumentsMove = value; }
    int GetModifiedFlag() const { return m_modified; }
    void SetModifiedFlag(int value) { m_modified = value; }
    COleDateTime GetInfoReadTimeStamp() const { return m_InfoReadTimeStamp; }
    void SetInfoReadTimeStamp(const COleDateTime& value) { m_InfoReadTimeStamp = value; }
    int GetCurrentVersion() const { return m_CurrentVersion; }
    void SetCurrentVersion(int value) { m_CurrentVersion = value; }
    // A StoreVersion outside 1 to 17 is kept as it is and written as schema 17.
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int value) { m_StoreVersion = value; }

    // The three child lists; never null.
    CObArray* GetBinders() const { return m_Binders; }
    CObArray* GetSubfolders() const { return m_Subfolders; }
    CObArray* GetDocuments() const { return m_Documents; }
    // Appends without announcing (loading, tests, the directory scan).
    void AppendBinder(CTreeEntry* binder);
    void AppendSubfolder(COrdner* folder);
    void AppendDocument(CDokumentendatei* document);

    // The tree protocol.
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    // Takes only a binder: a copy of it, items included, goes first into the binder list.
    CTreeEntry* InsertCopyAsChild(CTreeEntry* entry) override { return AddChild(entry); }
    CTreeEntry* AddChild(CTreeEntry* child);
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    QMenu* GetContextMenu() override;
    void AttachDocument(CObject* object) override;
    void ToggleMarked() override;
    void OnDeleted() override;
    void NotifyObservers(CTreeEntry* oldCopy) override;
    void ResetFormPage() override;
    void OnSelect() override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    int IsChildClass(CObject* object) override;
    CString GetBezeichnung() override;
    CString GetHelpFileName() override { return "FormCOrdner.htm"; }
    // Made in COrdner_Dialog.cpp, where the form registers.
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    void ResetToDefaults() override;
    int IsShownInTree() override;
    CString GetTypeName() override { return "Ordner"; }
    UINT GetXmlClipboardFormat() override;

    // The XML form (binders and documents, not the subfolders) and the clipboard.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    // A new folder read from the data object's "Ordner_xml" text, or null.
    static COrdner* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // Tries a binder first, then a folder.
    int CanPaste(const QMimeData* data) override;
    // A folder from the data object goes right behind this one.
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    // A folder goes behind this one, else a binder first into this folder's binder list.
    void PasteFromClipboard() override;
    void CopyToClipboard() override;

    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    // Visits and requests.
    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    int AcceptToTop(CToTop* request) override;
    int ForgetDocumentName(CttDeleteDocumentReferences* request, int& goOn);
    int AppendFolderInfo(CttOrdnerinfo* request, int& goOn);
    int AppendFolderName(CttOrdnername* request, int& goOn);
    int PrependPathSegment(CttPfadstring* request, int& goOn);
    // The path request's text once a folder of that Pfad below the top level put its segment in front.
    static CString PathBelow(const CString& pfad, const CString& below);
    // 1 with the new folder beside this one; 0 at a top-level folder or without an owning list.
    int CreateSiblingFolder(CttNewOrdnerOnSameLevel* request);

    // The directory and the info file.
    CDirectory GetDirectory();
    CFilename GetInfFileName();
    // The info file of a folder whose directory that is; callable from every thread.
    static CFilename InfFileNameIn(const CDirectory& directory);
    bool HasUsablePfad();
    void SaveInfFile();
    // False when the file could not be written: the folder stays marked changed and so does its project;
    // with the report the failure is shown once until a write succeeds again.
    bool SaveInfFile(bool reportFailure);
    void StoreInfTimeStamp(const CFilename& fileName);
    // The info file was replaced on disk since this folder last read or wrote it (another program saved
    // the project): a write would lose that program's work without asking.
    bool InfFileChangedOnDisk();
    // The project's save: the record is written under a temporary name into the set, which replaces
    // the file together with the project file. False when it cannot be; the failure is handled as one
    // of SaveInfFile.
    bool StageInfFile(CReplacementSet& set, CFilename& fileName, bool reportFailure);
    // The set replaced the file: the folder is saved.
    void InfFileReplaced(const CFilename& fileName);
    // 0 no usable file name, 1 no file, 2 unchanged since the last read or write, 3 must be read.
    int CompareInfTimeStamp(CFilename& fileName, COleDateTime& fileTime);
    bool ReadInfFile(const CFilename& fileName, CTreeDocument* document);
    // The same two steps on one opening of the file: the check leaves it open for the read.
    int CompareInfTimeStamp(CFilename& fileName, COleDateTime& fileTime, InfFileOnDisk& file);
    bool ReadInfFile(const CFilename& fileName, CTreeDocument* document, InfFileOnDisk& file);
    // The info file's bytes read into the folder, the file name standing in what a failure reports;
    // callable from every thread for a folder that belongs to no tree.
    void LoadRecord(QByteArray bytes, const CString& fileName);
    bool TakeOverInfData(const CDirectory& directory, const CFilename& fileName);
    void SetPfadAndNotify(const CString& text);
    void AdoptDirectoryName(const CString& infFilePath);
    bool FinishInfLoad(const COleDateTime& fileTime, const CFilename& fileName);
    // With a read-ahead of the folder's info file, its record stands for the file's as it was then.
    void ReloadInfFile(const CDirectory& directory, InfFileReadAhead* ahead = nullptr);

    // The document cache: upper-cased file name to document (follow-on pages included).
    DocumentFileCache& GetDocumentCache() { return m_DocumentCache; }
    void RebuildDocumentCache();
    // Raises nachste_ID by one and answers the new value.
    int NextId();

    // Whether the folder's parent is the project root.
    bool IsTopLevel();
    // With Ordner_alphabetisch_sortieren set, the documents and then the subfolders are put in the order
    // of their display names; the binders keep theirs.
    void SortChildrenByName();

    // The directory scan: subdirectories become subfolders, files with a listed extension documents.
    // The depth counter is the caller's; it has its start value again afterwards.
    void ScanSubdirectories(int& depth);
    static bool AcceptSubdirectory(const CString& name);
    COrdner* FindOrCreateSubfolder(const CString& name, int& depth);
    void TakeFoundFile(const CString& path, const CString& upperExtensions, int& depth);
    void AddDocumentForFile(const CString& fileName, const CString& title);
    // Before the tree fills the folder's item: scan at depth 0, then sort.
    void OnIdleUpdate() override;
    // The scan of the visit sent after a project was created or opened.
    void ScanOnCheckChildren();
    // A deep folder's directory is built from the way down that a scan or check visit is on, instead
    // of asking up to the top for every folder, with the same result. A plain folder below the top
    // level passes the request for its path on with its own segment in front; the first entry above
    // that does not (the anchor) answers the whole path.
    static bool PassesPathRequestOn(CTreeEntry* entry);
    // The folder's directory is what the anchor makes of the segments from below the anchor down to the
    // folder, as the folder's own request up to the top would ask it.
    struct PathChain
    {
        CString segments;
        CTreeEntry* anchor = nullptr;
        // Folders on it without a Pfad: the first request that uses it gives them one.
        std::vector<COrdner*> unnamed;
    };
    // Its segment of a path request, as the request builds it: the Pfad without leading blanks, and
    // "\\"; an empty Pfad stands for the safe form of the display name, and with name set becomes it.
    CString OwnPathSegment(bool name);
    // The chain of the folder; from the parent's when the parent is the folder on the way before it,
    // else found on the way up.
    static void ChainOf(COrdner* folder, COrdner* parentOnPath, const PathChain& parent, PathChain& chain);
    // The directory, when this folder or its parent is the last on the way.
    bool DirectoryFromScanPath(CDirectory& directory);
    // Excluded from the search walks: not current while only current folders are shown, or left out.
    bool IsExcludedFromSearch();
    // The folder's own answer to the visit; true when the walk ends at this folder.
    bool AnswerOwnVisit(CSpider* visitor);
    int OnUpdateSearchInfo(CspUpdateSearchInfo* visitor, int& goOn);
    int OnUpdateSearchInfoFolder(CspUpdateSearchInfoFolder* visitor, int& goOn);

    // Naming new documents.
    void NextFreeNumberedName(CString& name, CString& path, CString& variantPath, const CString& extension,
                              const CString& directory);
    void CreateScannedDocument(CTreeEntry* parent, CObArray** list, CString& path, CTreeEntry* underCapture,
                               CGetNextFilename* request);
    CString AskScanFileName(CString& name, const CString& drive, const CString& folder,
                            const CString& extension);
    CString MakeUniquePath(CString& name, const CString& drive, const CString& folder,
                           const CString& extension);
    void ApplyNewDocumentRules(CDokumentendatei* document, const CString& description,
                               CGetNextFilename* request, const CString& name, const CString& extension,
                               int& insertAtTop);
    void RegisterNewDocument(CDokumentendatei* document, const CString& name, const CString& extension);

    // Files taken in.
    void AskIntakeTitle(const CString& source, CString& title, const CString& directory);
    CTreeEntry* TakeInFile(const CString& source, const CString& directory,
                           CttCreateNewDocumentFromFilename* request, const CString& title);

    // The commands of the folder's context menu; always 0.
    int OnTreeCommand(UINT commandId) override;
    void AddSubfolder(const CString& name, bool select);
    void NewSubfolderFromDialog();
    void NewBinder();
    void NewParallelFolder();
    void OpenInExplorer();
    void CopyPathToClipboard();
    void ImportDocument();
    void AskAndDelete();
    void CreateIndexTabs();
    void CreateLetterTabs();
    void CreateMonthTabs();
    void CreateNumberTabs(CRegister_Optionen& options);
    void StartKiBatch();
    void PasteTextAsDocument();
    // A new document for the page base + ".html" by the folder's new-document rules, selected.
    CDokumentendatei* AddHtmlDocument(const CString& base, const CString& description);
    // Moves the documents or folders marked anywhere in the active project into this folder.
    void MoveMarkedHere();
    void MoveEntriesHere(const std::vector<COrdner*>& folders,
                         const std::vector<CDokumentendatei*>& documents, std::vector<COrdner*>& touched);
    void MoveFolderHere(COrdner* folder, std::vector<COrdner*>& touched);
    void MoveDocumentHere(const CString& sourceDirectory, CDokumentendatei* document, CTreeEntry* newParent,
                          CObArray* newList, bool relink, std::vector<COrdner*>& touched);
    void MoveDocumentKeepName(CDokumentendatei* document, const CString& sourcePath,
                              const CString& previewFolder, CTreeEntry* newParent, CObArray* newList,
                              bool relink);
    void MoveDocumentRenumbered(CDokumentendatei* document, const CString& sourcePath, CTreeEntry* newParent,
                                CObArray* newList, bool relink);
    void RelinkDocument(CDokumentendatei* document, CTreeEntry* newParent, CObArray* newList);

protected:
    virtual void InsertFileFromTemplate(CInsertNewFile* request);
    virtual CTreeEntry* CreateDocumentFromFile(CttCreateNewDocumentFromFilename* request);
    virtual void ProvideScanFilename(CGetNextFilename* request);

private:
    void SerializeStore(CArchive& archive);
    void SerializeLoad(CArchive& archive);
    // The record that another thread loaded ahead into a folder of its own becomes this new folder's, as
    // if this folder had read it: what the load logged and freed is logged and freed now, and what it
    // raised is raised.
    void TakeReadAhead(InfFileReadAhead& ahead);
    // Everything a load sets, from a folder that was as new as this one when it loaded.
    void TakeLoadedRecord(COrdner& loaded);
    void StoreList(CArchive& archive, CObArray* list, CObArray*& working, bool filter);
    void LoadList(CArchive& archive, CObArray* list, CObArray*& working, const CRuntimeClass* elementClass);
    static void FreeLoadedWorking(CObArray*& working);
    // The check visit's way through the children: while they are visited, this folder's directory counts
    // as one on the way down, which no folder below may scan again.
    void AcceptChildrenOnCheck(CSpider* visitor);
    // AddDocumentForFile with the file name's cache key already made; indexKey says that the key is
    // also the form in which a scan's name index keeps the name.
    void AddDocumentForKey(const CString& fileName, const CString& title, const CString& key, bool indexKey);
    // Whether a folder above this one in the tree read the directory in its last scan.
    bool IsDirectoryOfAncestor(std::uint64_t device, std::uint64_t inode);
    // Subfolder paths and document file names read from a file that are not one name become safe names;
    // a file name that is the full path of a file in the directory (empty: none) names that file.
    void MakeLoadedNamesSafe(const CString& directory);
    // While a load runs, the duplicates go back to the archive, which frees them when it ends, so that
    // nothing it reads later can name a freed document.
    void RebuildDocumentCache(CArchive* loading);
    // Copies a file that could not be read to "Ordner.inf.bak" before it is overwritten.
    void KeepUnreadableInfFile(const CFilename& fileName);
    void ReportWriteFailure(const CFilename& fileName, bool show);
    // The steps before a write: 1 the file name is ready, 0 nothing to write, -1 failed (reported).
    int PrepareInfWrite(CFilename& fileName, bool reportFailure);
    void RemoveOwnSaveJobs(bool withDescendants);

    CObArray* m_Binders;
    CObArray* m_Subfolders;
    CObArray* m_Documents;
    int m_CheckChildren_geschickt = 0;
    CString m_Bezeichner;
    CDirectory m_Verzeichnis;
    int m_sofort_auf_Dokumente_untersuchen = 0;
    CString m_Pfad;
    int m_aktuell = 1;
    int m_markiert = 0;
    CString m_Memo;
    CString m_Dateibezeichnung = "Bild";
    int m_Anzahl_Stellen = 4;
    int m_nachste_ID = 0;
    int m_Scan_Datum_ubernehmen = 0;
    int m_oben_einfugen = 0;
    int m_Erfassen_mit___ = 0;
    int m_Dateiname_manuell_vergeben = 0;
    int m_Ordner_alphabetisch_sortieren = 1;
    int m_Nicht_bei_der_Suche_einbeziehen = 0;
    int m_Farbe = 0;
    int m_Schnelltaste_Strg_ = 0;
    CString m_Schnelltaste_Strg_Str;
    int m_Struktur_speichern = 0;
    int m_Verwende_Indexdatei = 0;
    int m_AllowDocumentsMove = 0;
    DocumentFileCache m_DocumentCache;
    int m_modified = 0;
    COleDateTime m_InfoReadTimeStamp;
    // The info file as it was when this folder last read or wrote it, and as the check before a read
    // found it.
    FileStamp m_InfFileStamp;
    FileStamp m_InfFileStampAtCheck;
    CObArray* m_BinderWorking = nullptr;
    CObArray* m_SubfolderWorking = nullptr;
    CObArray* m_DocumentWorking = nullptr;
    std::unique_ptr<QMenu> m_ContextMenu;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
    // The info file that failed to read, kept as ".bak" before the next write replaces it.
    CString m_UnreadableInfFile;
    // The user is told of a failing write once, until a write succeeds again.
    bool m_WriteFailureShown = false;
    // The last load found the document list damaged.
    bool m_DocumentListDamaged = false;
    // The directory the last scan read (device and inode), so that none below it reads it again.
    bool m_ScannedKnown = false;
    std::uint64_t m_ScannedDevice = 0;
    std::uint64_t m_ScannedInode = 0;
    COrdnerInterface m_Interface;

    friend class FolderRecordFields;
    friend class FolderProperties;
};

// Writes the folder's record into the file through a temporary file; true on success. Failures are
// logged.
bool WriteInfData(COrdner* folder, const CFilename& fileName);
// The folder's record as the info file holds it; false when it cannot be made (logged as a failed write).
bool InfRecordBytes(COrdner* folder, const CFilename& fileName, QByteArray& bytes);
// Reads the folder's info file into the folder when it changed since the last read or write; the
// directory's text becomes the folder's Pfad. True only when every step succeeded.
bool LoadInfData(COrdner* folder, const CDirectory& directory, InfFileReadAhead* ahead = nullptr);
// Two file times count as equal when they lie less than half a second apart; an invalid one never does.
bool InfTimesEqual(const COleDateTime& stored, const COleDateTime& fileTime);
// The ordinal comparison of the display names' UTF-16 code units: every capital before every small
// letter, umlauts after all plain letters.
int CompareFolderEntriesByName(CTreeEntry* first, CTreeEntry* second);
// The project root and the directory entry, as the entries tell their kind.
bool IsProjectRoot(CTreeEntry* entry);
bool IsDirectoryEntry(CTreeEntry* entry);
// The info file name judged by what the system can create: not empty, no control character.
bool IsUsableInfFileName(const CString& path);

// How many times an info file could not be written since the program started: a caller that puts a
// project's modified state back after its own work sees whether a failed write needs it kept.
int InfWriteFailureCount();
