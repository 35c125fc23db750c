#pragma once
// How the definition entries (form layouts, text export and import) come into being outside a project
// file, the same for every class X: from the XML text of a data object (its "X_xml" format, else plain
// text), and as a new child that a command inserts at the front of a container's list. A created entry knows
// its parent but stands in no list; the caller owns it.

#include "platform/CObArray.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeEntryClipboard.h"

#include <memory>

class CTreeEntry;
class QMimeData;

// The first element of that name below the root element of the text, read into a new entry that
// create makes; its "TypeOf" is not looked at. Null when the text is not XML or holds no such element.
// An exception from LoadFromXml frees the new entry and passes on.
CTreeEntry* CreateDefinitionEntryFromXmlText(const CString& text, const CString& elementName,
                                             CTreeEntry* parent, const NewEntryFunction& create);
// The same for the text of the data object under the format, else its plain text; format 0 counts as
// not offered.
CTreeEntry* CreateDefinitionEntryFromClipboardFormat(const QMimeData* data, UINT format,
                                                     const CString& elementName, CTreeEntry* parent,
                                                     const NewEntryFunction& create);

template <class X> X* CreateFromXmlTextAs(const CString& text, const CString& elementName, CTreeEntry* parent)
{
    return static_cast<X*>(CreateDefinitionEntryFromXmlText(text, elementName, parent, [] { return new X; }));
}

template <class X>
X* CreateFromClipboardFormatAs(const QMimeData* data, UINT format, const CString& elementName,
                               CTreeEntry* parent)
{
    return static_cast<X*>(
        CreateDefinitionEntryFromClipboardFormat(data, format, elementName, parent, [] { return new X; }));
}

// The pending insertion of a new X under the parent: the list is created when the parent has none, the
// entry takes the parent's document (which is set modified), and the end of the scope inserts it at
// index 0 and announces it, unless the scope was cancelled.
std::unique_ptr<NewChildGuard> BeginNewDefinitionEntry(CTreeEntry* newEntry, CTreeEntry* parent,
                                                       CObArray** listHolder, int append);

template <class X>
std::unique_ptr<NewChildGuard> BeginNewDefinitionEntry(CTreeEntry* parent, CObArray** listHolder, int append)
{
    return BeginNewDefinitionEntry(new X, parent, listHolder, append);
}
