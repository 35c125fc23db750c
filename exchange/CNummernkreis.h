/*
 * Stores the settings of one number range and offers them as getter and setter pairs, which the
 * form binds to its controls. ComputeValue turns one row of the text file into the supplement's
 * value, while the static creators build an entry under a given parent from clipboard data or XML
 * text. The two choice flags are separate integers that nothing in this header ties together; it
 * is the form that treats them as a pair of radio buttons.
 */
#pragma once
// A number range supplement: the first whole number within the range in one column gives the number or a
// fixed text.

#include "exchange/CImportfelderganzung.h"

class CNummernkreis : public CImportfelderganzung
{
    // Serialization creates the object with the default constructor before it loads anything, so
    // the member initialisers below are the state that loading starts from.
    DECLARE_SERIAL(CNummernkreis)
public:
    CString GetTypeName() override { return "Nummernkreis"; }
    CString GetBezeichnung() override { return m_Bezeichnung; }
    // The form's constructor passes the same page name as a literal of its own, so a renamed page
    // has to be changed in both places.
    CString GetHelpFileName() override { return "FormCNummernkreis.htm"; }
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    CString ComputeValue(const CStringArray& row) override;

    static CNummernkreis* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                    const CString& elementName, CTreeEntry* parent);
    static CNummernkreis* CreateFromXmlText(const CString& text, const CString& elementName,
                                            CTreeEntry* parent);
    static CNummernkreis* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual void SetBezeichnung(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetSpaltennameInTextdatei() { return m_SpaltennameInTextdatei; }
    virtual void SetSpaltennameInTextdatei(const CString& value) { m_SpaltennameInTextdatei = value; }
    virtual int GetSpalteInTextdatei() { return m_SpalteInTextdatei; }
    virtual void SetSpalteInTextdatei(int value) { m_SpalteInTextdatei = value; }
    virtual int GetMinNummer() { return m_MinNummer; }
    virtual void SetMinNummer(int value) { m_MinNummer = value; }
    virtual int GetMaxNummer() { return m_MaxNummer; }
    virtual void SetMaxNummer(int value) { m_MaxNummer = value; }
    virtual int GetNummerUebernehmen() { return m_NummerUebernehmen; }
    // Stores the flag as given and leaves m_TextUebernehmen alone; code that switches the choice
    // has to write both flags.
    virtual void SetNummerUebernehmen(int value) { m_NummerUebernehmen = value; }
    virtual int GetTextUebernehmen() { return m_TextUebernehmen; }
    virtual void SetTextUebernehmen(int value) { m_TextUebernehmen = value; }
    virtual CString GetWert() { return m_Wert; }
    virtual void SetWert(const CString& value) { m_Wert = value; }
    virtual CString GetAlternativtext() { return m_Alternativtext; }
    virtual void SetAlternativtext(const CString& value) { m_Alternativtext = value; }

protected:
    ElementFields Fields() override;
    bool IsKind() const override { return true; }

private:
    CString m_Bezeichnung;
    CString m_SpaltennameInTextdatei;
    int m_SpalteInTextdatei = 0;
    int m_MinNummer = 0;
    int m_MaxNummer = 0;
    int m_NummerUebernehmen = 1;
    int m_TextUebernehmen = 0;
    CString m_Wert;
    CString m_Alternativtext;
};
