#pragma once
// The data object of the system clipboard, for the commands that paste from it.

class QMimeData;

// Null without a running GUI application or without data on the clipboard.
const QMimeData* SystemClipboardData();
