#pragma once
// The clipboard formats of the form-layout entries: each type name, and the type name followed by "_xml"
// that carries the entry's XML text.

// Registers them in the program's order; may be called any number of times.
void RegisterFormLayoutClipboardFormats();
