/*
 * Keeps the page number in one process-wide variable, initially 0.
 */
#include "documents/DocumentFormPage.h"

namespace {
int g_page = 0;
}

int GetDocumentFormPage()
{
    return g_page;
}

void SetDocumentFormPage(int page)
{
    g_page = page;
}
