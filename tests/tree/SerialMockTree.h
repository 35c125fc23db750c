#pragma once
// Serialisable entries for the archive, copy, XML and clipboard tests: a folder with a plain list of
// folders and documents ("MockOrdner", mixed classes), a sorted list of documents ("MockDokument",
// stored as a plain list) and a third list that usually stays null; and a document leaf.

#include "platform/CString.h"
#include "tree/CTreeEntry.h"

class CPropertySort;

// Counts the mock entries alive, so that a test can tell that a load freed all it made.
class MockEntryCount
{
public:
    MockEntryCount() { ++s_Alive; }
    MockEntryCount(const MockEntryCount&) = delete;
    MockEntryCount& operator=(const MockEntryCount&) = delete;
    ~MockEntryCount() { --s_Alive; }
    static int Alive() { return s_Alive; }

private:
    static inline int s_Alive = 0;
};

class CMockDokument : public CTreeEntry
{
    DECLARE_SERIAL(CMockDokument)
public:
    CMockDokument() = default;
    explicit CMockDokument(const CString& title, int pages = 1) : m_Title(title), m_Pages(pages) {}

    void Serialize(CArchive& archive) override;
    CString GetTypeName() override { return "MockDokument"; }
    CString GetBezeichnung() override { return m_Title; }
    UINT GetXmlClipboardFormat() override;
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    void ResetToDefaults() override;
    int Accept(CSpider* visitor) override;

    CString m_Title = "Neu";
    int m_Pages = 1;
    MockEntryCount m_Count;
};

class CMockOrdner : public CTreeEntry
{
    DECLARE_SERIAL(CMockOrdner)
public:
    CMockOrdner() = default;
    explicit CMockOrdner(const CString& name) : m_Name(name) {}
    ~CMockOrdner() override;

    void Serialize(CArchive& archive) override;
    CString GetTypeName() override { return "MockOrdner"; }
    CString GetBezeichnung() override { return m_Name; }
    UINT GetXmlClipboardFormat() override;
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    void ResetToDefaults() override;
    int Accept(CSpider* visitor) override;
    int AcceptChildren(CSpider* visitor) override;
    void AttachDocument(CObject* object) override;
    CObArray* GetChildList(const CString& typeName) override;
    CString GetChildListName(CObArray* list) override;
    int IsChildClass(CObject* object) override;
    CTreeEntry* GetPreviousShownChild(CTreeEntry* child) override;

    // Appends to the plain list (created on first use) without announcing.
    CTreeEntry* AddChild(CTreeEntry* child);
    // Appends to the sorted list (created on first use) without announcing.
    CMockDokument* AddDokument(CMockDokument* dokument);
    // Gives this entry and all below it fixed data notes numbered from the number on.
    int SetFixedDataNotes(int number);

    CString m_Name = "Ordner";
    int m_Number = 0;
    CObArray* m_Ordner = nullptr;
    CPropertySort* m_Dokumente = nullptr;
    CObArray* m_Extra = nullptr;
    MockEntryCount m_Count;
};

// Projekt { Ordner: [Akten { Ordner: [Brief (document)] }, Notiz (document)], Dokumente: [Rechnung] }.
CMockOrdner* BuildMockProjectTree();
// The entry's archive form as an archived object.
QByteArray ArchiveBytes(CTreeEntry* entry, bool copyMode = false);
