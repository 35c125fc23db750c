/*
 * Keeps the state of a multi-page capture in file-level variables without a lock. The setters
 * write them directly, and setting a document also makes sure that one deletion callback is
 * registered. That callback drops the document and its count but leaves the mode as it was.
 */
#include "capture/CaptureState.h"

#include "tree/CTreeEntry.h"
#include "tree/TreeNotifications.h"

namespace {

int g_captureMode = 0;
CTreeEntry* g_documentUnderCapture = nullptr;
int g_capturePageCount = 0;
bool g_watchingDeletions = false;

// The capture must not keep pointing at a document (or a folder holding it) that goes away.
void WatchDeletions()
{
    // One registration is enough: the callback compares with the document current at the time of
    // deletion.
    if (g_watchingDeletions)
        return;
    g_watchingDeletions = true;
    RegisterEntryDeletedNotify(
        [](CObject* entry, void*) {
            if (entry && entry == g_documentUnderCapture) {
                g_documentUnderCapture = nullptr;
                g_capturePageCount = 0;
            }
        },
        &g_documentUnderCapture);
}

} // namespace

int GetCaptureMode()
{
    return g_captureMode;
}

void SetCaptureMode(int mode)
{
    g_captureMode = mode;
}

CTreeEntry* GetDocumentUnderCapture()
{
    return g_documentUnderCapture;
}

void SetDocumentUnderCapture(CTreeEntry* document)
{
    // The count belongs to one document: after 3 pages, setting the same document keeps 3, another
    // one starts at 0.
    if (document != g_documentUnderCapture)
        g_capturePageCount = 0;
    g_documentUnderCapture = document;
    if (document)
        WatchDeletions();
}

int GetCapturePageCount()
{
    return g_capturePageCount;
}

void SetCapturePageCount(int count)
{
    g_capturePageCount = count;
}

void EndMultiPageCapture()
{
    g_captureMode = 0;
    g_documentUnderCapture = nullptr;
    g_capturePageCount = 0;
}
