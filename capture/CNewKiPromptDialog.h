#pragma once
// The dialog that creates or edits an AI prompt template: its name (the file name without ".txt") and
// its prompt text. "Speichern" checks both, asks before replacing another template, writes the file and,
// when an edited template got another name, removes the old file.

#include "platform/CString.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CNewKiPromptDialog : public QDialog
{
public:
    enum : int
    {
        IDC_NAME_LABEL = 2001,
        IDC_NAME = 2002,
        IDC_PROMPT_LABEL = 2003,
        IDC_PROMPT = 2004,
        IDC_SAVE = 1,
        IDC_CANCEL = 2,
    };

    // New mode: the name "Eigene_Vorlage" and the default prompt.
    CNewKiPromptDialog(const CString& folder, QWidget* parent = nullptr);
    // Edit mode: the template of that name with its prompt.
    CNewKiPromptDialog(const CString& folder, const CString& previousName, const CString& prompt,
                       QWidget* parent = nullptr);

    // The name under which the template was saved; empty until then.
    CString GetSavedName() const { return m_savedName; }
    bool IsEditMode() const { return m_editMode; }
    static CString DefaultPrompt();

    // Places the controls for the client size.
    void LayoutControls();
    // "Speichern": checks, writes and closes with OK; stays open on any refusal.
    void OnSave();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();

    CString m_folder;
    CString m_previousName;
    bool m_editMode = false;
    CString m_name;
    CString m_prompt;
    CString m_savedName;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLabel* m_promptLabel = nullptr;
    QPlainTextEdit* m_promptEdit = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
