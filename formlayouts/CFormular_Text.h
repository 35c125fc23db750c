#pragma once
// The text element of a form layout: one line of text at a point of the page, with its font, size,
// alignment, bold and italic. The text may hold "[name]" placeholders that the printing resolves. A leaf
// of the form-layout tree.

#include "formlayouts/CFormularElement.h"

#include <memory>

class NewChildGuard;

class CFormular_Text : public CFormularElement
{
    DECLARE_SERIAL(CFormular_Text)
public:
    CFormular_Text();
    ~CFormular_Text() override;

    // Schema 1 lacks Ausrichtung; schema 2 holds it between the font size and bold. Any other schema is
    // refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Formular_Text"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCFormular_Text.htm"; }
    // The form view (defined with it).
    CRuntimeClass* GetFormClass() override;

    // The names the XML export of properties writes.
    void GetPropertyNames(CStringArray& names);
    // The text with its "[name]" placeholders resolved from the element upwards.
    CString GetResolvedText();

    static CFormular_Text* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                     const CString& elementName, CTreeEntry* parent);
    static CFormular_Text* CreateFromXmlText(const CString& text, const CString& elementName,
                                             CTreeEntry* parent);
    static CFormular_Text* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // The context menu and the paste (or drop) of an element of this type, behind this one.
    QMenu* GetContextMenu() override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    static std::unique_ptr<NewChildGuard> BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                        int append);

    virtual CString GetBezeichnungValue() { return m_Bezeichnung; }
    virtual void SetBezeichnung(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetText() { return m_Text; }
    virtual void SetText(const CString& value) { m_Text = value; }
    virtual double GetX() { return m_X; }
    virtual void SetX(double value) { m_X = value; }
    virtual double GetY() { return m_Y; }
    virtual void SetY(double value) { m_Y = value; }
    virtual CString GetSchriftname() { return m_Schriftname; }
    virtual void SetSchriftname(const CString& value) { m_Schriftname = value; }
    virtual int GetSchriftgroesse() { return m_Schriftgroesse; }
    virtual void SetSchriftgroesse(int value) { m_Schriftgroesse = value; }
    // 0 left, 1 right, 2 centred on the point.
    virtual int GetAusrichtung() { return m_Ausrichtung; }
    virtual void SetAusrichtung(int value) { m_Ausrichtung = value; }
    virtual int GetFett() { return m_Fett; }
    virtual void SetFett(int value) { m_Fett = value; }
    virtual int GetKursiv() { return m_Kursiv; }
    virtual void SetKursiv(int value) { m_Kursiv = value; }

protected:
    ElementFields Fields() override;

private:
    CString m_Bezeichnung;
    CString m_Text;
    double m_X = 0.0;
    double m_Y = 0.0;
    CString m_Schriftname;
    int m_Schriftgroesse = 0;
    int m_Ausrichtung = 0;
    int m_Fett = 0;
    int m_Kursiv = 0;
};
