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
    void StoreDirectoryList(CArchive& archive);
    void LoadDirectoryList(CArchive& archive);
    void FreeScratchList();

    CObArray m_Verzeichnisse;
    CString m_Bezeichnung;
    // The list object that the archive writes and reads in place of the directory list.
    CObArray* m_ScratchList = nullptr;
    int m_CurrentVersion_Projekt = 0;
    int m_StoreVersion_Projekt = 4;
};
