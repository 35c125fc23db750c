/*
 * Overload resolution picks a constructor from the argument's type, and that constructor sets the
 * kind and the value field belonging to it. Pointers share the unsigned field with unsigned
 * numbers.
 */
#pragma once
// One argument of a printf-style format, captured with its kind so that the formatter can apply the
// conversion the format text asks for.

#include <QString>
#include <concepts>
#include <cstdint>
#include <type_traits>

class CString;

class FormatArg
{
public:
    enum class Kind { Signed, Unsigned, Double, Text, Pointer };

    template <std::signed_integral T>
    FormatArg(T value) : m_kind(Kind::Signed), m_signed(static_cast<std::int64_t>(value))
    {
    }
    // bool satisfies std::unsigned_integral as well; it is shut out here and goes to its own
    // constructor, as Signed 0 or 1.
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T value) : m_kind(Kind::Unsigned), m_unsigned(static_cast<std::uint64_t>(value))
    {
    }
    FormatArg(bool value) : m_kind(Kind::Signed), m_signed(value ? 1 : 0) {}
    // Scoped enums do not convert to integers by themselves, so they need this cast.
    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T value) : m_kind(Kind::Signed), m_signed(static_cast<std::int64_t>(value))
    {
    }
    FormatArg(double value) : m_kind(Kind::Double), m_double(value) {}
    FormatArg(float value) : m_kind(Kind::Double), m_double(value) {}
    // Held as its UTF-16 unit: the letter A becomes Unsigned 65.
    FormatArg(QChar value) : m_kind(Kind::Unsigned), m_unsigned(value.unicode()) {}
    FormatArg(const QString& value) : m_kind(Kind::Text), m_text(value) {}
    FormatArg(const CString& value);
    FormatArg(const char* value) : m_kind(Kind::Text), m_text(QString::fromUtf8(value)) {}
    FormatArg(const char16_t* value) : m_kind(Kind::Text), m_text(QString::fromUtf16(value)) {}
    FormatArg(const wchar_t* value) : m_kind(Kind::Text), m_text(QString::fromWCharArray(value)) {}
    // Takes object pointers without a text constructor, such as int*. Without it they would
    // convert to bool and arrive as 1.
    FormatArg(const void* value)
        : m_kind(Kind::Pointer), m_unsigned(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(value)))
    {
    }

    Kind kind() const { return m_kind; }
    std::int64_t asSigned() const;
    std::uint64_t asUnsigned() const;
    double asDouble() const;
    QString asText() const;

private:
    Kind m_kind;
    std::int64_t m_signed = 0;
    std::uint64_t m_unsigned = 0;
    double m_double = 0.0;
    QString m_text;
};
