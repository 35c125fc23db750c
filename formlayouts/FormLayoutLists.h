#pragma once
// What the containers of a form layout (the layout and its element groups) do with their child lists:
// visit them, free them, find a child's shown predecessor across them, and write themselves through
// the XML-export visitor.

#include "platform/CString.h"

#include <functional>
#include <initializer_list>

class CObArray;
class CSpider;
class CTreeEntry;
class CObject;
class CXMLExport;

// Every tree entry of the list gets Accept in list order; an exception of the framework ends the walk
// of this list quietly.
void AcceptListQuietly(CObArray* list, CSpider* visitor);
// Every entry of the list gets the document; an exception of the framework ends the walk quietly.
void AttachListQuietly(CObArray* list, CObject* document);
// Every tree entry of the list checks its data notes and those below it.
void CheckDataNotesEach(CObArray* list);
// Frees every entry under the deletion lock (an error is shown and the next entry follows), then the
// list itself; the holder becomes null.
void DeleteListLocked(CObArray*& holder);
// The last shown entry before the child in the lists taken as one sequence; the last shown entry of
// all when the child is in none of them; null when there is none.
CTreeEntry* PreviousShownChild(std::initializer_list<CObArray*> lists, CTreeEntry* child);
// The entry as an element of its type name holding one value per property name; visitLists runs
// inside the element.
void ExportEntryXml(CTreeEntry* entry, CXMLExport* visitor, std::initializer_list<const char*> names,
                    const std::function<void()>& visitLists = {});

class TiXmlElement;

// The element list from the child elements "Berichtelement": texts, lines, bitmaps, groups and page
// settings; an element of any other class is skipped.
void LoadElementListXml(TiXmlElement* element, CObArray*& holder, CTreeEntry* parent);
