#pragma once
// What the commands of binders and binder items do beyond the clipboard and the mail.

#include "platform/CString.h"

class CMappe;
class CTreeEntry;

// Every marked document of the project gets an item at the end of the binder, in visiting order, and
// is unmarked; the folders above the binder are told a second later.
void TakeOverMarkedDocuments(CMappe* binder);
// The recognised-text file of a document file: its path with the extension ".txt" in place of its
// own, in whatever case the file system holds it; empty when there is none.
CString FindRecognisedTextFile(const CString& documentPath);
// The reaction to a binder item becoming the current entry: its file goes to the document view and
// its recognised text to the information pane. Any other entry, or an item without a file, is passed
// over.
void ShowSelectedBinderItem(CTreeEntry* entry);
