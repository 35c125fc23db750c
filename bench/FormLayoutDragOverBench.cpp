// One drag-over step while a form layout of 1,000 elements is dragged onto another layout: the target's
// paste test builds the dragged layout on trial (after refreshing the two views of a document of
// 10,000 entries), beside parsing the same clipboard text once with TinyXML, the two in turns after one
// warm-up. The medians and the median of the pairwise ratios with its limit are printed.

#include "BenchRuns.h"
#include "BenchTimings.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/FormLayoutClipboardFormats.h"
#include "platform/CObArray.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CView.h"

#include <QMimeData>

#include <cstdio>

namespace {

constexpr int kEntries = 10000;
constexpr int kElements = 1000;

class RecordingView : public CView
{
public:
    void OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*hintObject*/) override
    {
        m_Hints.push_back(hint);
    }
    std::vector<LPARAM> m_Hints;
};

class BenchRoot : public CTreeEntry
{
public:
    ~BenchRoot() override
    {
        for (CObject* child : *m_Children)
            delete child;
        delete m_Children;
    }
    int IsChildClass(CObject* /*object*/) override { return 1; }
    CObArray* GetChildList(const CString& /*typeName*/) override { return m_Children; }
    void Add(CTreeEntry* entry) { AdoptChild(std::unique_ptr<CTreeEntry>(entry), &m_Children); }

    CObArray* m_Children = nullptr;
};

class BenchProject : public CTreeDocument
{
public:
    BenchProject()
    {
        m_bAutoDelete = FALSE;
        RegisterFormLayoutClipboardFormats();
        m_Root = new BenchRoot;
        for (int entry = 0; entry < kEntries - 2 - kElements; ++entry)
            m_Root->Add(new CTreeEntry);
        m_Target = new CFormularlayout;
        m_Root->Add(m_Target);
        m_Dragged = new CFormularlayout;
        m_Dragged->SetName("gezogen");
        m_Root->Add(m_Dragged);
        m_Root->AttachDocument(this);
        CFormular_Text text;
        text.SetPropertyValue("Text", "Kundennummer [Nummer]");
        for (int element = 0; element < kElements; ++element)
            m_Dragged->AddChild(&text);
        AddView(&m_First);
        AddView(&m_Second);
        m_Text = m_Dragged->ToXmlText();
        SetClipboardFormatText(&m_Data, RegisterClipboardFormat("Formularlayout_xml"), m_Text);
    }
    ~BenchProject() override
    {
        RemoveView(&m_First);
        RemoveView(&m_Second);
        OnCloseDocument();
        delete m_Root;
    }
    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* /*visitor*/) override {}

    BenchRoot* m_Root = nullptr;
    CFormularlayout* m_Target = nullptr;
    CFormularlayout* m_Dragged = nullptr;
    RecordingView m_First;
    RecordingView m_Second;
    CString m_Text;
    QMimeData m_Data;
};

BenchProject& Project()
{
    static BenchProject project;
    return project;
}

constexpr int kRounds = 21;

} // namespace

int main()
{
    BenchProject& project = Project();
    const auto dragOver = [&project] {
        const double seconds = SecondsOf([&project] { (void)project.m_Target->CanPaste(&project.m_Data); });
        project.m_First.m_Hints.clear();
        project.m_Second.m_Hints.clear();
        return seconds;
    };
    const auto parse = [&project] { return SecondsOf([&project] { (void)ParseXml(project.m_Text); }); };
    const AlternatedTimes times = Alternate(kRounds, parse, dragOver);
    PrintSides("Ziehen ueber Layout", "TinyXML", times.MedianB(), times.MedianA(), times.A.size());
    PrintLimit("Ziehen ueber Layout / TinyXML", times.MedianRatioBOverA(), 3);
    return 0;
}
