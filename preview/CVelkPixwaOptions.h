#pragma once
// The program's answers to the document view: the settings of the "Parameter" dialog, and the popup
// menu of the view with the commands on the shown file.

#include "preview/CPixwaOptions.h"

#include <memory>

class QMenu;

class CVelkPixwaOptions : public CPixwaOptions
{
public:
    // The ids of the popup menu's items.
    static constexpr UINT OpenInExternalEditorId = 2000;
    static constexpr UINT NewVersionId = 2001;
    static constexpr UINT UseAsTemplateId = 2002;

    CVelkPixwaOptions();
    ~CVelkPixwaOptions() override;
    CVelkPixwaOptions(const CVelkPixwaOptions&) = delete;
    CVelkPixwaOptions& operator=(const CVelkPixwaOptions&) = delete;

    bool ConvertExcel() override;
    bool ConvertOutlook() override;
    bool ConvertWord() override;
    CString GetShownExtensions() override;
    bool StartWithPageWidth() override;
    // Empties the view's menu and appends the popup "Popupmenu" with the items that apply to the shown
    // file: always "open in the external editor"; "new version" for a document file; "use as template"
    // when an entry above the marked one can take a new file.
    bool BuildContextMenu(QMenu* menu, const CString& fileText, CObject* document) override;
    bool ConvertWithBatchFile() override;
    bool ConvertLibreOffice() override;
    bool ConvertMicrosoftOffice() override;
    // 2000 opens the shown file with the desktop's program, 2001 makes a new version of the document,
    // 2002 uses the shown file as the template of a new document.
    void OnMenuCommand(UINT commandId, CTreeEntry* entry) override;
    // Asks for the new document's name and has the first folder above the marked entry create it.
    virtual void UseAsTemplate();

    // The popup the last BuildContextMenu filled; null before the first.
    QMenu* GetPopupMenu() const { return m_popupMenu.get(); }

private:
    std::unique_ptr<QMenu> m_popupMenu;
};
