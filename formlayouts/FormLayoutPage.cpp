/*
 * Keeps the page number in one program-wide variable that starts at 0.
 */
#include "formlayouts/FormLayoutPage.h"

namespace {

int g_FormLayoutPage = 0;

} // namespace

int GetFormLayoutPage()
{
    return g_FormLayoutPage;
}

void SetFormLayoutPage(int page)
{
    g_FormLayoutPage = page;
}
