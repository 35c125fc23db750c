/*
 * Fills two entries of the shared hook object that GetKiTemplateHooks returns, so code holding
 * only a tree entry reaches the document functions; installing again just replaces both.
 */
#include "app/KiTemplateHookInstall.h"

#include "capture/KiTemplateHooks.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentOcrText.h"
#include "documents/DocumentRecognition.h"

void InstallKiTemplateHooks()
{
    KiTemplateHooks& hooks = GetKiTemplateHooks();
    hooks.getDocumentOcrText = [](CTreeEntry* entry) {
        // A null entry and an entry of another class both leave the cast null and answer an empty
        // text.
        auto* document = dynamic_cast<CDokumentendatei*>(entry);
        return document ? GetDocumentOcrText(*document) : CString();
    };
    hooks.ocrUnrecognizedDocuments = [](CTreeEntry* entry, bool oneBatch) {
        OcrUnrecognizedDocuments(entry, oneBatch);
    };
}
