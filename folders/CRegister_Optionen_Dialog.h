/*
 * Declares a modal dialog that works on its own copy of the options' values. The caller sets the
 * options before the dialog is initialised, and reads the results through the getters once it has
 * closed. In between, the slots carry each box's change signal to the nested handler, which calls
 * back into the dialog, and size events lead to UpdateZahlenFields. The layout and the sizer are
 * members, so they last as long as the dialog itself.
 */
#pragma once
// The dialog "Register Optionen": which kind of index tabs to generate, and for a run of numbers its
// bounds and the texts around each number. The three kinds exclude each other in the user's hands; the
// number fields are enabled while "Zahlen" is set.

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CDialogLayoutSizer.h"
#include "ui/CGDialogEx.h"
#include "ui/CSlot.h"
#include "ui/ISignalHandler.h"

class CCheckBox;
class CNotifyChangeEdit;
class CNumEdit;
class CRegister_Optionen;
class CTransparentStatic;
class QPushButton;

class CRegister_Optionen_Dialog : public CGDialogEx
{
public:
    // UpdateZahlenFields walks from IDC_TEXT_VOR to IDC_TEXT_NACH_LABEL by counting up. The eight
    // ids 1002 to 1009 must stay without gaps, and an id placed among them would be enabled and
    // disabled with the number fields.
    enum : int
    {
        IDD = 12066,
        IDC_ALPHABETISCH = 1000,
        IDC_ZAHLEN = 1001,
        IDC_TEXT_VOR = 1002,
        IDC_TEXT_VOR_LABEL = 1003,
        IDC_VON = 1004,
        IDC_VON_LABEL = 1005,
        IDC_BIS = 1006,
        IDC_BIS_LABEL = 1007,
        IDC_TEXT_NACH = 1008,
        IDC_TEXT_NACH_LABEL = 1009,
        IDC_MONATSNAMEN = 1010,
        IDC_OK = 1011,
        IDC_ABBRECHEN = 1012
    };

    // Receives the signals of all three slots and passes each to the matching method of its owner.
    // The owner pointer is a plain back reference, null until OnInitDialog sets it.
    class I_SignalHandler : public ISignalHandler
    {
    public:
        CInterface* QueryInterface() override { return this; }
        void OnSignal(CSlot* slot, CSignalParameter* parameter) override;
        CRegister_Optionen_Dialog* m_Owner = nullptr;
    };

    explicit CRegister_Optionen_Dialog(QWidget* parent = nullptr);
    ~CRegister_Optionen_Dialog() override;

    virtual int GetAlphabetisch() const { return m_Alphabetisch; }
    virtual void SetAlphabetisch(int value) { m_Alphabetisch = value; }
    virtual CString GetText_vor() const { return m_Text_vor; }
    virtual void SetText_vor(const CString& value) { m_Text_vor = value; }
    virtual int GetVon() const { return m_von; }
    virtual void SetVon(int value) { m_von = value; }
    virtual int GetBis() const { return m_bis; }
    virtual void SetBis(int value) { m_bis = value; }
    virtual CString GetText_nach() const { return m_Text_nach; }
    virtual void SetText_nach(const CString& value) { m_Text_nach = value; }
    virtual int GetZahlen() const { return m_Zahlen; }
    virtual void SetZahlen(int value) { m_Zahlen = value; }
    // The options' Zahlen follows box 1001 at once; the eight number controls follow the options' Zahlen.
    virtual void UpdateZahlenFields();
    virtual int GetMonatsnamen() const { return m_Monatsnamen; }
    virtual void SetMonatsnamen(int value) { m_Monatsnamen = value; }
    virtual void OnAlphabetischChanged();
    virtual void OnZahlenChanged();
    virtual void OnMonatsnamenChanged();
    virtual CRegister_Optionen* GetOptionen() const { return m_Optionen; }
    // The pointer is kept, not copied from, so the options must outlive the dialog's use of them.
    // It has to be set before OnInitDialog, where InitValues reads it.
    virtual void SetOptionen(CRegister_Optionen* options) { m_Optionen = options; }

    void InitValues() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnZahlenClicked();

private:
    I_SignalHandler m_SignalHandler;
    // These values are the dialog's working copy, filled by InitValues and exchanged with the
    // controls in DoDataExchange.
    int m_Alphabetisch = 0;
    CString m_Text_vor;
    int m_von = 0;
    int m_bis = 0;
    CString m_Text_nach;
    int m_Zahlen = 0;
    int m_Monatsnamen = 0;
    // Not owned, and may be null.
    CRegister_Optionen* m_Optionen = nullptr;
    // The controls are null until OnInitDialog creates them, with the dialog as the parent of the
    // boxes and edit fields, so Qt deletes those with it.
    CCheckBox* m_AlphabetischBox = nullptr;
    CTransparentStatic* m_TextVorLabel = nullptr;
    CNotifyChangeEdit* m_TextVorEdit = nullptr;
    CTransparentStatic* m_VonLabel = nullptr;
    CNumEdit* m_VonEdit = nullptr;
    CTransparentStatic* m_BisLabel = nullptr;
    CNumEdit* m_BisEdit = nullptr;
    CTransparentStatic* m_TextNachLabel = nullptr;
    CNotifyChangeEdit* m_TextNachEdit = nullptr;
    CCheckBox* m_ZahlenBox = nullptr;
    CCheckBox* m_MonatsnamenBox = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
    CVerticalLayout m_Layout;
    CSlot m_AlphabetischSlot;
    CSlot m_ZahlenSlot;
    CSlot m_MonatsnamenSlot;
    CDialogLayoutSizer m_Sizer;
};
