#pragma once
// Gives the document view its host: the active project tree for the neighbour step, a document file's
// new version, and the "Neuer Name" dialog.

void InstallPreviewHost();
