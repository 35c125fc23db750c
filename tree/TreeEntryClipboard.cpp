/*
 * Entries travel as XML text: copying lets the entry fill a mime data object, and pasting creates
 * an empty entry, finds the element of its type name and loads the fields from it. The question
 * whether pasting is possible and the paste itself share this reading; the first throws the result
 * away, the second puts it into the parent's list.
 */
#include "tree/TreeEntryClipboard.h"

#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

const QMimeData* ClipboardData()
{
    // Without a GUI application, or without any application object, there is no clipboard to ask;
    // the cast answers null in both cases.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

} // namespace

UINT RegisterEntryClipboardFormats(const CString& typeName)
{
    RegisterClipboardFormat(typeName);
    return RegisterClipboardFormat(typeName + "_xml");
}

CString ReadClipboardEntryText(const QMimeData* data, UINT xmlFormat)
{
    if (!data)
        return CString();
    // Once the "_xml" format is offered it alone decides: if its text is empty, plain text is not
    // tried.
    if (HasClipboardFormat(data, xmlFormat))
        return FromClipboardUnicode(data->data(ClipboardFormatMimeType(xmlFormat)));
    // Qt offers Unicode and 8-bit text as one text format.
    if (data->hasText())
        return CString(data->text());
    return CString();
}

CTreeEntry* ReadEntryFromClipboardData(const QMimeData* data, const NewEntryFunction& create,
                                       CTreeEntry* parent)
{
    if (!data || !create)
        return nullptr;
    // The smart pointer deletes the half-read entry on every early return below; only the release
    // at the end hands it to the caller, who then owns it.
    std::unique_ptr<CTreeEntry> entry(create());
    if (!entry)
        return nullptr;
    const CString text = ReadClipboardEntryText(data, entry->GetXmlClipboardFormat());
    if (text.IsEmpty())
        return nullptr;
    std::unique_ptr<TiXmlDocument> document = ParseXml(text);
    if (!document)
        return nullptr;
    // Text of another class holds no element of this class's type name.
    TiXmlElement* element = XmlFirstChildElement(XmlRootElement(document.get()), entry->GetTypeName());
    if (!element)
        return nullptr;
    if (!entry->LoadFromXml(element, parent))
        return nullptr;
    return entry.release();
}

int CanPasteEntry(CTreeEntry* entry, const QMimeData* data, const NewEntryFunction& create)
{
    if (!entry || !create)
        return 0;
    CTreeDocument* document = entry->GetDocument();
    if (!document)
        return 0;
    // The views are refreshed before the remaining checks, so merely asking has this effect, even
    // when the answer is 0.
    RefreshAllViews(document);
    const UINT format = entry->GetXmlClipboardFormat();
    if (format == 0)
        return 0;
    CTreeEntry* parent = entry->GetParent();
    // A missing parent is no obstacle here, but one that is there must accept drops, and so must
    // the entry itself.
    if (IsValidPointer(parent) && !parent->CanAcceptDrop())
        return 0;
    if (!entry->CanAcceptDrop())
        return 0;
    if (!HasClipboardFormat(data, format))
        return 0;
    std::unique_ptr<CTreeEntry> trial(ReadEntryFromClipboardData(data, create, parent));
    return trial ? 1 : 0;
}

CTreeEntry* PasteEntryBehind(CTreeEntry* entry, const NewEntryFunction& create, const QMimeData* data)
{
    if (!IsValidPointer(entry))
        return nullptr;
    // Only pasting falls back to the clipboard; CanPasteEntry passes its data on as given.
    if (!data)
        data = ClipboardData();
    CObArray* list = entry->GetParentObArray();
    CTreeEntry* parent = entry->GetParent();
    const int position = entry->Position();
    // The place is settled before anything is read, so no new entry exists yet that would have to
    // be deleted when there is nowhere to put it.
    if (!list || !parent || position < 0)
        return nullptr;
    CTreeEntry* pasted = ReadEntryFromClipboardData(data, create, parent);
    if (!pasted)
        return nullptr;
    // Ownership passes to the parent here, and the plain pointer is used on for the calls below.
    // Behind an entry at position 2 the new one goes to position 3.
    parent->AdoptChild(std::unique_ptr<CTreeEntry>(pasted), list, {.at = position + 1, .announce = 1});
    pasted->OnNewEntry();
    pasted->SendMarkHint(0);
    entry->NotifyObservers(nullptr);
    return pasted;
}

void CopyEntryToClipboard(CTreeEntry* entry)
{
    if (!entry || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    auto* data = new QMimeData;
    // When the entry cannot fill the data, the clipboard keeps its present content.
    if (!entry->FillDataSource(data)) {
        delete data;
        return;
    }
    QGuiApplication::clipboard()->setMimeData(data);
}
