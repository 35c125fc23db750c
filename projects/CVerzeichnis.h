#pragma once
// A directory entry: a top-level branch of the project tree bound to one absolute directory on disk,
// holding binders, folders (one per subdirectory) and document files (one per file of the directory).
// The project file keeps its binders and documents; from schema 2 on its folders are rebuilt from the
// subdirectories whenever the directory is looked at.
//
// Archive form, after the int32 schema: data note, Bezeichnung, _Verzeichnis, Memo, Dateibezeichnung,
// Anzahl_Stellen, nachste_ID, Schnelltaste_Strg_, from schema 3 sofort_auf_Dokumente_untersuchen, from 4
// Ordner_alphabetisch_sortieren, from 5 Dateiname_manuell_vergeben; then the binder list, in schema 1
// the folder list, and the document list. A copy archive (file name ".") carries no lists.

#include "files/CDirectory.h"
#include "folders/ScanNameIndex.h"
#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeRequests.h"

#include <QSet>
#include <QString>

#include <memory>

class CCmdUI;
class CDokumentendatei;
class CGetNextFilename;
class COrdner;
class FolderReadAhead;
class CspUpdateSearchInfoFolder;
class CttCreateNewDocumentFromFilename;

// Whether a directory could be pasted from the data object at the entry: true when decided, the answer
// in answer.
bool CanPasteVerzeichnis(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry,
                         CTreeEntry* target, int& answer);

class CVerzeichnis : public CTreeEntry
{
    DECLARE_SERIAL(CVerzeichnis)
public:
    static constexpr int CurrentSchema = 6;

    CVerzeichnis() = default;
    ~CVerzeichnis() override;

    void Serialize(CArchive& archive) override;
    int Accept(CSpider* visitor) override;
    // Every binder, folder and document, then the directory itself.
    int AcceptChildren(CSpider* visitor) override;
    virtual int AcceptChildrenFirst(CSpider* visitor) { return AcceptChildren(visitor); }
    int AcceptToTop(CToTop* request) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    int HasShownChildren(int onlyShown) override;
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void AttachDocument(CObject* object) override;
    CString GetBezeichnung() override;
    int GetImageIndex() override;
    // Deletes the children and the data note and forgets that the directory was looked at; the texts,
    // numbers and flags stay.
    void ResetToDefaults() override;
    CString GetTypeName() override { return "Verzeichnis"; }
    bool IsDirectory() const override { return true; }
    CString GetHelpFileName() override { return "FormCVerzeichnis.htm"; }
    // Made in CVerzeichnis_Dialog.cpp, where the form registers.
    CRuntimeClass* GetFormClass() override;
    UINT GetXmlClipboardFormat() override;
    // Registers "Verzeichnis" and "Verzeichnis_xml"; may be called any number of times.
    static void RegisterClipboardFormats();
    // Takes only a binder: a copy of it goes first into the binder list, announced.
    CTreeEntry* InsertCopyAsChild(CTreeEntry* entry) override { return AddChild(entry); }
    CTreeEntry* AddChild(CTreeEntry* child);
    int IsChildClass(CObject* object) override;
    void ResetFormPage() override;
    // The first selection scans deeply; the keyword index is rebuilt from the directory.
    void OnSelect() override;

    // The properties by name and their "[name]" placeholders.
    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    // The XML form carries binders, folders and documents.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    static CVerzeichnis* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    int CanPaste(const QMimeData* data) override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    void PasteFromClipboard() override;
    void CopyToClipboard() override;

    // Menu 13016 and its commands.
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;
    // "Neuer Ordner": a folder from the dialog's name and path goes to the front, with its info file.
    void NewFolderFromDialog();
    // "Ordner im Explorer öffnen": the directory in the desktop's file manager; nothing waits for it.
    void OpenInExplorer();

    // The directory on disk: a relative _Verzeichnis below the documents folder, an absolute one kept.
    CString GetResolvedDirectory();
    // _Verzeichnis as a folder value.
    CDirectory GetDirectory() { return CDirectory(m_Verzeichnis); }
    // Scans again when the directory was looked at before or scans at once.
    virtual void Rescan();

    // The directory scan: subdirectories become folders, listed files documents. Nothing is removed.
    void ScanDirectory(bool deep);
    void TakeFoundSubdirectory(const CString& name, bool deep);
    // Whether some folder of the list has this Pfad (compared exactly).
    bool HasFolderNamed(const CString& name);
    COrdner* CreateFolderForSubdirectory(const CString& name);
    // Whether a subdirectory of that name becomes a new folder of this entry's scan.
    bool IsNewFolderName(const CString& name);
    void TakeFoundFile(const CString& path, const CString& upperExtensions);
    void AddDocumentForFile(const CString& fileName, const CString& title);

    // The intake of scanned pages and of files from the scan inbox.
    int ProvideScanFilename(CGetNextFilename* request, int& goOn);
    void NextFreeFilename(CString& path, CString& name, const CString& extension);
    CDokumentendatei* CreateScannedDocument(const CString& path, const CString& name,
                                            CGetNextFilename* request);
    int CreateDocumentFromFile(CttCreateNewDocumentFromFilename* request);
    // Asks until the user gives a free name that is one name (and whose ".txt" is free as well when
    // the file brings a side file); Cancel asks again.
    void AskIntakeName(const CString& proposed, CString& name, CString& target, const CString& drive,
                       const CString& folder, const CString& extension, bool withSideFile);
    void MoveTextSideFile(CttCreateNewDocumentFromFilename* request, const CString& drive,
                          const CString& folder, const CString& title, const CString& target);

    void AppendFolderInfo(CttOrdnerinfo* request);
    void AppendFolderName(CttOrdnername* request);
    void AddToFolderList(CspUpdateSearchInfoFolder* visitor);

    virtual CString GetBezeichnungText() { return m_Bezeichnung; }
    virtual void SetBezeichnungText(const CString& value) { m_Bezeichnung = value; }
    virtual CString Get_Verzeichnis() { return m_Verzeichnis; }
    virtual void Set_Verzeichnis(const CString& value) { m_Verzeichnis = value; }
    virtual CString GetMemo() { return m_Memo; }
    virtual void SetMemo(const CString& value) { m_Memo = value; }
    virtual CString GetDateibezeichnung() { return m_Dateibezeichnung; }
    virtual void SetDateibezeichnung(const CString& value) { m_Dateibezeichnung = value; }
    virtual int GetAnzahl_Stellen() { return m_Anzahl_Stellen; }
    virtual void SetAnzahl_Stellen(int value) { m_Anzahl_Stellen = value; }
    virtual int Getnachste_ID() { return m_nachste_ID; }
    virtual void Setnachste_ID(int value) { m_nachste_ID = value; }
    virtual int GetSchnelltaste_Strg_() { return m_Schnelltaste_Strg_; }
    virtual void SetSchnelltaste_Strg_(int value) { m_Schnelltaste_Strg_ = value; }
    virtual int Getsofort_auf_Dokumente_untersuchen() { return m_sofort_auf_Dokumente_untersuchen; }
    virtual void Setsofort_auf_Dokumente_untersuchen(int value)
    {
        m_sofort_auf_Dokumente_untersuchen = value;
    }
    virtual int GetOrdner_alphabetisch_sortieren() { return m_Ordner_alphabetisch_sortieren; }
    virtual void SetOrdner_alphabetisch_sortieren(int value) { m_Ordner_alphabetisch_sortieren = value; }
    virtual int GetDateiname_manuell_vergeben() { return m_Dateiname_manuell_vergeben; }
    virtual void SetDateiname_manuell_vergeben(int value) { m_Dateiname_manuell_vergeben = value; }
    virtual void DeleteAllBinders();
    virtual int HasBinders() { return m_Mappen.IsEmpty() ? 0 : 1; }
    virtual void DeleteAllFolders();
    virtual int HasFolders() { return m_Ordner.IsEmpty() ? 0 : 1; }
    virtual void DeleteAllDocuments();
    virtual int HasDocuments() { return m_Dokumente.IsEmpty() ? 0 : 1; }

    int GetCheckChildrenGeschickt() const { return m_CheckChildren_geschickt; }
    void SetCheckChildrenGeschickt(int value) { m_CheckChildren_geschickt = value; }
    int GetCurrentVersion() const { return m_CurrentVersion; }
    void SetCurrentVersion(int version) { m_CurrentVersion = version; }
    // Any number is kept; one outside 1 to 6 is written as schema 6.
    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int version) { m_StoreVersion = version; }

    // Appends a child to the list of its class (binder, folder or document file) without announcing it;
    // false, and the child left alone, for any other class.
    bool AppendChild(CTreeEntry* child);

private:
    // The member behind a property name: a text, or a number (flag for a 0/1 flag); false for a name
    // the directory does not answer.
    bool FindField(const CString& name, CString*& text, int*& number, bool& flag);
    // The upper-cased file names of the documents and their pages, kept while one scan runs.
    bool IsKnownDocumentName(const QString& upperName);
    void StoreList(CArchive& archive, CObArray& list);
    void LoadList(CArchive& archive, CObArray& list, const CRuntimeClass* entryClass);

    CObArray m_Mappen;
    CObArray m_Ordner;
    CObArray m_Dokumente;
    CString m_Bezeichnung;
    CString m_Verzeichnis;
    CString m_Memo;
    CString m_Dateibezeichnung;
    int m_Anzahl_Stellen = 4;
    int m_nachste_ID = 0;
    int m_Schnelltaste_Strg_ = 0;
    int m_sofort_auf_Dokumente_untersuchen = 0;
    int m_Ordner_alphabetisch_sortieren = 0;
    int m_Dateiname_manuell_vergeben = 0;
    int m_CheckChildren_geschickt = 0;
    int m_CurrentVersion = 0;
    int m_StoreVersion = CurrentSchema;
    std::unique_ptr<ScanNameIndex> m_ScanIndex;
    // The Pfad of every folder of the list while a scan runs, and the list's size it was taken at.
    QSet<QString> m_ScanFolderNames;
    qsizetype m_ScanFolderCount = -1;
    bool m_ScanningFolders = false;
    // While a scan runs: the info files and directories of the folders it is about to make, read ahead.
    FolderReadAhead* m_FolderReadAhead = nullptr;
    std::shared_ptr<QMenu> m_ContextMenu;
};
