#pragma once
// The state of a capture of several pages into one document: the mode chosen by "Nächster
// Dokumentenscan" (1) or "Fortlaufend Scannen" (0), the document that receives the follow-on pages and
// the number of pages added to it. The document is not owned; when it is deleted, the capture forgets
// it and its page count. User-interface thread only.

class CTreeEntry;

int GetCaptureMode();
void SetCaptureMode(int mode);
// The document under capture, or null.
CTreeEntry* GetDocumentUnderCapture();
// Setting another document sets the page count to 0; null clears the document and the count.
void SetDocumentUnderCapture(CTreeEntry* document);
int GetCapturePageCount();
void SetCapturePageCount(int count);
// Ends the capture of several pages into one document: mode 0, no document, page count 0.
void EndMultiPageCapture();
