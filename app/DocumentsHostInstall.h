#pragma once
// Gives the document files their host: the main window's scan, caption bar and status line.

void InstallDocumentsHost();
