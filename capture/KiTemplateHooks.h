#pragma once
// What the prompt-template pane needs of the document files above it, set at start-up: the recognised
// text of a document with its follow-on pages, and the text recognition of the unrecognised documents
// at and below an entry. An empty hook gives no text and recognises nothing.

#include "platform/CString.h"

#include <functional>

class CTreeEntry;

struct KiTemplateHooks
{
    // The document file's recognised text, its follow-on pages' joined with CR LF.
    std::function<CString(CTreeEntry* document)> getDocumentOcrText;
    // oneBatch lifts the per-run limit.
    std::function<void(CTreeEntry* entry, bool oneBatch)> ocrUnrecognizedDocuments;
};

KiTemplateHooks& GetKiTemplateHooks();
