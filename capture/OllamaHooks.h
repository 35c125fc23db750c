#pragma once
// Hands the AI client's operations to the lower layers that reach it through hooks (the settings
// dialog's model list). Loading the library does it already; the program also calls it at start-up,
// so that the client is linked in even where nothing else names it.

void InstallOllamaHooks();
