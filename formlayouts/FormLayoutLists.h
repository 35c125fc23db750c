#pragma once
// What the containers of a form layout (the layout and its element groups) do with their child lists
// beyond what every entry with child lists does (tree/ChildLists.h): write themselves through the
// XML-export visitor and read their drawing elements.

#include "platform/CString.h"
#include "tree/ChildLists.h"

#include <functional>
#include <initializer_list>

class CObArray;
class CTreeEntry;
class CXMLExport;

// The entry as an element of its type name holding one value per property name; visitLists runs
// inside the element.
void ExportEntryXml(CTreeEntry* entry, CXMLExport* visitor, std::initializer_list<const char*> names,
                    const std::function<void()>& visitLists = {});

class TiXmlElement;

// The element list from the child elements "Berichtelement": texts, lines, bitmaps, groups and page
// settings; an element of any other class is skipped.
void LoadElementListXml(TiXmlElement* element, CObArray*& holder, CTreeEntry* parent);
