#pragma once
// The tab page each entry form of this folder opens on, one per form class; an entry's ResetFormPage
// sets it back to the first page.

int GetFolderFormPage();
void SetFolderFormPage(int page);
int GetBinderItemFormPage();
void SetBinderItemFormPage(int page);
