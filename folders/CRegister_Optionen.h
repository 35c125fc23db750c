#pragma once
// The choice of the folder command "Register anlegen": which index-tab subfolders to generate (the
// letters A to Z, a run of numbers with texts around them, or the twelve month names). Lives for one
// command only; never part of the project file.

#include "platform/CObject.h"
#include "platform/CString.h"

class CRegister_Optionen : public CObject
{
    DECLARE_SERIAL(CRegister_Optionen)

public:
    // Archive order: schema 1, Alphabetisch, Zahlen, Text_vor, von, bis, Text_nach, Monatsnamen.
    void Serialize(CArchive& archive) override;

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
    virtual int GetMonatsnamen() const { return m_Monatsnamen; }
    virtual void SetMonatsnamen(int value) { m_Monatsnamen = value; }
    // StoreVersion stays.
    virtual void ResetToDefaults();
    // A copy through a copy archive; the caller owns it.
    virtual CRegister_Optionen* Clone() const;

    int GetCurrentVersion() const { return m_CurrentVersion; }
    int GetStoreVersion() const { return m_StoreVersion; }

private:
    int m_Alphabetisch = 0;
    CString m_Text_vor;
    int m_von = 0;
    int m_bis = 10;
    CString m_Text_nach;
    int m_Zahlen = 0;
    int m_Monatsnamen = 0;
    int m_CurrentVersion = 1;
    int m_StoreVersion = 1;
};

// Runs the dialog "Register Optionen" on the options: 1 after "Ok" (the values are then in the
// options), 0 when cancelled.
int EditRegisterOptions(CRegister_Optionen* options);
