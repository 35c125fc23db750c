#pragma once
// The XML form that all entry classes share: one element per entry, named by the caller (the type name
// for a single entry, the list name inside a child list), with "TypeOf" carrying the type name when the
// element's name differs from it, and each child list as a sequence of elements named by the list.

#include "platform/CString.h"

#include <functional>
#include <memory>

class CObArray;
struct CRuntimeClass;
class CTreeDocument;
class CTreeEntry;
class TiXmlElement;
class TiXmlNode;

// A new element of that name for the entry, not yet linked, with "TypeOf" when the name differs from
// the entry's type name. The caller writes the fields and links it with LinkXmlElement.
TiXmlElement* NewEntryElement(CTreeEntry* entry, const CString& elementName);
// Each child's WriteXml with the list's name, in list order.
void WriteChildListXml(TiXmlElement* element, CObArray* list, const CString& listName);
// Each child element named by the list becomes an entry of its "TypeOf" type (of the list name's without
// one), read with the parent, attached to the document and handed to take, in no list yet. An element of
// a type the program does not know, or of a class the parent does not take as a child, is skipped;
// without a parent every class is read.
void ReadChildEntriesFromXml(TiXmlElement* parentElement, const CString& listName, CTreeDocument* document,
                             CTreeEntry* parentEntry,
                             const std::function<void(std::unique_ptr<CTreeEntry>)>& take);
// Rebuilds the parent's list from the child elements named by the list: the old children are deleted,
// each entry ReadChildEntriesFromXml reads is adopted. A null element or parent leaves the list as it is.
void LoadChildArrayFromXml(TiXmlElement* parentElement, const CString& listName, CObArray* list,
                           CTreeDocument* document, CTreeEntry* parentEntry);
// The same, but an element is taken exactly when it makes an entry of elementClass (or a class derived
// from it); the parent's IsChildClass, which answers for AddChild, is not asked. Anything else is
// skipped and written to the log.
void LoadChildArrayFromXml(TiXmlElement* parentElement, const CString& listName, CObArray* list,
                           CTreeDocument* document, CTreeEntry* parentEntry,
                           const CRuntimeClass* elementClass);
// As LoadChildArrayFromXml with elementClass, for a list the parent creates when its first entry has
// loaded: *holder may be null and stays null when no element loads. A null element or parent leaves
// the list as it is; without elementClass any tree entry is taken.
void LoadChildListFromXml(TiXmlElement* parentElement, const CString& listName, CObArray** holder,
                          CTreeDocument* document, CTreeEntry* parentEntry,
                          const CRuntimeClass* elementClass = nullptr);
