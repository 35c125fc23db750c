#include "formlayouts/FormLayoutLists.h"

#include "formlayouts/DrawingElementClasses.h"
#include "platform/CException.h"
#include "platform/CObArray.h"
#include "platform/MessageBox.h"
#include "tree/CJobList.h"
#include "tree/CTreeEntry.h"
#include "tree/CXMLExport.h"
#include "tree/TreeEntryXml.h"

void AcceptListQuietly(CObArray* list, CSpider* visitor)
{
    if (!list)
        return;
    try {
        for (int index = 0; index < list->GetSize(); ++index) {
            if (auto* entry = dynamic_cast<CTreeEntry*>(list->GetAt(index)))
                entry->Accept(visitor);
        }
    } catch (const CException&) {
    }
}

void CheckDataNotesEach(CObArray* list)
{
    if (!list)
        return;
    for (CObject* element : *list) {
        if (auto* entry = dynamic_cast<CTreeEntry*>(element))
            entry->CheckDataNotes();
    }
}

void AttachListQuietly(CObArray* list, CObject* document)
{
    if (!list)
        return;
    try {
        for (int index = 0; index < list->GetSize(); ++index) {
            if (auto* entry = dynamic_cast<CTreeEntry*>(list->GetAt(index)))
                entry->AttachDocument(document);
        }
    } catch (const CException&) {
    }
}

void DeleteListLocked(CObArray*& holder)
{
    CObArray* list = holder;
    holder = nullptr;
    if (!list)
        return;
    for (int index = 0; index < list->GetSize(); ++index) {
        try {
            DeleteObjectLocked(list->GetAt(index));
        } catch (const CException& error) {
            AfxMessageBox(error.GetErrorMessage(), MB_OK);
        }
    }
    list->RemoveAll();
    delete list;
}

CTreeEntry* PreviousShownChild(std::initializer_list<CObArray*> lists, CTreeEntry* child)
{
    CTreeEntry* previous = nullptr;
    for (CObArray* list : lists) {
        if (!list)
            continue;
        for (int index = 0; index < list->GetSize(); ++index) {
            auto* entry = dynamic_cast<CTreeEntry*>(list->GetAt(index));
            if (!entry)
                continue;
            if (entry == child)
                return previous;
            if (entry->IsShownInTree())
                previous = entry;
        }
    }
    return previous;
}

void ExportEntryXml(CTreeEntry* entry, CXMLExport* visitor, std::initializer_list<const char*> names,
                    const std::function<void()>& visitLists)
{
    CXMLExportWriter* writer = visitor ? visitor->GetWriter() : nullptr;
    if (!entry || !writer)
        return;
    const CString element = entry->GetTypeName();
    writer->BeginElement(element);
    for (const char* name : names)
        writer->WriteValue(CString(name), entry->GetPropertyValue(CString(name)));
    if (visitLists)
        visitLists();
    writer->EndElement(element);
}

void LoadElementListXml(TiXmlElement* element, CObArray*& holder, CTreeEntry* parent)
{
    LoadChildListFromXml(element, "Berichtelement", &holder, FindTreeDocument(parent), parent);
    if (!holder)
        return;
    // The text may come from the clipboard: nothing but drawing elements enters the list.
    for (int index = holder->GetSize() - 1; index >= 0; --index) {
        CObject* object = holder->GetAt(index);
        if (IsDrawingElementClass(object))
            continue;
        holder->RemoveAt(index);
        delete object;
    }
}
