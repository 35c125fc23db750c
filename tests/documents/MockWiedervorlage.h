#pragma once
// A resubmission as the document files meet it, until the calendar's own class exists: registered under
// the run-time class name "CWiedervorlage" with the type name "Wiedervorlage". Its record is the int32
// schema 1, the data note and the title; its XML element holds the title as "Text".

#include "platform/CString.h"
#include "tree/CTreeEntry.h"

class MockWiedervorlage : public CTreeEntry
{
    DECLARE_SERIAL(MockWiedervorlage)
public:
    MockWiedervorlage() = default;
    explicit MockWiedervorlage(const CString& title) : m_Title(title) {}

    void Serialize(CArchive& archive) override;
    CString GetTypeName() override { return "Wiedervorlage"; }
    CString GetBezeichnung() override { return m_Title; }
    UINT GetXmlClipboardFormat() override;
    int WriteXml(TiXmlNode* parentNode, const CString& elementName) override;
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override;
    int IsShownInTree() override { return m_Shown; }
    void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand) override;

    CString m_Title;
    int m_Shown = 1;
};
