#pragma once
// Gives the page store its ways up: the scan-inbox pane and the document files' image-to-PDF writer.

void InstallScanStoreHooks();
