#pragma once
// The visitor that carries one export value past the search-and-replace rules of its field.

#include "tree/CSpider.h"

class CspExport_Textaustausch : public CSpider
{
    VELK_MESSAGE_CLASS(CspExport_Textaustausch)
public:
    explicit CspExport_Textaustausch(const CString& text = CString()) : m_Text(text) {}
    CString GetName() override { return "CspExport_Textaustausch"; }

    virtual CString GetText() { return m_Text; }
    virtual void SetText(const CString& value) { m_Text = value; }

private:
    CString m_Text;
};
