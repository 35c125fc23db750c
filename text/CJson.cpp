/*
 * Reads JSON by recursive descent. ParseAt wraps whatever ParseValueAt finds; that one tries
 * object, array, string, number and word in turn, and objects and arrays lead back to ParseAt for
 * their contents. The depth handed down grows by one with each bracket and limits the recursion. A
 * failed attempt puts the scanner back to where it began, so the next alternative starts at the
 * same place. The remaining methods answer for the held value or look up members by name.
 */
#include "text/CJson.h"

#include "text/CScanner.h"
#include "text/NumberText.h"

namespace {

const int ValueError = 15;
const int DocumentError = 40;

// The end of every failed parse: the error recorded where reading stopped, the read position back.
template <typename Element> std::unique_ptr<Element> Fail(CScanner& scanner, int start, int errorNumber)
{
    // SetError records the current position, so it has to run before the position goes back.
    // Rejected alternatives record errors as well, so an error in the scanner doesn't mean that
    // the parse failed; only a null result does.
    scanner.SetError(1, errorNumber);
    scanner.SetPos(start);
    return nullptr;
}

// A missing token: blanks and comments are passed first, so the error stands where the token was due.
template <typename Element> std::unique_ptr<Element> FailExpecting(CScanner& scanner, int start)
{
    scanner.MoveToNextWord();
    return Fail<Element>(scanner, start, ValueError);
}

} // namespace

CJson::CJson() = default;

CJson::~CJson() = default;

CString CJson::GetText() const
{
    // Without a held value the answer is empty, and likewise 0 or null in the methods below.
    return m_Value ? m_Value->GetText() : CString();
}

double CJson::GetNumber() const
{
    return m_Value ? m_Value->GetNumber() : 0;
}

CJsonObject* CJson::AsObject()
{
    return m_Value ? m_Value->AsObject() : nullptr;
}

CJsonArray* CJson::AsArray()
{
    return m_Value ? m_Value->AsArray() : nullptr;
}

int CJson::GetBool() const
{
    return m_Value ? m_Value->GetBool() : 0;
}

std::unique_ptr<CJson> CJson::Parse(CScanner& scanner)
{
    // Reading stops behind the first complete value. Text after it is not looked at, and the
    // scanner is left standing there.
    return ParseAt(scanner, 0);
}

std::unique_ptr<CJson_Class> CJson::ParseValue(CScanner& scanner)
{
    return ParseValueAt(scanner, 0);
}

std::unique_ptr<CJsonObject> CJson::ParseObject(CScanner& scanner)
{
    // The depth counts the object being read itself, so it starts at 1, while a whole document
    // starts at 0 with nothing open.
    return ParseObjectAt(scanner, 1);
}

std::unique_ptr<CJsonArray> CJson::ParseArray(CScanner& scanner)
{
    return ParseArrayAt(scanner, 1);
}

std::unique_ptr<CJS_member> CJson::ParseMember(CScanner& scanner)
{
    return ParseMemberAt(scanner, 1);
}

std::unique_ptr<CJson> CJson::ParseAt(CScanner& scanner, int depth)
{
    // Taken before blanks and comments are passed, so a failure gives those back too. It is also
    // the position the element stores.
    const int start = scanner.GetPos();
    auto json = std::make_unique<CJson>();
    scanner.MoveToNextWord();
    json->SetPosition(start);
    json->m_Value = ParseValueAt(scanner, depth);
    if (!json->m_Value)
        return Fail<CJson>(scanner, start, DocumentError);
    return json;
}

std::unique_ptr<CJson_Class> CJson::ParseValueAt(CScanner& scanner, int depth)
{
    const int start = scanner.GetPos();
    // Only brackets are refused at the limit; strings, numbers and words open nothing and still
    // pass. The outermost bracket is met at depth 0 and the 1000th at depth 999, so the 1001st is
    // the first to fail.
    if (depth >= kMaxNesting) {
        scanner.MoveToNextWord();
        const int bracket = scanner.GetPos();
        if (scanner.LookWord("{") || scanner.LookWord("[")) {
            // LookWord has moved past the bracket, so the position is set back onto it for the
            // error to stand there.
            scanner.SetPos(bracket);
            scanner.SetError(1, ValueError);
            scanner.SetPos(start);
            return nullptr;
        }
        scanner.SetPos(start);
    }
    if (auto object = ParseObjectAt(scanner, depth + 1))
        return object;
    if (auto array = ParseArrayAt(scanner, depth + 1))
        return array;

    // ParseValue can be called with the scanner still on blanks, so they are passed here and again
    // before the number.
    scanner.MoveToNextWord();
    if (auto string = Cstring_expression::Parse(scanner)) {
        auto value = std::make_unique<CJsonString>(std::move(string));
        value->SetPosition(start);
        return value;
    }
    scanner.SetError(1, ValueError);
    scanner.SetPos(start);

    scanner.MoveToNextWord();
    if (auto number = Cnum_double::Parse(scanner)) {
        auto value = std::make_unique<CJsonNumber>(std::move(number));
        value->SetPosition(start);
        return value;
    }
    scanner.SetError(1, ValueError);
    scanner.SetPos(start);

    std::unique_ptr<CJson_Class> word;
    // LookWord ignores case, so "true", "True" and "TRUE" are all taken.
    if (scanner.LookWord("TRUE"))
        word = std::make_unique<CJsonTrue>();
    else if (scanner.LookWord("FALSE"))
        word = std::make_unique<CJsonFalse>();
    else if (scanner.LookWord("NULL"))
        word = std::make_unique<CJsonNull>();
    if (!word) {
        // The error belongs at the word that fits nothing, not at the blanks before it.
        scanner.MoveToNextWord();
        scanner.SetError(1, ValueError);
        scanner.SetPos(start);
        return nullptr;
    }
    word->SetPosition(start);
    return word;
}

std::unique_ptr<CJsonObject> CJson::ParseObjectAt(CScanner& scanner, int depth)
{
    const int start = scanner.GetPos();
    auto object = std::make_unique<CJsonObject>();
    scanner.MoveToNextWord();
    object->SetPosition(start);

    if (!scanner.LookWord("{"))
        return FailExpecting<CJsonObject>(scanner, start);
    // A member that can't be read ends the loop without failing the object; the closing bracket
    // decides. That is how "{}" gets through: the attempt at a member restores the position and
    // "}" is found next. A comma directly before the bracket passes in the same way.
    while (auto member = ParseMemberAt(scanner, depth)) {
        object->m_Members.push_back(std::move(member));
        if (!scanner.LookWord(","))
            break;
    }
    if (!scanner.LookWord("}"))
        return FailExpecting<CJsonObject>(scanner, start);
    return object;
}

std::unique_ptr<CJsonArray> CJson::ParseArrayAt(CScanner& scanner, int depth)
{
    const int start = scanner.GetPos();
    auto array = std::make_unique<CJsonArray>();
    scanner.MoveToNextWord();
    array->SetPosition(start);

    if (!scanner.LookWord("["))
        return FailExpecting<CJsonArray>(scanner, start);
    // Works as in objects: "[]" ends the loop at once, and a broken element shows when "]" is
    // missing at its place.
    while (auto element = ParseAt(scanner, depth)) {
        array->m_Elements.push_back(std::move(element));
        if (!scanner.LookWord(","))
            break;
    }
    if (!scanner.LookWord("]"))
        return FailExpecting<CJsonArray>(scanner, start);
    return array;
}

std::unique_ptr<CJS_member> CJson::ParseMemberAt(CScanner& scanner, int depth)
{
    const int start = scanner.GetPos();
    auto member = std::make_unique<CJS_member>();
    scanner.MoveToNextWord();
    member->SetPosition(start);

    // The name has to be a string. The colon may have blanks or comments on both sides, since
    // LookWord and ParseAt each pass them first.
    member->m_Name = Cstring_expression::Parse(scanner);
    if (!member->m_Name)
        return Fail<CJS_member>(scanner, start, ValueError);
    if (!scanner.LookWord(":"))
        return FailExpecting<CJS_member>(scanner, start);
    member->m_Value = ParseAt(scanner, depth);
    if (!member->m_Value)
        return Fail<CJS_member>(scanner, start, ValueError);
    return member;
}

CJson* CJsonObject::FindMember(const CString& name) const
{
    // Members are searched in the order they were read. Later ones with the same name stay in the
    // list but are never answered here. The pointer belongs to the object and ends with it.
    for (const auto& member : m_Members) {
        if (member->GetName() == name)
            return member->GetValue();
    }
    return nullptr;
}

CString CJsonObject::GetMemberText(const CString& name) const
{
    const CJson* value = FindMember(name);
    // A member that holds an object or an array also gives an empty text, because those classes
    // keep the empty default.
    return value ? value->GetText() : CString();
}

double CJsonObject::GetMemberNumber(const CString& name) const
{
    const CJson* value = FindMember(name);
    return value ? value->GetNumber() : 0;
}

CJsonObject* CJsonObject::GetMemberObject(const CString& name) const
{
    CJson* value = FindMember(name);
    // Null has two causes here: there is no such member, or it holds something other than an
    // object.
    return value ? value->AsObject() : nullptr;
}

CJsonArray* CJsonObject::GetMemberArray(const CString& name) const
{
    CJson* value = FindMember(name);
    return value ? value->AsArray() : nullptr;
}

int CJsonObject::GetMemberBool(const CString& name) const
{
    const CJson* value = FindMember(name);
    return value ? value->GetBool() : 0;
}

CString CJsonNumber::GetText() const
{
    CString text = DoubleStr(m_Number->GetValue(), 6, "");
    // The zeros go first and the separator second. With a decimal comma "1,500000" becomes "1,5",
    // and "100,000000" becomes "100," and then "100"; the comma stops the first cut, so the zeros
    // of the whole number are kept.
    text.TrimRight(QLatin1Char('0'));
    text.TrimRight(QChar(DecimalSeparator()));
    return text;
}
