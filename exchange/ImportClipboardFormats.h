#pragma once
// The clipboard formats of the import entries: each type name, and the type name followed by "_xml"
// that carries the entry's XML text.

// Registers them; may be called any number of times.
void RegisterImportClipboardFormats();
