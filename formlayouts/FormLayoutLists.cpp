/*
 * Writes an entry with its properties through the XML export, and reads a container's element list
 * from XML. Reading loads the whole list first and then removes the entries that are not drawing
 * elements.
 */
#include "formlayouts/FormLayoutLists.h"

#include "formlayouts/DrawingElementClasses.h"
#include "platform/CObArray.h"
#include "tree/CTreeEntry.h"
#include "tree/CXMLExport.h"
#include "tree/TreeEntryXml.h"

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
    // The function is empty by default, and calling an empty std::function would throw.
    if (visitLists)
        visitLists();
    writer->EndElement(element);
}

void LoadElementListXml(TiXmlElement* element, CObArray*& holder, CTreeEntry* parent)
{
    LoadChildListFromXml(element, "Berichtelement", &holder, FindTreeDocument(parent), parent);
    // Without a list after loading there is nothing to filter.
    if (!holder)
        return;
    // The text may come from the clipboard: nothing but drawing elements enters the list.
    for (int index = holder->GetSize() - 1; index >= 0; --index) {
        // LoadChildListFromXml puts nothing but tree entries into the list.
        auto* entry = static_cast<CTreeEntry*>(holder->GetAt(index));
        if (IsDrawingElementClass(entry))
            continue;
        // Taking the entry out and resetting the result frees it. The loop counts down from the
        // end, so a removal does not shift the entries still to be checked.
        entry->TakeOut().reset();
    }
}
