/*
 * Carries the settings and the output of one header line from field to field. The class writes
 * nothing itself: separator and output start empty and are to be set before the visit starts.
 */
#pragma once
// The visitor that writes the header line of an export file: each exported field adds its column name.

#include "tree/CSpider.h"

class CArchive;

class CExportKopfzeile : public CSpider
{
    VELK_MESSAGE_CLASS(CExportKopfzeile)
public:
    CString GetName() override { return "CExportKopfzeile"; }

    virtual CString GetTrennzeichen() { return m_Trennzeichen; }
    virtual void SetTrennzeichen(const CString& value) { m_Trennzeichen = value; }
    virtual CArchive* GetOutput() { return m_Output; }
    virtual void SetOutput(CArchive* output) { m_Output = output; }
    virtual int GetErsteSpalte() { return m_ErsteSpalte; }
    virtual void SetErsteSpalte(int value) { m_ErsteSpalte = value; }
    virtual int GetAnfuehrungszeichen() { return m_Anfuehrungszeichen; }
    virtual void SetAnfuehrungszeichen(int value) { m_Anfuehrungszeichen = value; }
    virtual int GetExtra1() { return m_Extra1; }
    virtual void SetExtra1(int value) { m_Extra1 = value; }
    virtual int GetExtra2() { return m_Extra2; }
    virtual void SetExtra2(int value) { m_Extra2 = value; }
    virtual int GetExtra3() { return m_Extra3; }
    virtual void SetExtra3(int value) { m_Extra3 = value; }

private:
    CString m_Trennzeichen;
    // Borrowed, not owned: the class never closes or deletes the archive, which has to outlive the
    // visit.
    CArchive* m_Output = nullptr;
    // Starts at 1 and changes only through SetErsteSpalte, so a visitor used for a second line
    // keeps the value the first one left.
    int m_ErsteSpalte = 1;
    int m_Anfuehrungszeichen = 0;
    int m_Extra1 = 0;
    int m_Extra2 = 0;
    int m_Extra3 = 0;
};
