#pragma once
// The operations that menu commands, the delayed start-up and document commands share: the empty
// placeholder document, the settings file, the "Dokusize" window size and the program's version tag.
// The object keeps no working state; the program has one instance, theMainOp.

#include "platform/CString.h"

class CMainOp
{
public:
    CMainOp() = default;
    virtual ~CMainOp() = default;
    virtual int GetValue() const { return m_nValue; }
    virtual void SetValue(int value) { m_nValue = value; }

    // Shows "empty.pdf" of the program folder in the document view, which lets go of the file before.
    void ShowEmptyDocument();
    // The same as a job 200 ms later.
    void ShowEmptyDocumentLater();

    // Command 6017: imports a settings file the user picks into the registry and applies it.
    void LoadSettingsFromJson();
    // Command 6012: writes the settings into a file the user picks.
    void SaveSettingsToJson();
    // The steps after the file was picked (a name without extension gets ".json"); the commands call
    // them with the dialog's answer.
    void LoadSettingsFromFile(CString filePath);
    void SaveSettingsToFile(CString filePath);

    // Command 6021: the files of the marked document files of the active project go on the clipboard as
    // one file list.
    void CopyMarkedDocumentsToClipboard();

    // Opens the project named on the command line, else the most recent project.
    void OpenStartProject();
    // With the switch "Dokusize" the main window moves to 0, 0 and takes 800 x 600 pixels.
    void ApplyDocumentationWindowSize();
    // A stored version tag other than the program's resets the bars and pane captions.
    void CheckVersionChange();
    // Stores the program's version tag as "COptions"/"Version".
    void StoreVersionTag();

private:
    int m_nValue = 1;
};

extern CMainOp theMainOp;

// "4.0.2".
extern const char ProgramVersionTag[];
// "Vers. 4.0.2".
CString ProgramVersionText();
// The path with ".json" as its extension when it has none.
CString WithJsonExtension(const CString& filePath);
