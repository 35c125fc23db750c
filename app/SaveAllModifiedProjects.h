#pragma once
// The question about every modified project before the main window closes or the program restarts,
// asked through the application object without its class.

// The application's answer: false when the user cancelled; true without an application object.
bool SaveAllModifiedProjects();
