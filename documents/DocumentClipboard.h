#pragma once
// Document files through the clipboard: reading one from the XML text of a data object, pasting it
// behind another entry, and the checks whether a document or a resubmission could be pasted.

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CDokumentendatei;
class CTreeDocument;
class CTreeEntry;
class QMimeData;

// The start-up registers the formats "Dokumentendatei" and "Dokumentendatei_xml" through this.
void RegisterDocumentClipboardFormats();

// A new document read from the first element of that name below the root of the text, with the parent
// set but in no list; null for text that does not parse or lacks the element.
CDokumentendatei* CreateDokumentendateiFromXmlText(const CString& text, const CString& elementName,
                                                   CTreeEntry* parent);
// The same from the data object's text in the format, else its plain text; null without either.
CDokumentendatei* CreateDokumentendateiFromDataObject(const QMimeData* data, UINT format,
                                                      const CString& elementName, CTreeEntry* parent);
// Inserts a document read from the data object right behind the target in the target's list.
bool PasteDokumentendateiBehind(const QMimeData* data, CTreeEntry* target);

// Each answers whether it decided; when it did, answer holds whether the paste is possible.
bool CanPasteDokumentendatei(const QMimeData* data, CTreeDocument* document, CTreeEntry* target,
                             CTreeEntry* parent, int& answer);
bool CanPasteWiedervorlage(const QMimeData* data, CTreeDocument* document, CTreeEntry* target,
                           CTreeEntry* parent, int& answer);
