#pragma once
// The list of the template pane: one row per template file, its title and capitalised extension.

#include "platform/CString.h"
#include "tree/CTreeEntryListctrl.h"

#include <QStringList>

class CVorlagenListctrl : public CTreeEntryListctrl
{
public:
    static constexpr int ControlId = 1003;
    enum : UINT
    {
        ID_DOKUMENT_UBERNEHMEN = 11091,
        ID_VORLAGE_BEARBEITEN = 11092,
        ID_VORLAGENORDNER_OFFNEN = 11093,
        ID_AKTUALISIEREN = 11094,
        IDR_KONTEXTMENU = 11090
    };

    explicit CVorlagenListctrl(QWidget* parent = nullptr);

    // The rows again from the template folder.
    void Fill();
    // The path of the selected template; empty without a selected row or with an empty row text.
    CString SelectedTemplatePath() const;
    // The selected template's file as it is named on disk (the row shows its extension in capitals).
    CString SelectedTemplateFile() const;
    // Asks for the new name and hands the template to the folder at or above the current tree entry.
    void NewDocumentFromTemplate();
    // Opens the selected template itself with its program.
    void OpenSelectedTemplate();
    // Opens the template folder with the desktop's file manager, without waiting.
    void OpenTemplateFolder();
    void OnCommand(UINT command);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ShowSelectedTemplate();
};

struct TemplateFile
{
    QString row;      // title and capitalised extension
    QString fileName; // the name on disk
};
// The templates of the folder in listing order.
QList<TemplateFile> TemplateFiles(const CString& folder, const CString& extensions);
// The row texts for the files of the folder: lock files ("~") and previews ("Preview_") left out, and
// only the extensions that occur in the extension list (compared in capitals; no extension always does).
QStringList TemplateRows(const CString& folder, const CString& extensions);
