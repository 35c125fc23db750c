#pragma once
// The save-as-text visitor of report previews: the preview that is the current tree entry writes its
// report's plain-text lines into the named file.

#include "platform/CString.h"
#include "tree/CSpider.h"

class CspBerichtTextSpeichern : public CSpider
{
    VELK_MESSAGE_CLASS(CspBerichtTextSpeichern)
public:
    explicit CspBerichtTextSpeichern(const CString& fileName = CString()) : m_FileName(fileName) {}
    CString GetName() override { return "CspBerichtTextSpeichern"; }

    virtual CString GetFileName() { return m_FileName; }
    virtual void SetFileName(const CString& fileName) { m_FileName = fileName; }

private:
    CString m_FileName;
};
