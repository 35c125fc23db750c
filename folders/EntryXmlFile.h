#pragma once
// An entry saved to and loaded from an XML file: the declaration, the root element "data" and inside it
// the entry's element named by its type name. Every failure is shown in an error message box.

#include "platform/CString.h"

class CTreeDocument;
class CTreeEntry;

bool SaveToFile(const CString& fileName, CTreeEntry* entry);
// Loads the entry's fields from the file (without a parent) and attaches it to the document.
bool LoadFromFileXmlL(const CString& fileName, CTreeEntry* entry, CTreeDocument* document);
// The folder command "TestXml": saves the folder to "x:\Beispiel.xml" and loads that file into a new
// folder of no tree, which is deleted again; the messages are the only feedback.
void RunFolderXmlTest(CTreeEntry* folder);
