// printf-style formatting of CString::Format. Whole numbers go through the C library's snprintf, whose
// integer conversions no locale changes with these flags; doubles get the C runtime's own rounding and
// exponent forms in the "C" locale from ClassicDouble. Texts are padded here because widths and
// precisions count UTF-16 code units.

#include "platform/CString.h"
#include "platform/ClassicNumbers.h"

#include <cstdio>
#include <string>

// Reads any kind of argument as 64 bits; Convert then cuts the value to the size the format asks
// for. A double loses its fraction (-2.7 gives -2) and a text counts as 0.
std::int64_t FormatArg::asSigned() const
{
    switch (m_kind) {
    case Kind::Signed:
        return m_signed;
    case Kind::Unsigned:
    case Kind::Pointer:
        return static_cast<std::int64_t>(m_unsigned);
    case Kind::Double:
        return static_cast<std::int64_t>(m_double);
    case Kind::Text:
        return 0;
    }
    return 0;
}

// A double is cast directly, since values from 2^63 up would not fit the signed type. Unsigned and
// pointer values pass through asSigned and come back with the same 64 bits.
std::uint64_t FormatArg::asUnsigned() const
{
    return m_kind == Kind::Signed ? static_cast<std::uint64_t>(m_signed)
                                  : (m_kind == Kind::Double ? static_cast<std::uint64_t>(m_double)
                                                            : static_cast<std::uint64_t>(asSigned()));
}

double FormatArg::asDouble() const
{
    switch (m_kind) {
    case Kind::Signed:
        return static_cast<double>(m_signed);
    case Kind::Unsigned:
    case Kind::Pointer:
        return static_cast<double>(m_unsigned);
    case Kind::Double:
        return m_double;
    case Kind::Text:
        return 0.0;
    }
    return 0.0;
}

// Serves %s, so a number given there is written in its plain form: 42 gives "42". A pointer
// becomes upper-case hexadecimal without the leading zeros that %p writes.
QString FormatArg::asText() const
{
    switch (m_kind) {
    case Kind::Text:
        return m_text;
    case Kind::Signed:
        return QString::number(m_signed);
    case Kind::Unsigned:
        return QString::number(m_unsigned);
    case Kind::Pointer:
        return QString::number(m_unsigned, 16).toUpper();
    case Kind::Double:
        return QString::number(m_double);
    }
    return QString();
}

namespace {

// One parsed conversion. A width or precision of -1 means not given, which is not the same as 0:
// "%.0s" writes nothing, "%s" the whole text.
struct Spec
{
    QString flags;
    int width = -1;
    int precision = -1;
    enum class Size
    {
        // Convert cuts whole numbers to 32 bits for this; the prefixes "l", "I32" and "hh" do not
        // change it.
        Default,
        Short,
        Long64
    } size = Size::Default;
    QChar conversion;
};

// Hands out the arguments in order, each once, then null. A "*" draws from the same row as the
// conversions, so "%*d" takes two. It holds a reference, so the list must outlive it.
class ArgumentCursor
{
public:
    explicit ArgumentCursor(const std::vector<FormatArg>& args) : m_args(args) {}
    const FormatArg* next() { return m_index < m_args.size() ? &m_args[m_index++] : nullptr; }

private:
    const std::vector<FormatArg>& m_args;
    size_t m_index = 0;
};

// Rebuilds a C format from the spec and runs snprintf twice, first without a buffer to learn the
// length. Flag "-", width 5 and "d" make "%-5d", which pads 42 with three blanks on the right. The
// type of value must fit lengthAndConversion, such as long long for "lld".
QString CFormat(const Spec& spec, const char* lengthAndConversion, auto value)
{
    // Room enough for '%', at most six flags, ten digits each for width and precision, the dot,
    // three letters and the end zero.
    char format[64];
    int used = std::snprintf(format, sizeof format, "%%%s", spec.flags.toLatin1().constData());
    if (spec.width >= 0)
        used += std::snprintf(format + used, sizeof format - used, "%d", spec.width);
    if (spec.precision >= 0)
        used += std::snprintf(format + used, sizeof format - used, ".%d", spec.precision);
    std::snprintf(format + used, sizeof format - used, "%s", lengthAndConversion);
    const int needed = std::snprintf(nullptr, 0, format, value);
    if (needed < 0)
        return QString();
    // needed leaves out the end zero that snprintf also writes, hence one more byte here and only
    // needed characters in the answer.
    std::string buffer(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return QString::fromLatin1(buffer.data(), needed);
}

// The width is a minimum: "abc" at width 5 gets two blanks in front, or behind with the flag "-".
// A width of -1, or one not above the length, changes nothing.
QString PadText(const Spec& spec, QString text)
{
    if (spec.width > text.size()) {
        const QString padding(spec.width - text.size(), QChar(' '));
        text = spec.flags.contains('-') ? text + padding : padding + text;
    }
    return text;
}

// The conversion letter, not the kind of the argument, decides how the value is read: "%d" with
// 3.9 gives "3".
QString Convert(const Spec& spec, const FormatArg& arg)
{
    const ushort conversion = spec.conversion.unicode();
    switch (conversion) {
    case 'd':
    case 'i':
        if (spec.size == Spec::Size::Long64)
            return CFormat(spec, "lld", static_cast<long long>(arg.asSigned()));
        // Keeps the low 16 bits with their sign: 70000 gives 4464.
        if (spec.size == Spec::Size::Short)
            return CFormat(spec, "d", static_cast<int>(static_cast<short>(arg.asSigned())));
        return CFormat(spec, "d", static_cast<int>(static_cast<std::int32_t>(arg.asSigned())));
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
        const char conv[2] = {static_cast<char>(conversion), '\0'};
        if (spec.size == Spec::Size::Long64) {
            const char longConv[4] = {'l', 'l', static_cast<char>(conversion), '\0'};
            return CFormat(spec, longConv, static_cast<unsigned long long>(arg.asUnsigned()));
        }
        if (spec.size == Spec::Size::Short)
            return CFormat(spec, conv, static_cast<unsigned>(static_cast<unsigned short>(arg.asUnsigned())));
        // A signed -1 arrives as 64 set bits and is cut to 32, which gives 4294967295.
        return CFormat(spec, conv, static_cast<unsigned>(static_cast<std::uint32_t>(arg.asUnsigned())));
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A': {
        const std::string text = ClassicDouble(arg.asDouble(), static_cast<char>(conversion),
                                               spec.flags.toStdString(), spec.width, spec.precision);
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    }
    case 'c':
    case 'C': {
        const QString text(QChar(static_cast<char16_t>(arg.asUnsigned() & 0xFFFF)));
        return PadText(spec, text);
    }
    case 's':
    case 'S': {
        QString text = arg.asText();
        // Cut first and padded afterwards, so "%5.2s" with "abc" gives three blanks and "ab".
        if (spec.precision >= 0 && spec.precision < text.size())
            text.truncate(spec.precision);
        return PadText(spec, text);
    }
    case 'p': {
        // Changes a copy of the spec: without "#" no 0X is put in front, and precision 16 fills up
        // with zeros, so 255 gives 00000000000000FF.
        Spec pointer = spec;
        pointer.flags.remove('#');
        if (pointer.precision < 0)
            pointer.precision = 16;
        return CFormat(pointer, "llX", static_cast<unsigned long long>(arg.asUnsigned()));
    }
    // Not reached from FormatList, which lets through only the letters handled above; a letter
    // added to its list needs a case here.
    default:
        return QString();
    }
}

// Leaves position at the first character that is no digit. Without digits it answers 0 and does
// not move, so "%.f" means precision 0.
int ReadNumber(const QString& text, int& position)
{
    int value = 0;
    while (position < text.size() && text.at(position).isDigit()) {
        value = value * 10 + text.at(position).digitValue();
        ++position;
    }
    return value;
}

} // namespace

// Goes through the format once and reads each '%' in fixed order: flags, width, precision, size
// prefixes, letter. A conversion without an argument left writes nothing, and spare arguments are
// ignored.
CString CString::FormatList(const CString& format, const std::vector<FormatArg>& args)
{
    const QString& text = format.q();
    ArgumentCursor cursor(args);
    QString result;
    int position = 0;
    while (position < text.size()) {
        const QChar ch = text.at(position);
        if (ch != '%') {
            result += ch;
            ++position;
            continue;
        }
        // Remembers where the '%' stands, so that a conversion that is unknown or cut off can be
        // copied as it was written.
        const int start = position++;
        if (position < text.size() && text.at(position) == '%') {
            result += '%';
            ++position;
            continue;
        }
        Spec spec;
        while (position < text.size() && QString("-+ #0").contains(text.at(position))) {
            // Each flag is kept once, so a long run of them cannot outgrow the fixed buffer in
            // CFormat.
            if (!spec.flags.contains(text.at(position)))
                spec.flags += text.at(position);
            ++position;
        }
        if (position < text.size() && text.at(position) == '*') {
            ++position;
            const FormatArg* width = cursor.next();
            spec.width = width ? static_cast<int>(width->asSigned()) : 0;
            // A negative width from an argument means left-aligned: -6 becomes the flag "-" and
            // width 6.
            if (spec.width < 0) {
                spec.flags += '-';
                spec.width = -spec.width;
            }
        } else if (position < text.size() && text.at(position).isDigit()) {
            spec.width = ReadNumber(text, position);
        }
        if (position < text.size() && text.at(position) == '.') {
            ++position;
            if (position < text.size() && text.at(position) == '*') {
                ++position;
                const FormatArg* precision = cursor.next();
                spec.precision = precision ? std::max(0, static_cast<int>(precision->asSigned())) : 0;
            } else {
                spec.precision = ReadNumber(text, position);
            }
        }
        // Size prefixes; "l" is 32 bits as on the platform the program's formats were written for.
        for (;;) {
            if (position >= text.size())
                break;
            // Longer prefixes are tried before single letters: read as a lone "I", "I64" would
            // leave "6" where the conversion letter is expected. The check above keeps rest from
            // being empty, which at(0) needs.
            const QString rest = text.mid(position, 3);
            if (rest.startsWith("I64")) {
                spec.size = Spec::Size::Long64;
                position += 3;
            } else if (rest.startsWith("I32")) {
                position += 3;
            } else if (rest.startsWith("ll")) {
                spec.size = Spec::Size::Long64;
                position += 2;
            } else if (rest.startsWith("hh")) {
                position += 2;
            } else if (rest.at(0) == 'h') {
                spec.size = Spec::Size::Short;
                ++position;
            } else if (QString("lLwzjtI").contains(rest.at(0))) {
                if (rest.at(0) == 'z' || rest.at(0) == 'j' || rest.at(0) == 't' || rest.at(0) == 'I')
                    spec.size = Spec::Size::Long64;
                ++position;
            } else {
                break;
            }
        }
        // The format ended inside a conversion, so its start is kept as text: "50%" stays "50%".
        if (position >= text.size()) {
            result += text.mid(start);
            break;
        }
        spec.conversion = text.at(position++);
        // An unknown letter is copied with its '%' and draws no argument, which leaves the next
        // one for the next conversion.
        if (!QString("diuxXofFeEgGaAcCsSp").contains(spec.conversion)) {
            result += text.mid(start, position - start);
            continue;
        }
        const FormatArg* arg = cursor.next();
        if (arg)
            result += Convert(spec, *arg);
    }
    return CString(std::move(result));
}
