/*
 * Keeps two independent page numbers while the program runs; both start at 0 and the last one set
 * is read.
 */
#include "folders/FormPages.h"

namespace {

int g_folderFormPage = 0;
int g_binderItemFormPage = 0;

} // namespace

int GetFolderFormPage()
{
    return g_folderFormPage;
}

void SetFolderFormPage(int page)
{
    g_folderFormPage = page;
}

int GetBinderItemFormPage()
{
    return g_binderItemFormPage;
}

void SetBinderItemFormPage(int page)
{
    g_binderItemFormPage = page;
}
