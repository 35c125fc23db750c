#pragma once
// The layout search: the form layout whose "Bezeichnung" equals the text (case matters) hands itself
// to the visitor.

#include "platform/CString.h"
#include "tree/CSpider.h"

class CFormularlayout;

class CspFormularlayoutSuchen : public CSpider
{
    VELK_MESSAGE_CLASS(CspFormularlayoutSuchen)
public:
    explicit CspFormularlayoutSuchen(const CString& text) : m_Text(text) {}
    virtual CString GetText() { return m_Text; }
    virtual void SetText(const CString& value) { m_Text = value; }
    // The last layout found; null before one answers.
    virtual CFormularlayout* GetLayout() { return m_Layout; }
    virtual void SetLayout(CFormularlayout* layout) { m_Layout = layout; }

private:
    CString m_Text;
    CFormularlayout* m_Layout = nullptr;
};
