#pragma once
// A parameter object without a dialog: two texts, a number and a link that is not stored.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <cstdint>

class CVerzeichnisPfad : public CObject
{
    DECLARE_SERIAL(CVerzeichnisPfad)

public:
    void Serialize(CArchive& archive) override;

    virtual CString GetFirstText() const { return m_FirstText; }
    virtual void SetFirstText(const CString& text) { m_FirstText = text; }
    virtual int GetNumber() const { return m_Number; }
    virtual void SetNumber(int number) { m_Number = number; }
    virtual std::intptr_t GetLink() const { return m_Link; }
    virtual void SetLink(std::intptr_t link) { m_Link = link; }
    virtual CString GetSecondText() const { return m_SecondText; }
    virtual void SetSecondText(const CString& text) { m_SecondText = text; }
    // Both texts empty, the number 0; the link keeps its value.
    virtual void ResetToDefaults();
    virtual CVerzeichnisPfad* Clone() const;

private:
    CString m_FirstText;
    int m_Number = 0;
    std::intptr_t m_Link = 0;
    CString m_SecondText;
    int m_CurrentSchema = 1;
    int m_StoreSchema = 1;
};
