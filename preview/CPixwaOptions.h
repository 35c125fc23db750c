#pragma once
// What the document view and its picture window ask before they show a file: which conversions make a
// preview of an office file, which extensions are shown directly, how a new picture is fitted and what
// the view's popup menu holds. These are the answers when no settings stand behind them.

#include "files/CFilename.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CObject;
class CTreeEntry;
class QMenu;

class CPixwaOptions
{
public:
    virtual ~CPixwaOptions() = default;

    virtual bool ConvertExcel() { return true; }
    virtual bool ConvertOutlook() { return true; }
    virtual bool ConvertWord() { return true; }
    // The extensions shown directly, separated by blanks.
    virtual CString GetShownExtensions() { return ".tif .jpg .gif .pdf .htm .html .gif .png"; }
    // Judged by the last extension of the name, in any letter case.
    virtual bool IsOfficeDocument(const CString& fileName);
    virtual bool IsMicrosoftOfficeDocument(const CString& fileName);
    virtual bool IsOutlookMessage(const CString& fileName);
    virtual void OnMenuCommand(UINT /*commandId*/, CTreeEntry* /*entry*/) {}
    // Whether a newly loaded picture starts fitted to the window's width.
    virtual bool StartWithPageWidth() { return false; }
    // Fills the view's menu for the shown file and its document entry (null: none); answers whether the
    // popup was appended.
    virtual bool BuildContextMenu(QMenu* /*menu*/, const CString& /*fileText*/, CObject* /*document*/)
    {
        return false;
    }
    virtual bool ConvertWithBatchFile() { return true; }
    virtual bool ConvertLibreOffice() { return true; }
    virtual bool ConvertMicrosoftOffice() { return true; }

    // The setting "LibreOffice" when it is set, else "soffice" as found on the search path (empty when
    // it is not found there).
    CFilename GetDefaultLibreOfficePath();
};
