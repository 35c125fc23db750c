#pragma once
// The program's settings dialog ("Einstellungen"): a column of icon tabs on the left, the controls of
// the selected page on a white panel to the right, "Abbrechen" and "Ok" at the bottom right. It edits
// a copy of the settings and writes the copy back on "Ok"; nothing it changes reaches the settings
// object before that, except the decimal separator chosen from its list, which is shown at once and
// put back when the dialog is cancelled.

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
    // Puts back what the dialog showed in the settings object before "Ok" (the decimal separator).
    void RestoreLiveSettings();

    void OnTabSelChange();
    void OnLoadModels();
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

    VELK_DIALOG_VALUE(int, Sprache, 0)
    VELK_DIALOG_VALUE(CString, Dezimaltrennzeichen, CString())
    VELK_DIALOG_VALUE(int, EMailSendMethode, 0)
    VELK_DIALOG_VALUE(CString, E_Mail_Adresse__zum_Senden_, CString())
    VELK_DIALOG_VALUE(int, Leertaste_im_Projektbaum_markiert_Dokument_Ordner, 0)
    VELK_DIALOG_VALUE(int, Format_text_in_clipboard, 0)
    VELK_DIALOG_VALUE(int, Microsoft_Webviewer_verwenden, 0)
    VELK_DIALOG_VALUE(int, nur_aktuelle_Ordner_anzeigen, 0)
    VELK_DIALOG_VALUE(int, Scandatum_im_Kalender_anzeigen, 0)
    VELK_DIALOG_VALUE(int, Eingangsdatum_im_Kalender_anzeigen, 0)
    VELK_DIALOG_VALUE(int, Mit__Zoom_auf_Seitenbreite__starten, 0)
    VELK_DIALOG_VALUE(int, Bei_Springen_zum_Suchergebnis_den_Projektbaum__einklappen_, 0)
    VELK_DIALOG_VALUE(int, Schriftgrose_Berichtvorschau, 0)
    VELK_DIALOG_VALUE(CString, Verzeichnis_Projekte, CString())
    VELK_DIALOG_VALUE(CString, Vorlagen_Verzeichnis, CString())
    VELK_DIALOG_VALUE(CString, Eingangsverzeichnis, CString())
    VELK_DIALOG_VALUE(CString, Dokumentenverzeichnis, CString())
    VELK_DIALOG_VALUE(CString, alternatives_Dokumentenverzeichnis, CString())
    VELK_DIALOG_VALUE(CString, Bearbeiter, CString())
    VELK_DIALOG_VALUE(CString, Texterkennungs_Verzeichnis, CString())
    VELK_DIALOG_VALUE(int, Beim_Erfassen_Datum_setzen, 0)
    VELK_DIALOG_VALUE(int, Neue_Dokumente_vorne_einfugen, 0)
    VELK_DIALOG_VALUE(int, Beim_Offnen_neue_Dokumente_suchen, 0)
    VELK_DIALOG_VALUE(int, Keine_Ruckfrage_beim__Loschen_mit_Bilddatei, 0)
    VELK_DIALOG_VALUE(int, Enter_im_Verzeichnisbaum_ersetzt_Bilddatei, 0)
    VELK_DIALOG_VALUE(int, Bei_parallelen_Ordner_Name_per_Dialog_erfassen, 0)
    VELK_DIALOG_VALUE(int, Drag___Drop_erlauben, 0)
    VELK_DIALOG_VALUE(int, Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen, 0)
    VELK_DIALOG_VALUE(int, Speichern_als, 0)
    VELK_DIALOG_VALUE(int, Graustufen_Speichern_als, 0)
    VELK_DIALOG_VALUE(int, Farbe_Speichern_als, 0)
    VELK_DIALOG_VALUE(CString, Erweiterungen_Schnellansicht, CString())
    VELK_DIALOG_VALUE(CString, Erweiterungen, CString())
    VELK_DIALOG_VALUE(int, Word_Dokumente_fur_Preview_konvertieren, 0)
    VELK_DIALOG_VALUE(int, Excel_Dokumente_fur_Preview_konvertieren, 0)
    VELK_DIALOG_VALUE(int, Outlook_Msg_Dateien_fur_Preview_konvertieren, 0)
    VELK_DIALOG_VALUE(int, Microsoft_Office_fur_Preview_konvertieren, 0)

public:
    // The tick of the Microsoft Office switch into the held value, and the Word, Excel and Outlook boxes
    // enabled by it.
    virtual void SyncOfficeConversion();

    VELK_DIALOG_VALUE(CString, LibreOffice, CString())
    VELK_DIALOG_VALUE(int, LibreOffice_Dokumente_konvertieren, 0)

public:
    // The tick of the LibreOffice switch into the held value, and the path controls enabled by it.
    virtual void SyncLibreOfficeConversion();

    VELK_DIALOG_VALUE(int, Konvertieren_mit_Convert_Bat_Datei, 0)
    VELK_DIALOG_VALUE(CString, tesseract, CString())
    VELK_DIALOG_VALUE(CString, Parameter_tesseract, CString())
    VELK_DIALOG_VALUE(CString, PythonScriptVerzeichnis, CString())
    VELK_DIALOG_VALUE(CString, KiOllamaModel, "qwen3:8b")
    VELK_DIALOG_VALUE(int, OcrAutoNachScan, 1)
    VELK_DIALOG_VALUE(int, KiAutoNachScan, 0)
    VELK_DIALOG_VALUE(double, DialogFontSizePercent, 0.0)

public:
    virtual COptions* GetOptions() const { return m_pOptions; }
    virtual void SetOptions(COptions* options) { m_pOptions = options; }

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

    COptions* m_pOptions = nullptr;
    int m_nLastSeparatorIndex = 0;
    // The settings object's separator when the dialog opened, and whether the list changed it since.
    CString m_strOriginalSeparator;
    bool m_bSeparatorShownLive = false;
    int m_nConversionCheckState = 0;
    int m_nOcrCheckState = 0;
    int m_nAiCheckState = 0;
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
