/*
 * Turns an export request that climbs to the root into text: each record is first put to the
 * definition's conditions, and if it may have a line, a second visitor writes its fields into the
 * request's archive. The root owns the definitions in its list and the records, while the document
 * owns the root and holds its view as a plain member. Counters on the root and the hints kept by
 * the view let a test see what reached them.
 */
#include "tests/exchange/ExportTestTree.h"

#include "exchange/CDoExport.h"
#include "exchange/CExport.h"
#include "exchange/CExport_AddExportfield.h"
#include "exchange/CspExportBedingung.h"
#include "exchange/CspExportZeile.h"
#include "platform/CArchive.h"
#include "platform/CFileException.h"

ExportTestRoot::~ExportTestRoot()
{
    for (MockRecord* record : m_Records)
        delete record;
    if (!m_Exporte)
        return;
    for (CObject* element : *m_Exporte)
        delete element;
    delete m_Exporte;
}

// A visitor refused by PreAccept sees neither the children nor this entry; otherwise the children
// come first.
int ExportTestRoot::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

int ExportTestRoot::AcceptChildren(CSpider* visitor)
{
    if (m_Exporte) {
        for (CObject* element : *m_Exporte)
            static_cast<CTreeEntry*>(element)->Accept(visitor);
    }
    return CTreeEntry::AcceptChildren(visitor);
}

int ExportTestRoot::AcceptToTop(CToTop* request)
{
    // These requests are only counted and still go on to the base class, unlike CDoExport, which
    // is answered here.
    if (request && request->GetClassId() == CExport_AddExportfield::StaticClassId())
        ++m_AddExportfieldCount;
    if (!request || request->GetClassId() != CDoExport::StaticClassId())
        return CTreeEntry::AcceptToTop(request);
    ++m_DoExportCount;
    auto* doExport = static_cast<CDoExport*>(request);
    int lines = 0;
    for (MockRecord* record : m_Records) {
        CspExportBedingung condition;
        condition.SetRecord(record);
        doExport->GetExport()->Accept(&condition);
        if (m_SkipFailing && !condition.GetResult())
            continue;
        // Checked before the line is written, and only written lines count: with 1, the first
        // accepted record gets its line and the next one throws.
        if (m_ThrowAfterLines >= 0 && lines == m_ThrowAfterLines)
            throw CFileException(CFileException::diskFull, 28, "export.txt");
        CspExportZeile line;
        line.SetOutput(doExport->GetOutput());
        line.SetRecord(record);
        line.SetErsteSpalte(1);
        line.SetTrennzeichen(doExport->GetTrennzeichen());
        line.SetAnfuehrungszeichen(doExport->GetAnfuehrungszeichen());
        doExport->GetExport()->Accept(&line);
        doExport->GetOutput()->WriteString("\r\n");
        ++lines;
    }
    return 1;
}

CObArray* ExportTestRoot::GetChildList(const CString& typeName)
{
    return typeName == "Export" ? m_Exporte : nullptr;
}

CString ExportTestRoot::GetChildListName(CObArray* list)
{
    return list && list == m_Exporte ? "Export" : CString();
}

void ExportTestRoot::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    if (!m_Exporte)
        return;
    for (CObject* element : *m_Exporte)
        static_cast<CTreeEntry*>(element)->AttachDocument(object);
}

void ExportTestRoot::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    InsertListIntoTree(m_Exporte, treeControl, item, flag);
}

CExport* ExportTestRoot::Add(CExport* definition)
{
    if (!m_Exporte)
        m_Exporte = new CObArray;
    AdoptChild(std::unique_ptr<CTreeEntry>(definition), m_Exporte, {.link = ChildLink::Keep});
    definition->AttachDocument(GetOwnDocument());
    return definition;
}

void ExportHintView::OnUpdate(CView* /*sender*/, LPARAM hint, CObject* /*hintObject*/)
{
    m_Hints.append(hint);
}

ExportTestDocument::ExportTestDocument()
{
    // Tests keep the document on the stack and its destructor removes the only view, so losing
    // that view must not delete the document.
    m_bAutoDelete = FALSE;
    AddView(&m_View);
    SetRootEntry(new ExportTestRoot);
}

ExportTestDocument::~ExportTestDocument()
{
    RemoveView(&m_View);
    delete m_Root;
}

void ExportTestDocument::Accept(CSpider* visitor)
{
    if (m_Root)
        m_Root->Accept(visitor);
}

void ExportTestDocument::SetRootEntry(CTreeEntry* entry)
{
    // The cast is unchecked: entry must be an ExportTestRoot or null.
    m_Root = static_cast<ExportTestRoot*>(entry);
    if (m_Root)
        m_Root->AttachDocument(this);
}
