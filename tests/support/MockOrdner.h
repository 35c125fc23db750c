#pragma once
// A folder for the tests of the layers above the tree: an entry with a list of children ("Dokument")
// and a directory, offering the folder interface and answering the requests that entries send up to
// their folder. Its info file "Ordner.inf" is a real file in its directory, written when the folder is
// modified; the writes are counted.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "tree/CTreeEntry.h"
#include "tree/IOrdner.h"

#include <QMap>

class MockOrdner : public CTreeEntry
{
public:
    explicit MockOrdner(const CString& name = CString(), const CString& directory = CString());
    ~MockOrdner() override;

    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    int AcceptToTop(CToTop* request) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    void AttachDocument(CObject* object) override;
    void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag) override;
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;
    CString GetBezeichnung() override { return m_Name; }
    int IsShownInTree() override { return m_Shown; }
    CRuntimeClass* GetFormClass() override { return m_FormClass; }

    // Appends the child and links it; the folder owns it.
    CTreeEntry* AddChild(CTreeEntry* child);
    // Marks the folder changed and queues the write of its info file as a changed folder does.
    void MarkChanged();
    CString InfFilePath() const;

    CString m_Name;
    CString m_Directory;
    int m_Shown = 1;
    int m_Modified = 0;
    int m_InfWrites = 0;
    int m_ChangedRequests = 0;
    CString m_Dateibezeichnung = "Dok";
    int m_AnzahlStellen = 4;
    int m_NachsteId = 0;
    int m_Markiert = 0;
    int m_Alphabetisch = 0;
    int m_Aktuell = 1;
    DocumentFileCache m_DocumentCache;
    CObArray m_Dokumente;
    CRuntimeClass* m_FormClass = nullptr;

private:
    class Interface;
    Interface* m_Interface = nullptr;
};

// A plain entry to put into a MockOrdner: a name, shown or not, with a child list of its own.
class MockDokument : public MockOrdner
{
public:
    explicit MockDokument(const CString& name = CString()) : MockOrdner(name) {}
    int AcceptToTop(CToTop* request) override { return CTreeEntry::AcceptToTop(request); }
};
