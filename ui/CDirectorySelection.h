#pragma once
// The folder picker with a start folder and an optional edit control that receives the chosen path.

#include "files/CDirectory.h"
#include "platform/CObject.h"
#include "platform/CString.h"

class QWidget;

class CDirectorySelection : public CObject
{
public:
    // The edit is both the result window and the owner; its current text is the start folder.
    CDirectorySelection(QWidget* edit, const CString& title);
    // Without a result window.
    CDirectorySelection(const CString& title, const CString& startFolder, QWidget* owner);

    virtual CString GetTitle() const { return m_Title; }
    virtual void SetTitle(const CString& title) { m_Title = title; }
    virtual CString GetStartFolder() const { return m_StartFolder; }
    virtual void SetStartFolder(const CString& folder) { m_StartFolder = folder; }
    virtual QWidget* GetEditWindow() const { return m_EditWindow; }
    virtual void SetEditWindow(QWidget* edit) { m_EditWindow = edit; }
    virtual QWidget* GetOwnerWindow() const { return m_OwnerWindow; }
    virtual void SetOwnerWindow(QWidget* owner) { m_OwnerWindow = owner; }
    virtual CString GetChosenPath() const { return m_ChosenPath; }
    virtual void SetChosenPath(const CString& path) { m_ChosenPath = path; }
    // The picker exists: it opens at the start folder, or at the current directory without one.
    virtual void OnInitialized(QWidget* picker);
    virtual void OnSelChanged(QWidget* picker, const CString& path);

    // Shows the picker; 1 when the user chose a folder, 0 when the user cancelled. After a choice the
    // chosen path is set, the edit window shows it and the start folder becomes its last part.
    virtual int Browse();
    CDirectory GetPath() const { return CDirectory(m_ChosenPath); }

private:
    CString m_Title;
    CString m_StartFolder;
    QWidget* m_EditWindow = nullptr;
    QWidget* m_OwnerWindow = nullptr;
    CString m_ChosenPath;
};

// An open (or save) file dialog pre-filled with the edit's text; after OK the chosen path goes into the
// edit and is the answer, otherwise the answer is empty.
CString BrowseFileForEdit(QWidget* edit, const CString& filter, bool open);
