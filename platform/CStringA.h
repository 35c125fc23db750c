#pragma once
// The program's byte text: 8-bit characters, as the ANSI and UTF-8 conversions hand them over. A
// conversion to and from CString goes through the ANSI code page (Windows-1252).

#include "platform/CString.h"

#include <QByteArray>
#include <string>

class CStringA
{
public:
    CStringA() = default;
    CStringA(const QByteArray& bytes) : m_bytes(bytes) {}
    // The bytes up to the first zero byte.
    CStringA(const char* bytes) : m_bytes(bytes) {}
    CStringA(const char* bytes, int length) : m_bytes(bytes, length < 0 ? 0 : length) {}
    CStringA(const std::string& bytes) : m_bytes(bytes.data(), static_cast<qsizetype>(bytes.size())) {}
    // The text in the ANSI code page; a character it lacks becomes "?".
    explicit CStringA(const CString& text);

    const QByteArray& bytes() const { return m_bytes; }
    const char* GetString() const { return m_bytes.constData(); }
    std::string toStdString() const { return m_bytes.toStdString(); }

    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.isEmpty(); }
    void Empty() { m_bytes.clear(); }
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);
    // The length becomes the given one (clamped to the current length), or that of the first zero byte
    // when -1.
    void ReleaseBuffer(int length = -1);
    void Truncate(int length);

    CStringA Left(int count) const;
    CStringA Mid(int first, int count) const;
    int Find(char ch, int start = 0) const;

    CStringA& operator+=(const CStringA& other)
    {
        m_bytes += other.m_bytes;
        return *this;
    }
    CStringA& operator+=(char ch)
    {
        m_bytes += ch;
        return *this;
    }
    friend CStringA operator+(const CStringA& a, const CStringA& b)
    {
        return CStringA(a.m_bytes + b.m_bytes);
    }
    friend bool operator==(const CStringA& a, const CStringA& b) { return a.m_bytes == b.m_bytes; }
    friend bool operator==(const CStringA& a, const char* b) { return a.m_bytes == QByteArray(b); }
    friend std::ostream& operator<<(std::ostream& stream, const CStringA& text)
    {
        stream << '"';
        for (const char ch : text.m_bytes) {
            const auto code = static_cast<unsigned char>(ch);
            if (code >= 0x20 && code < 0x7F) {
                stream << ch;
            } else {
                const char digits[] = "0123456789ABCDEF";
                stream << "\\x" << digits[code >> 4] << digits[code & 15];
            }
        }
        return stream << '"';
    }

private:
    QByteArray m_bytes;
};
