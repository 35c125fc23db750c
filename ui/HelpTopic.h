#pragma once
// The program help: HTML pages in the help folder, "index.html" the start page. The help folder is the
// program folder, else its folder "Dokumentation/html". The form views set the current help topic when
// they become active; F1 opens the start page in the user's browser.

#include "platform/CString.h"

class QWidget;

// "index.html" in the program folder.
CString GetHelpIndexPath();
// The start page: the one in the program folder, else the one in "Dokumentation/html" below it; the
// first when neither exists.
CString FindHelpIndexPath();
// The same below another folder (ending with its separator).
CString FindHelpIndexPathIn(const CString& programFolder);

// The current help topic: the help file's path, "::/" and the page ("FormCMappe.htm"); empty at start.
CString GetHelpTopic();
void SetHelpTopic(const CString& page);

// F1: opens the start page with the desktop's program for it; a missing file shows text 1572 with the
// file's name. True when the page was handed to the desktop.
bool ShowProgramHelp(QWidget* mainFrame);
bool ShowProgramHelpIn(QWidget* mainFrame, const CString& programFolder);
