#pragma once
// The tab the document form opens on: the form remembers the last one chosen, and a newly chosen
// document entry sets it back to the first tab.

int GetDocumentFormPage();
void SetDocumentFormPage(int page);
