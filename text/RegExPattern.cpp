/*
 * Rewrites a regular expression in the ECMAScript grammar of std::regex as a PCRE pattern for
 * subjects made of bytes. Over-long numbers are cut first, then std::regex compiles the pattern
 * and thereby decides whether it is valid. After that the Scanner splits the same string into
 * lexemes, and a single pass over them writes the PCRE text. Single characters go through Literal
 * and classes through ClassTranslator, while the pass remembers where the last repeatable atom
 * starts in the output. Errors leave as std::regex_error, whether they come from the library or
 * from here.
 */
#include "text/RegExPattern.h"

#include <bitset>
#include <cstring>
#include <map>
#include <regex>
#include <vector>

namespace {

using std::regex_constants::error_type;

// Throws the type that std::regex throws, so callers handle one kind of error. Being marked
// noreturn, it can end a switch branch without a break.
[[noreturn]] void Fail(error_type code)
{
    throw std::regex_error(code);
}

// Compares with the ASCII digits directly, which keeps the scan independent of the locale and
// works for negative char values as well.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    // Setting bit 0x20 turns an upper case letter into lower case: 'B' (0x42) becomes 'b' and
    // gives 11. The character must already have passed IsHexDigit.
    return (c | 0x20) - 'a' + 10;
}

// Count, Comma and IntervalEnd are produced only between braces. Bracket stands for a whole
// bracket expression, and LookaheadBegin for both the positive and the negative form, told apart
// by Lexeme::ch.
enum class Token
{
    OrdChar,
    AnyChar,
    QuotedClass,
    WordBound,
    LineBegin,
    LineEnd,
    GroupBegin,
    NoGroupBegin,
    LookaheadBegin,
    GroupEnd,
    Bracket,
    Or,
    Star,
    Plus,
    Opt,
    IntervalBegin,
    Count,
    Comma,
    IntervalEnd,
    BackRef,
    End,
};

// The offsets refer to the string that was scanned, so a lexeme is of use only together with that
// string.
struct Lexeme
{
    Token token = Token::End;
    char ch = 0;      // the character of OrdChar, the letter of QuotedClass, 'n' for a negative assertion
    size_t begin = 0; // where the lexeme's text (the digits of Count and BackRef) begins and ends
    size_t end = 0;
};

// The standard library's scanner of the ECMAScript grammar, token by token, with its error codes.
class Scanner
{
public:
    // Only a reference is kept: the string must outlive the scanner and stay unchanged.
    explicit Scanner(const std::string& pattern) : m_pattern(pattern) {}

    // Once the end is reached, every further call answers End again. A malformed part throws
    // std::regex_error instead of giving a lexeme.
    Lexeme Next()
    {
        Lexeme lexeme;
        lexeme.begin = m_position;
        if (AtEnd()) {
            lexeme.token = Token::End;
        } else if (m_inBrace) {
            ScanInBrace(lexeme);
        } else {
            ScanNormal(lexeme);
        }
        if (lexeme.token != Token::Count && lexeme.token != Token::BackRef)
            lexeme.end = m_position;
        return lexeme;
    }

    size_t Position() const { return m_position; }

private:
    bool AtEnd() const { return m_position >= m_pattern.size(); }
    char Take() { return m_pattern[m_position++]; }
    // The zero character at the end lets callers compare with a grammar character without asking
    // AtEnd first. A pattern may hold a real zero character, so the end itself has to be tested
    // with AtEnd.
    char Peek() const { return AtEnd() ? '\0' : m_pattern[m_position]; }

    void TakeDigits(Lexeme& lexeme)
    {
        // The first digit is already taken, hence the step back by one. For a back-reference this
        // moves the beginning from the backslash to the digit, so that the lexeme's text is the
        // bare number.
        lexeme.begin = m_position - 1;
        while (!AtEnd() && IsDigit(Peek()))
            ++m_position;
        lexeme.end = m_position;
    }

    void ScanNormal(Lexeme& lexeme)
    {
        const char c = Take();
        // The zero character needs its own test because strchr would find it as the terminator of
        // the list and count it as a grammar character.
        if (c == '\0' || std::strchr("^$\\.*+?()[]{}|", c) == nullptr) {
            lexeme.token = Token::OrdChar;
            lexeme.ch = c;
            return;
        }
        switch (c) {
        case '\\':
            if (AtEnd())
                Fail(std::regex_constants::error_escape);
            ScanEscape(lexeme, false);
            return;
        case '(':
            lexeme.token = Token::GroupBegin;
            // A parenthesis without "?" behind it captures. Behind "(?" only ":", "=" and "!" are
            // accepted.
            if (Peek() != '?')
                return;
            ++m_position;
            if (AtEnd())
                Fail(std::regex_constants::error_paren);
            switch (Take()) {
            case ':':
                lexeme.token = Token::NoGroupBegin;
                return;
            case '=':
                lexeme.token = Token::LookaheadBegin;
                lexeme.ch = 'p';
                return;
            case '!':
                lexeme.token = Token::LookaheadBegin;
                lexeme.ch = 'n';
                return;
            default:
                Fail(std::regex_constants::error_paren);
            }
        case ')':
            lexeme.token = Token::GroupEnd;
            return;
        case '[':
            lexeme.token = Token::Bracket;
            // The whole expression becomes one lexeme; its text is later handed unread to the
            // standard engine.
            SkipBracket();
            return;
        case '{':
            lexeme.token = Token::IntervalBegin;
            // From here on Next reads by the rules for braces, until the closing brace resets the
            // flag.
            m_inBrace = true;
            return;
        case ']':
        case '}':
            // Without an opening partner these two are ordinary characters.
            lexeme.token = Token::OrdChar;
            lexeme.ch = c;
            return;
        case '^':
            lexeme.token = Token::LineBegin;
            return;
        case '$':
            lexeme.token = Token::LineEnd;
            return;
        case '.':
            lexeme.token = Token::AnyChar;
            return;
        case '*':
            lexeme.token = Token::Star;
            return;
        case '+':
            lexeme.token = Token::Plus;
            return;
        case '?':
            lexeme.token = Token::Opt;
            return;
        default: // '|'
            lexeme.token = Token::Or;
            return;
        }
    }

    void ScanInBrace(Lexeme& lexeme)
    {
        const char c = Take();
        if (IsDigit(c)) {
            lexeme.token = Token::Count;
            TakeDigits(lexeme);
        } else if (c == ',') {
            lexeme.token = Token::Comma;
        } else if (c == '}') {
            lexeme.token = Token::IntervalEnd;
            m_inBrace = false;
        } else {
            Fail(std::regex_constants::error_badbrace);
        }
    }

    // Behind a backslash that is not the pattern's last character.
    void ScanEscape(Lexeme& lexeme, bool inBracket)
    {
        const char c = Take();
        static const std::pair<char, char> Escapes[] = {{'0', '\0'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                        {'r', '\r'}, {'t', '\t'}, {'v', '\v'}};
        for (const auto& [letter, value] : Escapes) {
            // "\b" is a backspace only inside brackets; elsewhere it falls through to the word
            // boundary below. "\0" is caught here, before the digits, and so never becomes a
            // back-reference.
            if (c == letter && (c != 'b' || inBracket)) {
                lexeme.token = Token::OrdChar;
                lexeme.ch = value;
                return;
            }
        }
        if (c == 'b' || c == 'B') {
            lexeme.token = Token::WordBound;
            lexeme.ch = c == 'B' ? 'n' : 'p';
        } else if (std::strchr("dDsSwW", c) != nullptr) {
            lexeme.token = Token::QuotedClass;
            lexeme.ch = c;
        } else if (c == 'c') {
            // The standard library takes the character behind "\c" as it is.
            if (AtEnd())
                Fail(std::regex_constants::error_escape);
            lexeme.token = Token::OrdChar;
            lexeme.ch = Take();
        } else if (c == 'x' || c == 'u') {
            int value = 0;
            for (int i = 0; i < (c == 'x' ? 2 : 4); ++i) {
                if (AtEnd() || !IsHexDigit(Peek()))
                    Fail(std::regex_constants::error_escape);
                value = value * 16 + HexValue(Take());
            }
            lexeme.token = Token::OrdChar;
            lexeme.ch = static_cast<char>(value & 0xFF);
        } else if (IsDigit(c)) {
            lexeme.token = Token::BackRef;
            TakeDigits(lexeme);
        } else {
            lexeme.token = Token::OrdChar;
            lexeme.ch = c;
        }
    }

    // From behind the opening "[" to behind the closing "]".
    void SkipBracket()
    {
        // The "^" is passed over first, so that a "]" directly behind the opening closes the
        // expression: "[]" and "[^]" are both complete.
        if (Peek() == '^')
            ++m_position;
        for (;;) {
            if (AtEnd())
                Fail(std::regex_constants::error_brack);
            const char c = Take();
            if (c == ']')
                return;
            if (c == '[') {
                if (AtEnd())
                    Fail(std::regex_constants::error_brack);
                const char kind = Peek();
                // A named class brings its own "]", which must not end the outer expression, as in
                // "[[:alpha:]]".
                if (kind == '.' || kind == ':' || kind == '=') {
                    ++m_position;
                    SkipClassName(kind);
                }
            } else if (c == '\\') {
                if (AtEnd())
                    Fail(std::regex_constants::error_escape);
                // Only the movement of the position counts here; it keeps the "]" of an escaped
                // "\]" from closing the expression.
                Lexeme ignored;
                ScanEscape(ignored, true);
            }
        }
    }

    // "[:name:]", "[.name.]" or "[=name=]" from behind its opening two characters.
    void SkipClassName(char kind)
    {
        // Stops at the first character equal to the kind, which must be followed at once by "]";
        // anything else, or the end of the pattern, is an error.
        while (!AtEnd() && Peek() != kind)
            ++m_position;
        if (AtEnd() || Take() != kind || AtEnd() || Take() != ']')
            Fail(kind == ':' ? std::regex_constants::error_ctype : std::regex_constants::error_collate);
    }

    const std::string& m_pattern;
    size_t m_position = 0;
    bool m_inBrace = false;
};

// Longer digit runs would overflow the standard compiler's arithmetic; nine digits still fit.
constexpr size_t MaxDigits = 9;

// The pattern with every over-long count and back-reference number cut to nine nines. Scanning stops
// at the first malformed part: the standard compiler reports that one with its own error.
std::string WithBoundedNumbers(const std::string& pattern)
{
    std::string bounded;
    Scanner scanner(pattern);
    // Everything before this offset is already in the result or has been replaced. In
    // "a{12345678901}" the eleven digits begin at 2 and end at 13: "a{" is copied, nine nines
    // follow, and the final append adds "}".
    size_t copied = 0;
    try {
        for (Lexeme lexeme = scanner.Next(); lexeme.token != Token::End; lexeme = scanner.Next()) {
            if ((lexeme.token == Token::Count || lexeme.token == Token::BackRef) &&
                lexeme.end - lexeme.begin > MaxDigits) {
                bounded.append(pattern, copied, lexeme.begin - copied);
                bounded.append(MaxDigits, '9');
                copied = lexeme.end;
            }
        }
    } catch (const std::regex_error&) {
    }
    // Also carries over everything from a malformed part on, unchanged, so that the standard
    // compiler gets to see the fault.
    bounded.append(pattern, copied, std::string::npos);
    return bounded;
}

// Everything but ASCII letters and digits is written as a hexadecimal escape, "+" as "\x{2b}". No
// character can then act as a PCRE operator, neither in the pattern nor inside a character class.
QString Literal(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return QString(QChar(c));
    return QStringLiteral("\\x{%1}").arg(c, 2, 16, QChar('0'));
}

// The bytes that a one-character expression of the ECMAScript grammar (".", "\w", a bracket
// expression) matches, asked of the standard engine itself, as a PCRE character class.
class ClassTranslator
{
public:
    // The answer refers to an entry of the map. It stays valid when further classes are added,
    // since std::map does not move its elements, but not beyond the life of the translator.
    const QString& Translate(const std::string& source)
    {
        auto known = m_classes.find(source);
        if (known != m_classes.end())
            return known->second;
        const std::regex expression(source, std::regex_constants::ECMAScript);
        std::bitset<256> bytes;
        // Each byte value is tried as a text of length one, 256 matches per class; keeping the
        // results spares this work when a class occurs again.
        for (int b = 0; b < 256; ++b)
            bytes[b] = std::regex_match(std::string(1, static_cast<char>(b)), expression);
        return m_classes.emplace(source, ClassOf(bytes)).first->second;
    }

private:
    static QString ClassOf(const std::bitset<256>& bytes)
    {
        if (bytes.none())
            return QStringLiteral("[^\\x{00}-\\x{ff}]"); // no byte: the subject holds nothing else
        QString result = QStringLiteral("[");
        for (int b = 0; b < 256; ++b) {
            if (!bytes[b])
                continue;
            // Neighbouring bytes are joined into a range. "[a-c_]" comes out as "[\x{5f}a-c]", in
            // the order of the byte values and not as it was written.
            int last = b;
            while (last + 1 < 256 && bytes[last + 1])
                ++last;
            result += Literal(static_cast<unsigned char>(b));
            if (last > b)
                result += "-" + Literal(static_cast<unsigned char>(last));
            b = last;
        }
        return result + "]";
    }

    std::map<std::string, QString> m_classes;
};

// A parenthesis not yet closed: where it begins in the output, and whether it is a lookahead,
// which may not be repeated.
struct OpenGroup
{
    qsizetype start;
    bool assertion;
};

} // namespace

QString EcmaScriptToPcre(const std::string& pattern)
{
    // The cut has to come before the compilation it protects, and the scan below must use this
    // same string because the lexemes hold offsets into it.
    const std::string bounded = WithBoundedNumbers(pattern);
    // The standard compiler decides what is valid and with which error; what it accepts is then
    // rewritten token by token.
    const std::regex validated(bounded, std::regex_constants::ECMAScript);

    // The list keeps its End lexeme, so that looking one lexeme ahead behind a quantifier stays
    // within the list.
    std::vector<Lexeme> lexemes;
    Scanner scanner(bounded);
    do
        lexemes.push_back(scanner.Next());
    while (lexemes.back().token != Token::End);

    ClassTranslator classes;
    QString out;
    std::vector<OpenGroup> groups;
    qsizetype atomStart = -1; // where the last atom that a quantifier may follow begins
    bool quantified = false;
    // Must run before the atom's text is appended, since it takes the current length of the output
    // as the beginning.
    auto beginAtom = [&] {
        atomStart = out.size();
        quantified = false;
    };
    auto text = [&](const Lexeme& lexeme) { return bounded.substr(lexeme.begin, lexeme.end - lexeme.begin); };

    for (size_t i = 0; lexemes[i].token != Token::End; ++i) {
        const Lexeme& lexeme = lexemes[i];
        switch (lexeme.token) {
        case Token::OrdChar:
            beginAtom();
            out += Literal(static_cast<unsigned char>(lexeme.ch));
            break;
        case Token::AnyChar:
        case Token::QuotedClass:
        case Token::Bracket:
            beginAtom();
            out += classes.Translate(text(lexeme));
            break;
        case Token::BackRef: {
            // A group that has not taken part in the match matches the empty text, as in ECMAScript.
            beginAtom();
            const QString number = QString::fromStdString(text(lexeme));
            // The braces keep a following digit out of the number: "\1" before a literal 2 ends in
            // "\g{1})2". The parentheses also make the construct one atom for a quantifier.
            out += "(?(" + number + ")\\g{" + number + "})";
            break;
        }
        case Token::WordBound:
            out += lexeme.ch == 'n' ? "\\B" : "\\b";
            // A position has no text to repeat, so a quantifier directly behind it is refused
            // below.
            atomStart = -1;
            break;
        case Token::LineBegin:
            out += "^";
            atomStart = -1;
            break;
        case Token::LineEnd:
            out += "\\z"; // PCRE's "$" would also match before a last line feed
            atomStart = -1;
            break;
        case Token::GroupBegin:
        case Token::NoGroupBegin:
        case Token::LookaheadBegin:
            // The offset is taken before the parenthesis is written, so that the closed group as a
            // whole, including its opening, becomes the atom.
            groups.push_back({out.size(), lexeme.token == Token::LookaheadBegin});
            out += lexeme.token == Token::GroupBegin     ? "("
                   : lexeme.token == Token::NoGroupBegin ? "(?:"
                   : lexeme.ch == 'n'                    ? "(?!"
                                                         : "(?=";
            atomStart = -1;
            break;
        case Token::GroupEnd: {
            if (groups.empty())
                Fail(std::regex_constants::error_paren);
            const OpenGroup group = groups.back();
            groups.pop_back();
            out += ")";
            // The atom is now the whole group. Quantifiers inside it no longer matter, so "(a+)*"
            // needs no extra group around it.
            atomStart = group.assertion ? -1 : group.start;
            quantified = false;
            break;
        }
        case Token::Or:
            out += "|";
            atomStart = -1;
            break;
        case Token::Star:
        case Token::Plus:
        case Token::Opt:
        case Token::IntervalBegin: {
            if (atomStart < 0)
                Fail(std::regex_constants::error_badrepeat);
            // A quantifier behind a quantifier repeats the quantified atom (PCRE would read "a*+" as
            // possessive and "a**" as an error).
            if (quantified) {
                // "a+*" thus becomes "(?:a+)*". The insertion leaves the offsets in groups valid,
                // because groups still open begin before the atom.
                out.insert(atomStart, "(?:");
                out += ")";
            }
            if (lexeme.token == Token::Star) {
                out += "*";
            } else if (lexeme.token == Token::Plus) {
                out += "+";
            } else if (lexeme.token == Token::Opt) {
                out += "?";
            } else {
                // Steps through the lexemes between the braces. For "{2,5}" these are a count, a
                // comma, a count and the closing brace; "{2}" has neither comma nor second count,
                // and "{2,}" lacks only the latter.
                out += "{" + QString::fromStdString(text(lexemes[++i]));
                if (lexemes[i + 1].token == Token::Comma) {
                    out += ",";
                    ++i;
                    if (lexemes[i + 1].token == Token::Count)
                        out += QString::fromStdString(text(lexemes[++i]));
                }
                ++i; // the closing brace
                out += "}";
            }
            // The "?" is used up here as part of the quantifier; left to the next round it would
            // be taken for a second quantifier and wrap the atom.
            if (lexemes[i + 1].token == Token::Opt) {
                out += "?"; // lazy
                ++i;
            }
            quantified = true;
            break;
        }
        // The interval branch consumes these lexemes itself and the loop ends at End, so none of
        // them is expected here.
        case Token::Count:
        case Token::Comma:
        case Token::IntervalEnd:
        case Token::End:
            Fail(std::regex_constants::error_badbrace);
        }
    }
    return out;
}
