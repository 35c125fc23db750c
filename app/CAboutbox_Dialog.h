/*
 * Declares a dialog that works on its own copies of the two texts: the caller sets them before
 * showing it and fetches them after OK, so a cancelled dialog changes nothing outside.
 */
#pragma once
// The about box "Über...": the program's name, its version and its build date in two pale-yellow
// fields, and the OK button.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"

class CAboutbox;
class CNotifyChangeEdit;
class CTransparentStatic;
class QPushButton;

class CAboutbox_Dialog : public CGDialogEx
{
public:
    enum : int
    {
        IDD = 1388,
        IDC_TITLE = 5514,
        IDC_VERSION = 5508,
        IDC_DATUM = 5507,
        // Equal to the standard IDOK.
        IDC_OK = 1
    };
    // A COLORREF holds blue, green, red from the high byte down: blue E1, green FF, red FF, hence
    // pale yellow.
    static constexpr COLORREF FieldColor = 0xE1FFFF;

    explicit CAboutbox_Dialog(QWidget* parent = nullptr);

    virtual CString GetVersion() const { return m_Version; }
    virtual void SetVersion(const CString& text) { m_Version = text; }
    virtual CString GetDatum() const { return m_Datum; }
    virtual void SetDatum(const CString& text) { m_Datum = text; }
    virtual CAboutbox* GetObject() const { return m_Object; }
    virtual void SetObject(CAboutbox* object) { m_Object = object; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    CString m_Version;
    CString m_Datum;
    // Borrowed from the caller; the texts travel through the setters and getters, not through this
    // pointer.
    CAboutbox* m_Object = nullptr;
    // The control pointers stay null until OnInitDialog creates the controls.
    CTransparentStatic* m_Title = nullptr;
    CNotifyChangeEdit* m_VersionEdit = nullptr;
    CNotifyChangeEdit* m_DatumEdit = nullptr;
    QPushButton* m_OkButton = nullptr;
    CVerticalLayout m_Layout;
    CDialogLayoutSizer m_Sizer;
};
