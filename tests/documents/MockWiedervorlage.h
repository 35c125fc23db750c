#pragma once
// A resubmission as the document files meet it, until the calendar's own class exists: registered under
// the run-time class name "CWiedervorlage" with the type name "Wiedervorlage". Its record is that of the
// resubmission: the int32 schema 1, the data note, the title, the date, time and remark, whether it is
// done, and the date and time it was done; its XML element holds the title as "Text".

#include "platform/COleDateTime.h"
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
    COleDateTime m_Datum;
    CString m_Zeit;
    CString m_Bemerkung;
    int m_erledigt = 0;
    COleDateTime m_Datum_erledigt;
    CString m_Zeit_erledigt;
    int m_Shown = 1;
};
