#pragma once
// The line element of a form layout: a straight line between two points of the page, or with
// "Rechteck" the outline of the rectangle they span. A leaf of the form-layout tree.

#include "formlayouts/CFormularElement.h"

#include <memory>

class NewChildGuard;

class CFormular_Linie : public CFormularElement
{
    DECLARE_SERIAL(CFormular_Linie)
public:
    CFormular_Linie();
    ~CFormular_Linie() override;

    // Schema 1 lacks Rechteck, which schema 2 holds last. Any other schema is refused with the archive's
    // badSchema error.
    void Serialize(CArchive& archive) override;

    CString GetTypeName() override { return "Formular_Linie"; }
    UINT GetXmlClipboardFormat() override;
    CString GetBezeichnung() override { return m_Bezeichnung; }
    CString GetHelpFileName() override { return "FormCFormular_Linie.htm"; }
    // The form view (defined with it).
    CRuntimeClass* GetFormClass() override;

    // The names the XML export of properties writes.
    void GetPropertyNames(CStringArray& names);

    static CFormular_Linie* CreateFromClipboardFormat(const QMimeData* data, UINT format,
                                                      const CString& elementName, CTreeEntry* parent);
    static CFormular_Linie* CreateFromXmlText(const CString& text, const CString& elementName,
                                              CTreeEntry* parent);
    static CFormular_Linie* CreateFromClipboard(const QMimeData* data, CTreeEntry* parent);
    // The context menu and the paste (or drop) of an element of this type, behind this one.
    QMenu* GetContextMenu() override;
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document) override;
    static std::unique_ptr<NewChildGuard> BeginNewEntry(CTreeEntry* parent, CObArray** listHolder,
                                                        int append);

    virtual CString GetBezeichnungValue() { return m_Bezeichnung; }
    virtual void SetBezeichnung(const CString& value) { m_Bezeichnung = value; }
    virtual double GetX() { return m_X; }
    virtual void SetX(double value) { m_X = value; }
    virtual double GetY() { return m_Y; }
    virtual void SetY(double value) { m_Y = value; }
    virtual double GetX2() { return m_X2; }
    virtual void SetX2(double value) { m_X2 = value; }
    virtual double GetY2() { return m_Y2; }
    virtual void SetY2(double value) { m_Y2 = value; }
    // The pen width, in device units.
    virtual int GetStrichstaerke() { return m_Strichstaerke; }
    virtual void SetStrichstaerke(int value) { m_Strichstaerke = value; }
    virtual int GetRechteck() { return m_Rechteck; }
    virtual void SetRechteck(int value) { m_Rechteck = value; }

protected:
    ElementFields Fields() override;

private:
    CString m_Bezeichnung;
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_X2 = 0.0;
    double m_Y2 = 0.0;
    int m_Strichstaerke = 0;
    int m_Rechteck = 0;
};
