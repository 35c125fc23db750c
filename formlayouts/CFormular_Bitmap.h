#pragma once
// The picture element of a form layout: a bitmap file drawn at a point of the page with a width and,
// with "nicht isometrisch", a height of its own. Both lengths are stored whatever the flag. A leaf of the
// form-layout tree.

#include "formlayouts/CFormularElement.h"

#include <memory>

class NewChildGuard;

class CFormular_Bitmap : public CFormularElement
{
    DECLARE_SERIAL(CFormular_Bitmap)
public:
    CFormular_Bitmap();
    ~CFormular_Bitmap() override;

    // Schema 1 lacks "nicht isometrisch", which schema 2 holds between Höhe and Breite. Any other schema
    // is refused with the archive's badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Formular_Bitmap"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCFormular_Bitmap.htm"; }
    // The form view (defined with it).
    CRuntimeClass* GetFormClass() override;

    // The names the XML export of properties writes.
    void GetPropertyNames(CStringArray& names);

    static CFormular_Bitmap* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                       const CString& elementName, CTreeEntry* parent);
    static CFormular_Bitmap* CreateFromXmlText(const CString& text, const CString& elementName,
                                               CTreeEntry* parent);
    static CFormular_Bitmap* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // The context menu and the paste (or drop) of an element of this type, behind this one.
    QMenu* GetContextMenu() override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    static std::unique_ptr<NewChildGuard> BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                        int append);

    virtual CString GetBezeichnungValue() { return m_Bezeichnung; }
    virtual void SetBezeichnung(const CString& value) { m_Bezeichnung = value; }
    virtual CString GetDateiname() { return m_Dateiname; }
    virtual void SetDateiname(const CString& value) { m_Dateiname = value; }
    virtual double GetX() { return m_X; }
    virtual void SetX(double value) { m_X = value; }
    virtual double GetY() { return m_Y; }
    virtual void SetY(double value) { m_Y = value; }
    virtual double GetHoehe() { return m_Hoehe; }
    virtual void SetHoehe(double value) { m_Hoehe = value; }
    virtual int GetNichtIsometrisch() { return m_NichtIsometrisch; }
    virtual void SetNichtIsometrisch(int value) { m_NichtIsometrisch = value; }
    virtual double GetBreite() { return m_Breite; }
    virtual void SetBreite(double value) { m_Breite = value; }

protected:
    ElementFields Fields() override;

private:
    CString m_Bezeichnung;
    CString m_Dateiname;
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_Hoehe = 0.0;
    int m_NichtIsometrisch = 0;
    double m_Breite = 0.0;
};
