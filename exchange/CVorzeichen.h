/*
 * Declares the entry that evaluates the sign of a column, with one group of settings for values
 * from zero upwards and another for values below zero. Each group has a flag for a fixed text, the
 * text itself and a flag for the amount. The form edits them through the getter and setter pairs,
 * and ComputeValue uses just the group that fits the number.
 */
#pragma once
// A sign supplement: one column read as a number gives a fixed text or the amount, chosen by its sign.

#include "exchange/CImportfelderganzung.h"

class CVorzeichen : public CImportfelderganzung
{
    DECLARE_SERIAL(CVorzeichen)
public:
    CString GetTypeName() override { return "Vorzeichen"; }
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCVorzeichen.htm"; }
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    // Gives an empty string if no column is chosen or the column holds no number; unlike the
    // search text supplement, this one has no alternative text to fall back on.
    CString ComputeValue(const CStringArray& row) override;

    static CVorzeichen* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                  const CString& elementName, CTreeEntry* parent);
    static CVorzeichen* CreateFromXmlText(const CString& text, const CString& elementName,
                                          CTreeEntry* parent);
    static CVorzeichen* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual void SetBezeichnung(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetSpaltennameInTextdatei() { return m_SpaltennameInTextdatei; }
    virtual void SetSpaltennameInTextdatei(const CString& value) { m_SpaltennameInTextdatei = value; }
    virtual int GetSpalteInTextdatei() { return m_SpalteInTextdatei; }
    virtual void SetSpalteInTextdatei(int value) { m_SpalteInTextdatei = value; }
    virtual int GetFesterWertPositiv() { return m_FesterWertPositiv; }
    // Does not clear m_BetragPositiv. If both are set, ComputeValue returns the fixed text, so
    // choosing the amount requires this flag to be 0.
    virtual void SetFesterWertPositiv(int value) { m_FesterWertPositiv = value; }
    virtual CString GetGroesserwert() { return m_Groesserwert; }
    virtual void SetGroesserwert(const CString& value) { m_Groesserwert = value; }
    virtual int GetBetragPositiv() { return m_BetragPositiv; }
    virtual void SetBetragPositiv(int value) { m_BetragPositiv = value; }
    virtual int GetFesterWertNegativ() { return m_FesterWertNegativ; }
    virtual void SetFesterWertNegativ(int value) { m_FesterWertNegativ = value; }
    virtual CString GetKleinerwert() { return m_Kleinerwert; }
    virtual void SetKleinerwert(const CString& value) { m_Kleinerwert = value; }
    virtual int GetBetragNegativ() { return m_BetragNegativ; }
    virtual void SetBetragNegativ(int value) { m_BetragNegativ = value; }

protected:
    ElementFields Fields() override;
    bool IsKind() const override { return true; }

private:
    CString m_Bezeichnung;
    CString m_SpaltennameInTextdatei;
    int m_SpalteInTextdatei = 0;
    int m_FesterWertPositiv = 0;
    // Kept even while the fixed text is switched off, so switching it on again brings back the
    // earlier text.
    CString m_Groesserwert;
    int m_BetragPositiv = 1;
    int m_FesterWertNegativ = 0;
    CString m_Kleinerwert;
    // Like m_BetragPositiv it starts at 1, so a new entry turns both 7 and -7 into the amount 7.
    int m_BetragNegativ = 1;
};
