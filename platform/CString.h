/*
 * Wraps a QString so that one value serves both Qt calls, through the implicit conversion, and the
 * program's own text methods. Format and AppendFormat wrap their arguments as FormatArg values and
 * hand them to FormatList, which finishes the new text before the member changes. Equality,
 * ordering and both hashes read the same QString, so a text can be a key in Qt and standard
 * containers. CStringArray adds int-based array calls to a QList of these texts.
 */
#pragma once
// The program's text value: UTF-16 code units, positions and lengths counted in code units, with the
// meaning the program's code expects of its string operations (out-of-range arguments clamp, searches
// answer -1, upper and lower case map one code unit at a time).

#include "platform/FormatArg.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <vector>

// Only declared, because CStringA.h includes this header; the constructor that takes one is
// defined in CStringA.cpp, where both types are complete.
class CStringA;

// Copies are cheap: the QString inside shares its data until one side is changed.
class CString
{
public:
    CString() = default;
    CString(const QString& text) : m_text(text) {}
    CString(QString&& text) : m_text(std::move(text)) {}
    // Text in the program's sources is UTF-8.
    CString(const char* text) : m_text(QString::fromUtf8(text)) {}
    CString(const char16_t* text) : m_text(QString::fromUtf16(text)) {}
    // The size of wchar_t on the platform decides whether the text is read as UTF-16 or UCS-4.
    CString(const wchar_t* text) : m_text(QString::fromWCharArray(text)) {}
    // QString would take a negative length as "up to the terminating zero", so it becomes 0 here.
    CString(const QChar* text, int length) : m_text(text, length < 0 ? 0 : length) {}
    // Explicit, so a character becomes a text only where the code says so, as TrimLeft(QChar)
    // does. A repeat below 0 gives an empty text.
    explicit CString(QChar ch, int repeat = 1) : m_text(repeat < 0 ? 0 : repeat, ch) {}
    // A byte text read through the ANSI code page (platform/CStringA.h).
    CString(const CStringA& ansi);

    // The reference is to the member itself: it must not outlive this object, and it shows later
    // changes.
    operator const QString&() const { return m_text; }
    const QString& q() const { return m_text; }
    // Write access to the member: a change made through it changes this object directly, without
    // the clamping of the methods below.
    QString& q() { return m_text; }
    QByteArray toUtf8() const { return m_text.toUtf8(); }
    std::string toStdString() const { return m_text.toStdString(); }
    // The pointer holds until the text is next changed or destroyed.
    const QChar* GetString() const { return m_text.constData(); }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.isEmpty(); }
    void Empty() { m_text.clear(); }

    // Throws std::out_of_range outside 0 .. length - 1.
    QChar GetAt(int index) const;
    // Answers a copy after GetAt's range check, so it cannot be assigned to; SetAt writes.
    QChar operator[](int index) const { return GetAt(index); }
    void SetAt(int index, QChar ch);

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const CString& characters) const;
    CString SpanExcluding(const CString& characters) const;
    // The next token after start, skipping leading delimiters; start becomes -1 after the last token.
    CString Tokenize(const CString& delimiters, int& start) const;

    int Find(QChar ch, int start = 0) const;
    int Find(const CString& part, int start = 0) const;
    int Find(const char* part, int start = 0) const { return Find(CString(part), start); }
    int ReverseFind(QChar ch) const;
    int FindOneOf(const CString& characters) const;

    // Both Replace methods and Remove answer how many places were hit; Insert and Delete answer
    // the new length instead.
    int Replace(QChar oldChar, QChar newChar);
    int Replace(const CString& oldText, const CString& newText);
    int Remove(QChar ch);
    int Insert(int index, QChar ch);
    int Insert(int index, const CString& text);
    int Delete(int index, int count = 1);

    // The trimming methods change this object and answer it, so calls can be chained. Those
    // without an argument take off white space, the others exactly the given characters.
    CString& Trim();
    CString& Trim(QChar target);
    CString& Trim(const CString& targets);
    CString& TrimLeft();
    CString& TrimLeft(QChar target);
    CString& TrimLeft(const CString& targets);
    CString& TrimRight();
    CString& TrimRight(QChar target);
    CString& TrimRight(const CString& targets);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Ordinal comparison of code units: negative, zero or positive.
    int Compare(const CString& other) const;
    // Folds A-Z only, as the C runtime's case-insensitive comparison does.
    int CompareNoCase(const CString& other) const;

    // FormatArg keeps the kind of each argument, so a conversion letter that does not match the
    // type still gets a converted value. m_text is assigned after FormatList has returned, so the
    // text may be among its own arguments: s.Format("%s!", s) turns "a" into "a!".
    template <typename... Args> void Format(const CString& format, const Args&... args)
    {
        m_text = FormatList(format, {FormatArg(args)...}).m_text;
    }
    template <typename... Args> void AppendFormat(const CString& format, const Args&... args)
    {
        m_text += FormatList(format, {FormatArg(args)...}).m_text;
    }
    // printf-style formatting of a format text with its arguments.
    static CString FormatList(const CString& format, const std::vector<FormatArg>& args);

    CString& operator+=(const CString& text)
    {
        m_text += text.m_text;
        return *this;
    }
    CString& operator+=(const QString& text)
    {
        m_text += text;
        return *this;
    }
    CString& operator+=(const char* text)
    {
        m_text += QString::fromUtf8(text);
        return *this;
    }
    CString& operator+=(QChar ch)
    {
        m_text += ch;
        return *this;
    }

    // CString and QString convert into each other implicitly, so a mixed sum could leave the
    // compiler two equal choices; the overloads below name each pairing exactly.
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const QString& b) { return CString(a.m_text + b); }
    friend CString operator+(const QString& a, const CString& b) { return CString(a + b.m_text); }
    friend CString operator+(const CString& a, const char* b)
    {
        return CString(a.m_text + QString::fromUtf8(b));
    }
    friend CString operator+(const char* a, const CString& b)
    {
        return CString(QString::fromUtf8(a) + b.m_text);
    }
    friend CString operator+(const CString& a, QChar b) { return CString(a.m_text + b); }
    friend CString operator+(QChar a, const CString& b) { return CString(a + b.m_text); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const QString& b) { return a.m_text == b; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == QString::fromUtf8(b); }
    friend bool operator==(const CString& a, const char16_t* b) { return a.m_text == QString::fromUtf16(b); }
    // The compiler forms <, <=, > and >= from this. Equality has its own overloads above and does
    // not go through Compare.
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        const int order = a.Compare(b);
        return order < 0 ? std::strong_ordering::less
                         : (order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

    // The quotes are part of the output, which keeps empty texts and blanks at the ends visible;
    // toStdString gives the bare text.
    friend std::ostream& operator<<(std::ostream& stream, const CString& text)
    {
        return stream << '"' << text.m_text.toStdString() << '"';
    }

private:
    QString m_text;
};

// Defined after the class because it calls value.q(), which needs CString complete.
inline FormatArg::FormatArg(const CString& value) : m_kind(Kind::Text), m_text(value.q()) {}

// QHash finds this for CString keys. It hashes the QString that == compares, so equal texts get
// equal hashes.
inline size_t qHash(const CString& text, size_t seed = 0) noexcept
{
    return qHash(text.q(), seed);
}

template <> struct std::hash<CString>
{
    size_t operator()(const CString& text) const noexcept { return qHash(text.q()); }
};

// A list of texts with the operations the program uses on its string arrays.
class CStringArray : public QList<CString>
{
public:
    using QList<CString>::QList;

    int GetSize() const { return static_cast<int>(size()); }
    int GetCount() const { return static_cast<int>(size()); }
    // -1 for an empty list, so a loop that runs up to and including it does nothing.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return isEmpty(); }
    // Answers the index of the new entry, 0 for the first.
    int Add(const CString& text)
    {
        append(text);
        return GetSize() - 1;
    }
    const CString& GetAt(int index) const { return at(index); }
    // The index must lie inside the list, as for GetAt and SetAt; SetAtGrow is the one that writes
    // past the end. The reference is lost when the list changes its size.
    CString& ElementAt(int index) { return (*this)[index]; }
    void SetAt(int index, const CString& text) { (*this)[index] = text; }
    // Grows with empty texts as needed.
    void SetAtGrow(int index, const CString& text);
    // A negative size empties the list; a smaller one drops entries at the end, a larger one adds
    // empty texts.
    void SetSize(int size);
    void InsertAt(int index, const CString& text, int count = 1);
    void RemoveAt(int index, int count = 1) { remove(index, count); }
    void RemoveAll() { clear(); }
    int Append(const CStringArray& other);
    void Copy(const CStringArray& other) { *this = other; }
};
