/*
 * Declares the entry that searches one column for a text, with its settings, its creators and the
 * calculation for a row. The form reads and writes the settings through the virtual getter and
 * setter pairs, and ComputeValue reads the members directly. A changed setting therefore counts
 * from the next row computed, without any further call.
 */
#pragma once
// A search text supplement: a text found in one column gives that text or a fixed text.

#include "exchange/CImportfelderganzung.h"

class CSuchtext : public CImportfelderganzung
{
    DECLARE_SERIAL(CSuchtext)
public:
    CString GetTypeName() override { return "Suchtext"; }
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCSuchtext.htm"; }
    // Defined beside the form and not in CSuchtext.cpp, so the entry's own source needs no header
    // of the form.
    CRuntimeClass* GetFormClass() override;
    int GetImageIndex() override;
    CString ComputeValue(const CStringArray& row) override;

    static CSuchtext* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                const CString& elementName, CTreeEntry* parent);
    static CSuchtext* CreateFromXmlText(const CString& text, const CString& elementName, CTreeEntry* parent);
    static CSuchtext* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);

    virtual void SetBezeichnung(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetSpaltennameInTextdatei() { return m_SpaltennameInTextdatei; }
    virtual void SetSpaltennameInTextdatei(const CString& value) { m_SpaltennameInTextdatei = value; }
    virtual int GetSpalteInTextdatei() { return m_SpalteInTextdatei; }
    virtual void SetSpalteInTextdatei(int value) { m_SpalteInTextdatei = value; }
    virtual CString GetSuchtext() { return m_Suchtext; }
    virtual void SetSuchtext(const CString& value) { m_Suchtext = value; }
    virtual int GetGesuchtenTextUebernehmen() { return m_GesuchtenTextUebernehmen; }
    // The flags are ints so that the form can bind them as whole numbers; ComputeValue takes any
    // value other than 0 as set.
    virtual void SetGesuchtenTextUebernehmen(int value) { m_GesuchtenTextUebernehmen = value; }
    virtual int GetAnderenTextUebernehmen() { return m_AnderenTextUebernehmen; }
    virtual void SetAnderenTextUebernehmen(int value) { m_AnderenTextUebernehmen = value; }
    virtual CString GetWert() { return m_Wert; }
    virtual void SetWert(const CString& value) { m_Wert = value; }
    virtual CString GetAlternativtext() { return m_Alternativtext; }
    virtual void SetAlternativtext(const CString& value) { m_Alternativtext = value; }

protected:
    ElementFields Fields() override;
    bool IsKind() const override { return true; }

private:
    CString m_Bezeichnung;
    // ComputeValue does not read the name. It finds the column by m_SpalteInTextdatei alone, so
    // changing only the name leaves the result as it was.
    CString m_SpaltennameInTextdatei;
    int m_SpalteInTextdatei = 0;
    CString m_Suchtext;
    int m_GesuchtenTextUebernehmen = 1;
    int m_AnderenTextUebernehmen = 0;
    // Returned only if the search text was found and the other choice is off; a failed search
    // gives m_Alternativtext instead.
    CString m_Wert;
    CString m_Alternativtext;
};
