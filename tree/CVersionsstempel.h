#pragma once
// A version stamp record: two dates and four numbers. The program never makes one itself; it exists so
// that archives holding one still load.

#include "platform/CObject.h"
#include "platform/COleDateTime.h"

class CVersionsstempel : public CObject
{
    DECLARE_SERIAL(CVersionsstempel)
public:
    void Serialize(CArchive& archive) override;

    virtual COleDateTime GetDate1() { return m_Date1; }
    virtual void SetDate1(COleDateTime date) { m_Date1 = date; }
    virtual int GetNumber1() { return m_Number1; }
    virtual void SetNumber1(int number) { m_Number1 = number; }
    virtual COleDateTime GetDate2() { return m_Date2; }
    virtual void SetDate2(COleDateTime date) { m_Date2 = date; }
    virtual int GetNumber2() { return m_Number2; }
    virtual void SetNumber2(int number) { m_Number2 = number; }
    virtual int GetNumber3() { return m_Number3; }
    virtual void SetNumber3(int number) { m_Number3 = number; }
    virtual int GetNumber4() { return m_Number4; }
    virtual void SetNumber4(int number) { m_Number4 = number; }
    // The four numbers to 0 and the current version to 1; the dates stay.
    virtual void Reset();
    virtual CVersionsstempel* Clone();

    int GetStoreVersion() const { return m_StoreVersion; }
    void SetStoreVersion(int version) { m_StoreVersion = version; }

private:
    COleDateTime m_Date1;
    int m_Number1 = 0;
    COleDateTime m_Date2;
    int m_Number2 = 0;
    int m_Number3 = 0;
    int m_Number4 = 0;
    int m_CurrentVersion = 1;
    int m_StoreVersion = 1;
};
