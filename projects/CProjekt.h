#pragma once
// The root entry of every project tree. It holds the list of directory entries ("Verzeichnis"), under
// which all else of a project lives, and carries only its name, its data note and two schema numbers.
// The project owns every directory in its list.
//
// Archive form, after the int32 schema (the project file writes it right behind the document's own
// schema, without a class tag):
//   1, 2: data note, name, int32 0, three empty texts, directory list
//   3:    data note, int32 0, name, three empty texts, directory list
//   4:    data note, name, directory list
// The directory list is one object array; a copy archive (file name ".") carries no list.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"

#include <memory>

class CCmdUI;
class EntryDescription;
class COleDateTime;
class CVerzeichnis;

class CProjekt : public CTreeEntry
{
    DECLARE_SERIAL(CProjekt)
public:
    CProjekt();
    ~CProjekt() override;

    void Serialize(CArchive& archive) override;
    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    // The directories first, then the project itself.
    virtual int AcceptChildrenFirst(CSpider* visitor);
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    // The root is always shown filled and expanded when it has shown directories or expand is set.
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void AttachDocument(CObject* object) override;
    int IsChildClass(CObject* object) override;
    CString GetBezeichnung() override { return GetBezeichnungText(); }
    int GetImageIndex() override;
    // Deletes the directories and the data note; the name and the schema numbers stay.
    void ResetToDefaults() override;
    CString GetTypeName() override { return "Projekt"; }
    bool IsProject() const override { return true; }
    CString GetHelpFileName() override { return "FormCProjekt.htm"; }
    // Made in CProjekt_Dialog.cpp, where the form registers.
    CRuntimeClass* GetFormClass() override;
    UINT GetXmlClipboardFormat() override;
    // Registers "Projekt" and "Projekt_xml"; may be called any number of times.
    static void RegisterClipboardFormats();

    // The properties by name and their "[name]" placeholders.
    CString GetPropertyValue(const CString& name) override;
    int SetPropertyValue(const CString& name, const CString& value) override;
    CString ReplacePlaceholders(const CString& text) override;

    // The XML form: the name (left out when it is the default) and one "Verzeichnis" per directory.
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    static CProjekt* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    // Menu 13513: "Neues Archiv" (13514) and "Texterkennung vorbereiten" (13515).
    QMenu* GetContextMenu() override;
    int OnTreeCommand(UINT commandId) override;
    int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState) override;

    // A directory or a project from the data object may be pasted; a pasted directory is appended to
    // the directory list, announced.
    int CanPaste(const QMimeData* data) override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    // Takes only a directory: a full copy of it is appended to the directory list, announced, not
    // marked. Null for anything else.
    CTreeEntry* InsertCopyAsChild(CTreeEntry* entry) override { return AddChild(entry); }
    CTreeEntry* AddChild(CTreeEntry* child);

    // A new directory with its defaults at the end of the list, announced and marked.
    CVerzeichnis* AddNewDirectory();
    // Appends the directory (owned from then on) to the list and announces it.
    void AppendDirectory(CVerzeichnis* directory, int announce);
    // Copies every document file of the project for text recognition into the recognition folder,
    // which is asked for when the settings name none that exists.
    void PrepareTextRecognition();
    // The name prefix of one recognition batch: date and time with "_" for every "." and ":".
    static CString RecognitionBatchPrefix(const COleDateTime& when);

    virtual CString GetBezeichnungText() const { return m_Bezeichnung; }
    virtual void SetBezeichnungText(const CString& name) { m_Bezeichnung = name; }
    virtual void DeleteAllDirectories();
    virtual int HasDirectories() const { return m_Verzeichnisse.GetSize() > 0 ? 1 : 0; }

    int GetCurrentVersion() const { return m_CurrentVersion_Projekt; }
    void SetCurrentVersion(int version) { m_CurrentVersion_Projekt = version; }
    int GetStoreVersion() const { return m_StoreVersion_Projekt; }
    void SetStoreVersion(int version) { m_StoreVersion_Projekt = version; }

    // Whether the object is a directory entry (the class "CVerzeichnis" or one derived from it).
    static bool IsDirectoryEntry(const CObject* object);

    // The name of a new project (string 13505).
    static CString DefaultBezeichnung();

private:
    // The name and the directory list, over this project's members. Its archive layouts are not
    // linear: the name is stored by hand.
    EntryDescription Description();
    void StoreDirectoryList(CArchive& archive);
    void LoadDirectoryList(CArchive& archive);
    void FreeScratchList();

    CObArray m_Verzeichnisse;
    std::shared_ptr<QMenu> m_ContextMenu;
    CString m_Bezeichnung;
    // The list object that the archive writes and reads in place of the directory list.
    CObArray* m_ScratchList = nullptr;
    int m_CurrentVersion_Projekt = 0;
    int m_StoreVersion_Projekt = 4;
};
