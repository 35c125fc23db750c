#pragma once
// The tab page the directory form opens on; a directory entry's ResetFormPage sets it back to the
// first page.

int GetDirectoryFormPage();
void SetDirectoryFormPage(int page);
