#pragma once
// Plain text and file lists through the clipboard and data objects. Text goes on the clipboard as
// Unicode; the byte-buffer readers hand it out in the program's ANSI code page with a terminating zero.
// A file list is offered as "text/uri-list", as "x-special/gnome-copied-files" for the file managers
// that read only that, and as the DROPFILES block (20-byte header, wide names each ended by a zero, one
// more zero) under the format "CF_HDROP".

#include "platform/CString.h"

#include <QByteArray>
#include <QStringList>

class QMimeData;
class QWidget;

// The owner window is kept for the callers' sake; Qt's clipboard belongs to the application. False
// when there is no clipboard (no application object).
bool CopyTextToClipboard(const CString& text, QWidget* owner);
// 0 without text on the clipboard; else the text's first size - 1 bytes with a terminating zero, and 1.
int GetClipboardText(char* buffer, int size, QWidget* owner);
// 0 without text; else the byte size of the text with its terminating zero, and 1.
int GetClipboardTextSize(int& size, QWidget* owner);

// The DROPFILES bytes of the names: 20 + 2 × (sum of (length + 1)) + 2.
QByteArray BuildDropFilesBlock(const QStringList& fileNames);
// "application/x-velk-CF_HDROP".
QString DropFilesMimeType();
// Offers the names in the three forms; 0 for a null data object.
int PutFileListOnDataSource(const QStringList& fileNames, QMimeData* dataSource);
// The file names of a DROPFILES block; empty for bytes that are not one.
QStringList ReadDropFilesBlock(const QByteArray& block);
// Always empty: folders and directories ask it before they take dropped files.
CString GetDropText(const QMimeData* data);
