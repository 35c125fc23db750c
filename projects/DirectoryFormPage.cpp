/*
 * Keeps one page number for the whole process, 0 until set.
 */
#include "projects/DirectoryFormPage.h"

namespace {

int g_DirectoryFormPage = 0;

} // namespace

int GetDirectoryFormPage()
{
    return g_DirectoryFormPage;
}

void SetDirectoryFormPage(int page)
{
    g_DirectoryFormPage = page;
}
