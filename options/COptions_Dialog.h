#pragma once
// The program's settings dialog ("Einstellungen"): a column of icon tabs on the left, the controls of
// the selected page on a white panel to the right, "Abbrechen" and "Ok" at the bottom right. It edits
// a copy of the settings and writes the copy back on "Ok"; nothing it changes reaches the settings
// object before that, except the decimal separator chosen from its list, which is shown at once and
// put back when the dialog is cancelled.

#include "options/COptionKinds.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CGDialogEx.h"

#include <vector>

class COptions;
class CVerticalIconTabCtrl;
class QLabel;

// One held value with its getter and setter.
#define VELK_DIALOG_VALUE(type, name, initial)                                                               \
public:                                                                                                      \
    virtual type Get##name() const                                                                           \
    {                                                                                                        \
        return m_##name;                                                                                     \
    }                                                                                                        \
    virtual void Set##name(const type& value)                                                                \
    {                                                                                                        \
        m_##name = value;                                                                                    \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    type m_##name = initial;

class COptions_Dialog : public CGDialogEx
{
public:
    static constexpr UINT TemplateId = 11109;

    explicit COptions_Dialog(QWidget* parent = nullptr);
    ~COptions_Dialog() override;

    void InitValues() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnCancel() override;

    // Writes the held values into the settings object.
    void StoreValues();

    void OnTabSelChange();
    // Asks the local AI server for its models on a worker; the answer fills the model list when it
    // arrives, and the button waits for it.
    void OnLoadModels();
    bool IsLoadingModels() const { return m_bLoadingModels; }
    void OnDecimalSeparatorChosen();
    void OnOfficeConversionClicked();
    void OnLibreOfficeConversionClicked();

    // The check states of the status texts: negative an error, 0 a warning, 1 success, other neutral.
    int GetConversionCheckState() const { return m_nConversionCheckState; }
    void SetConversionCheckState(int state);
    int GetOcrCheckState() const { return m_nOcrCheckState; }
    void SetOcrCheckState(int state);
    int GetAiCheckState() const { return m_nAiCheckState; }
    void SetAiCheckState(int state);
    // The colour of a status text of that check state.
    static COLORREF StatusTextColor(int state);

    CVerticalIconTabCtrl* GetTabControl() const { return m_pTabs; }
    CVerticalLayout& GetLayout() { return m_Layout; }
    bool IsInitialised() const { return m_bInitialised; }
    bool IsPlaced() const { return m_bPlaced; }
    // The control ids of a page's controls.
    std::vector<int> GetPageControlIds(int page) const;

    // The tick of the Microsoft Office switch into the held value, and the Word, Excel and Outlook boxes
    // enabled by it.
    virtual void SyncOfficeConversion();
    // The tick of the LibreOffice switch into the held value, and the path controls enabled by it.
    virtual void SyncLibreOfficeConversion();

    // A held value for each setting of options/COptionsSettings.def, folders and files as their text.
    // Without a settings object the dialog shows empty texts and zeros (see the constructor).
#define VELK_SETTING(kind, name, defaultValue, controlId, exchange)                                          \
    VELK_DIALOG_VALUE(OptionKind::kind::Edited, name, OptionKind::kind::Edited())
#include "options/COptionsSettings.def"

public:
    virtual COptions* GetOptions() const
    {
        return m_pOptions;
    }
    virtual void SetOptions(COptions* options)
    {
        m_pOptions = options;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class PageBuilder;

    void BuildPages();
    void SetUpTabControl();
    void SetUpButtons();
    void StyleChildren();
    void FirstPlacement();
    void UpdateMinimumSize();
    void Relayout();
    void UpdateStatusColours();
    void BrowseFolder(int editId);
    void BrowseFile(int editId, const CString& filter);
    void OnModelsLoaded(bool found, const CStringArray& names, const CString& error);

    COptions* m_pOptions = nullptr;
    int m_nLastSeparatorIndex = 0;
    // The settings object's separator when the dialog opened, and whether the list changed it since.
    int m_nConversionCheckState = 0;
    int m_nOcrCheckState = 0;
    int m_nAiCheckState = 0;
    bool m_bLoadingModels = false;
    CVerticalLayout m_Layout;
    bool m_bInitialised = false;
    bool m_bPlaced = false;

    CVerticalIconTabCtrl* m_pTabs = nullptr;
    // The controls of each page, in tab order.
    std::vector<std::vector<QWidget*>> m_PageControls;
};

#undef VELK_DIALOG_VALUE

// Runs the settings dialog over the settings object: true after "Ok", when the dialog has written its
// values into the object; false after "Abbrechen", closing, or when the dialog cannot be shown.
bool ShowOptionsDialog(COptions& options);

// The checks of the conversion and text-recognition pages, run from their controls; each writes its
// verdict into its status text and check state, and does nothing when the status text is missing.
void CheckConversionSettings(COptions_Dialog* dialog, bool full);
void CheckOcrSettings(COptions_Dialog* dialog, bool full);
