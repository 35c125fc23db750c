#pragma once
// Gives the prompt-template pane its ways to the document files: their recognised text and the text
// recognition of unrecognised documents.

void InstallKiTemplateHooks();
