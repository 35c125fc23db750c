#pragma once
// The "&Datei" commands of the main frame that work on projects: 6001 new, 6004 open, 6008 close,
// 6011 save, 6015 save as, the recent projects 57616 ... 57631 and 6038 refresh.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <functional>

class CommandHost;
class CVELK_Dokument;

// The open question: the chosen path, empty when cancelled. The program asks with the file dialog;
// tests install their own answer. Answers the chooser set before.
using OpenPathChooser = std::function<CString()>;
OpenPathChooser SetOpenPathChooser(OpenPathChooser chooser);

// Sets the handlers and update rules of the commands on the frame.
void InstallProjectCommands(CommandHost* host);

// The project of the active project window: the document of the active project tree, else the active
// tree document; null without one.
CVELK_Dokument* GetActiveProjectDocument();

void OnFileNew();
void OnFileOpen();
// Asks the save question for a modified project; Cancel keeps it open.
void OnFileClose();
void OnFileSave();
void OnFileSaveAs();
// Opens the recent project of the command (57616 for the first); a path that is gone is reported with
// text 11141 and leaves the list. An index beyond the list's size raises CInvalidArgException.
void OnOpenRecentFile(UINT commandId);
// The "&Datei" menu's recent entries after the item 57616, as the list holds them.
void UpdateRecentFileMenu(CommandHost* host);

inline constexpr unsigned int FirstRecentFileCommand = 57616;
inline constexpr unsigned int LastRecentFileCommand = 57631;
