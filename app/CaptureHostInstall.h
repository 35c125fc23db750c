#pragma once
// Gives capture its host: the scan-inbox pane, the document files' image-to-PDF writer, and the
// document files' recognised text and text recognition for the prompt-template pane.

void InstallCaptureHost();
