#pragma once
// The tab that the form-layout form shows first: one value for the whole program, set by every page
// change of such a form and put back to 0 when a new layout is created.

int GetFormLayoutPage();
void SetFormLayoutPage(int page);
