#pragma once
// A small JSON model read through the tokeniser: objects, arrays, strings, numbers, true, false and
// null. A parsed document and every array element and member value is a CJson holding one value.
// There are no string escapes and no writer; the only text made is the text form of single values.

#include "platform/CString.h"
#include "text/CSprachelement.h"
#include "text/Cnum_double.h"
#include "text/Cstring_expression.h"

#include <memory>
#include <vector>

class CScanner;
class CJson_Class;
class CJsonObject;
class CJsonArray;
class CJS_member;

class CJson : public CSprachelement
{
public:
    CJson();
    ~CJson() override;

    // Each parser takes the value at the read position and answers it, or none with the read
    // position where it was and the error recorded in the scanner. Objects and arrays nest at most
    // kMaxNesting deep: a deeper one fails with error 15 at its opening bracket, before the stack runs out.
    static std::unique_ptr<CJson> Parse(CScanner& scanner);
    static std::unique_ptr<CJson_Class> ParseValue(CScanner& scanner);
    static std::unique_ptr<CJsonObject> ParseObject(CScanner& scanner);
    static std::unique_ptr<CJsonArray> ParseArray(CScanner& scanner);
    static std::unique_ptr<CJS_member> ParseMember(CScanner& scanner);

    static constexpr int kMaxNesting = 1000;

    // A CJson made by Parse answers for the value it holds.
    virtual CString GetText() const;
    virtual double GetNumber() const;
    virtual CJsonObject* AsObject();
    virtual CJsonArray* AsArray();
    virtual int GetBool() const;

    // The held value; none in the value classes themselves.
    CJson_Class* GetValue() const { return m_Value.get(); }

private:
    // depth: the objects and arrays open around the value.
    static std::unique_ptr<CJson> ParseAt(CScanner& scanner, int depth);
    static std::unique_ptr<CJson_Class> ParseValueAt(CScanner& scanner, int depth);
    static std::unique_ptr<CJsonObject> ParseObjectAt(CScanner& scanner, int depth);
    static std::unique_ptr<CJsonArray> ParseArrayAt(CScanner& scanner, int depth);
    static std::unique_ptr<CJS_member> ParseMemberAt(CScanner& scanner, int depth);

    std::unique_ptr<CJson_Class> m_Value;
};

// The base of the values. Type codes: 0 null, 1 string, 2 object, 3 array, 4 true and false, 5 number.
class CJson_Class : public CJson
{
public:
    CString GetText() const override { return CString(); }
    double GetNumber() const override { return 0; }
    CJsonObject* AsObject() override { return nullptr; }
    CJsonArray* AsArray() override { return nullptr; }
    int GetBool() const override { return 0; }
    virtual int GetType() const = 0;
};

// One member of an object: its name and its value.
class CJS_member : public CSprachelement
{
public:
    CString GetName() const { return m_Name ? m_Name->GetText() : CString(); }
    CJson* GetValue() const { return m_Value.get(); }

private:
    friend class CJson;
    std::unique_ptr<Cstring_expression> m_Name;
    std::unique_ptr<CJson> m_Value;
};

class CJsonObject : public CJson_Class
{
public:
    CJsonObject* AsObject() override { return this; }
    int GetType() const override { return 2; }

    // Each asks the first member of that exact name; without one: empty, 0, none, none, 0.
    virtual CString GetMemberText(const CString& name) const;
    virtual double GetMemberNumber(const CString& name) const;
    virtual CJsonObject* GetMemberObject(const CString& name) const;
    virtual CJsonArray* GetMemberArray(const CString& name) const;
    virtual int GetMemberBool(const CString& name) const;

    int GetSize() const { return static_cast<int>(m_Members.size()); }
    CJS_member* GetAt(int index) const { return m_Members.at(index).get(); }

private:
    friend class CJson;
    CJson* FindMember(const CString& name) const;

    std::vector<std::unique_ptr<CJS_member>> m_Members;
};

class CJsonArray : public CJson_Class
{
public:
    CJsonArray* AsArray() override { return this; }
    int GetType() const override { return 3; }

    int GetSize() const { return static_cast<int>(m_Elements.size()); }
    CJson* GetAt(int index) const { return m_Elements.at(index).get(); }

private:
    friend class CJson;
    std::vector<std::unique_ptr<CJson>> m_Elements;
};

class CJsonString : public CJson_Class
{
public:
    explicit CJsonString(std::unique_ptr<Cstring_expression> string) : m_String(std::move(string)) {}
    CString GetText() const override { return m_String->GetText(); }
    int GetType() const override { return 1; }

private:
    std::unique_ptr<Cstring_expression> m_String;
};

class CJsonNumber : public CJson_Class
{
public:
    explicit CJsonNumber(std::unique_ptr<Cnum_double> number) : m_Number(std::move(number)) {}
    // The number with at most 6 decimals and the user's decimal separator, trailing zeros cut.
    CString GetText() const override;
    double GetNumber() const override { return m_Number->GetValue(); }
    int GetType() const override { return 5; }

private:
    std::unique_ptr<Cnum_double> m_Number;
};

class CJsonTrue : public CJson_Class
{
public:
    CString GetText() const override { return "true"; }
    double GetNumber() const override { return 1; }
    int GetBool() const override { return 1; }
    int GetType() const override { return 4; }
};

class CJsonFalse : public CJson_Class
{
public:
    CString GetText() const override { return "false"; }
    int GetType() const override { return 4; }
};

class CJsonNull : public CJson_Class
{
public:
    int GetType() const override { return 0; }
};
