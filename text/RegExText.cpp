#include "text/RegExText.h"

#include "platform/AnsiCodePage.h"
#include "text/RegExPattern.h"
#include "text/ResourceText.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <pthread.h>
#include <regex>
#include <string>

namespace {

// Reading a pattern takes the standard library's compiler, which recurses about once per pattern
// character. Short patterns are read on the caller's thread, longer ones on a thread of their own with
// a large stack; what would not fit even there is refused as "out of memory" instead of overflowing.
constexpr size_t BytesPerPatternCharacter = 192;
constexpr size_t CallerStackBudget = 256 * 1024;
constexpr size_t LargeStackSize = 512 * 1024 * 1024;
constexpr size_t LargeStackBudget = LargeStackSize / 10 * 9;

struct EngineJob
{
    const std::function<void()>* work;
    std::exception_ptr failure;
};

void* RunEngineJob(void* argument)
{
    auto* job = static_cast<EngineJob*>(argument);
    try {
        (*job->work)();
    } catch (...) {
        job->failure = std::current_exception();
    }
    return nullptr;
}

// Runs the work where its recursion has room; rethrows what the work threw.
void RunWithEnoughStack(size_t stackEstimate, const std::function<void()>& work)
{
    if (stackEstimate <= CallerStackBudget) {
        work();
        return;
    }
    if (stackEstimate > LargeStackBudget)
        throw std::regex_error(std::regex_constants::error_stack);

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        throw std::regex_error(std::regex_constants::error_stack);
    EngineJob job{&work, nullptr};
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, LargeStackSize) == 0 &&
                         pthread_create(&thread, &attributes, RunEngineJob, &job) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        throw std::regex_error(std::regex_constants::error_stack);
    pthread_join(thread, nullptr);
    if (job.failure)
        std::rethrow_exception(job.failure);
}

// The engine is PCRE, which gives up when one search passes its match limit (about a fifth of a
// second) or its memory limit, instead of backtracking for minutes. Each search covers a stretch of
// start positions at a time, so that one limit bounds the whole stretch, and all searches of one call
// together stop at an overall deadline. A search runs compiled to machine code first; where that
// gives up (its stack is small for long matches) the engine's interpreter tries the same stretch.
constexpr int StartPositionsPerSearch = 256;
constexpr int MatchLimit = 5000000;
constexpr int HeapLimitKiB = 256 * 1024;
constexpr int DeadlineMs = 3000;

const QString Limits = QStringLiteral("(*LIMIT_MATCH=%1)(*LIMIT_HEAP=%2)").arg(MatchLimit).arg(HeapLimitKiB);

// The engine gave up: a limit or the deadline was reached, or it refused the rewritten pattern.
struct EngineFailure
{
    std::regex_constants::error_type code;
};

// The text's 8-bit form in the ANSI code page, one character per byte, as the engine's subject.
QString Subject(const CString& text)
{
    return QString::fromLatin1(UnicodeToAnsi(text.q()));
}

CString FromSubject(QStringView text)
{
    return AnsiToUnicode(text.toLatin1());
}

// One form of the pattern, compiled to machine code and for the interpreter.
struct EngineForms
{
    explicit EngineForms(const QString& pattern)
        : compiled(Limits + pattern), interpreted("(*NO_JIT)" + Limits + pattern)
    {
    }
    bool IsValid() const { return compiled.isValid() && interpreted.isValid(); }

    QRegularExpression compiled;
    QRegularExpression interpreted;
};

class BoundedRegEx
{
public:
    // Throws std::regex_error for an invalid pattern, EngineFailure when the engine refuses it.
    explicit BoundedRegEx(const CString& pattern) : m_search(QString()), m_nonEmptyHere(QString())
    {
        const std::string narrowPattern = UnicodeToAnsi(RegExUnescape(pattern).q()).toStdString();
        QString translated;
        RunWithEnoughStack(BytesPerPatternCharacter * (narrowPattern.size() + 2),
                           [&] { translated = EcmaScriptToPcre(narrowPattern); });
        // From the first start position of a stretch on, the leftmost match of the pattern.
        m_search = EngineForms("\\G(?s:.){0," + QString::number(StartPositionsPerSearch - 1) +
                               "}?\\K(?:" + translated + ")");
        // A match of the pattern that begins at the start position and is not empty.
        m_nonEmptyHere = EngineForms("\\G(?:" + translated + ")(?!\\G)");
        if (!m_search.IsValid() || !m_nonEmptyHere.IsValid())
            throw EngineFailure{std::regex_constants::error_complexity};
        m_groups = m_search.compiled.captureCount() + 1;
    }

    int Groups() const { return m_groups; }

    // The leftmost match in the subject that begins at or behind the start position.
    std::optional<QRegularExpressionMatch> Search(QStringView subject, qsizetype start) const
    {
        for (qsizetype from = start; from <= subject.size(); from += StartPositionsPerSearch) {
            QRegularExpressionMatch match = Run(m_search, subject, from);
            if (match.hasMatch())
                return match;
        }
        return std::nullopt;
    }

    // A non-empty match that begins at the position.
    std::optional<QRegularExpressionMatch> NonEmptyAt(QStringView subject, qsizetype position) const
    {
        QRegularExpressionMatch match = Run(m_nonEmptyHere, subject, position);
        if (match.hasMatch())
            return match;
        return std::nullopt;
    }

private:
    QRegularExpressionMatch Run(const EngineForms& forms, QStringView subject, qsizetype from) const
    {
        // A valid expression gives an invalid match only when the engine gave up.
        QRegularExpressionMatch match = Attempt(forms.compiled, subject, from);
        if (!match.isValid())
            match = Attempt(forms.interpreted, subject, from);
        if (!match.isValid())
            throw EngineFailure{std::regex_constants::error_stack};
        return match;
    }

    QRegularExpressionMatch Attempt(const QRegularExpression& expression, QStringView subject,
                                    qsizetype from) const
    {
        if (m_deadline.hasExpired())
            throw EngineFailure{std::regex_constants::error_complexity};
        return expression.match(subject, from, QRegularExpression::NormalMatch,
                                QRegularExpression::DontCheckSubjectStringMatchOption);
    }

    EngineForms m_search;
    EngineForms m_nonEmptyHere;
    int m_groups = 1;
    QDeadlineTimer m_deadline{DeadlineMs};
};

CString ErrorText(std::regex_constants::error_type code, const char* description)
{
    using namespace std::regex_constants;
    switch (code) {
    case error_collate:
        // The standard compiler reports an unknown character class name with the collating-element code.
        if (QString::fromLatin1(description).contains("character class", Qt::CaseInsensitive))
            return "regex_error: Invalid character class name";
        return "regex_error: Invalid collate element";
    case error_ctype:
        return "regex_error: Invalid character class name";
    case error_escape:
        return "regex_error: Invalid escape sequence";
    case error_backref:
        return "regex_error: Invalid back reference";
    case error_brack:
        return "regex_error: Mismatched brackets";
    case error_paren:
        return "regex_error: Mismatched parentheses";
    case error_brace:
        return "regex_error: Mismatched braces";
    case error_badbrace:
        return "regex_error: Invalid range in braces";
    case error_range:
        return "regex_error: Invalid character range";
    case error_space:
        return "regex_error: Insufficient memory to handle regex";
    case error_badrepeat:
        return "regex_error: Repeated character missing operand";
    case error_complexity:
        return "regex_error: Regex too complex";
    case error_stack:
        return "regex_error: Insufficient memory to evaluate regex";
    default:
        return ReplacePlaceholder1("regex_error caught: %1", QString::fromLocal8Bit(description), false);
    }
}

// What "$&", "$1" to "$99", "$`", "$'" and "$$" stand for in the format, as the ECMAScript
// replacement syntax defines them; "$" before anything else stays as it is.
QString Formatted(const QString& format, const QRegularExpressionMatch& match, QStringView subject,
                  qsizetype prefixStart, int groups)
{
    QString out;
    auto group = [&](int n) {
        if (match.capturedStart(n) >= 0)
            out += match.capturedView(n);
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != '$' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const QChar next = format.at(i + 1);
        if (next == '$') {
            out += '$';
            ++i;
        } else if (next == '&') {
            group(0);
            ++i;
        } else if (next == '`') {
            out += subject.mid(prefixStart, match.capturedStart(0) - prefixStart);
            ++i;
        } else if (next == '\'') {
            out += subject.mid(match.capturedEnd(0));
            ++i;
        } else if (next >= '0' && next <= '9') {
            int number = next.unicode() - '0';
            ++i;
            if (i + 1 < format.size() && format.at(i + 1) >= '0' && format.at(i + 1) <= '9') {
                number = number * 10 + format.at(i + 1).unicode() - '0';
                ++i;
            }
            if (number < groups)
                group(number);
        } else {
            out += '$';
        }
    }
    return out;
}

CString ReplaceMatches(CString text, CString pattern, CString format, bool onlyMatches)
{
    text.Remove(QChar('\r'));
    const QString subject = Subject(text);
    const QString narrowFormat = Subject(format);
    try {
        const BoundedRegEx expression(pattern);
        QString result;
        qsizetype copiedUpTo = 0; // where the text not yet copied begins: behind the last match
        std::optional<QRegularExpressionMatch> match = expression.Search(subject, 0);
        while (match) {
            if (!onlyMatches)
                result += QStringView(subject).mid(copiedUpTo, match->capturedStart(0) - copiedUpTo);
            result += Formatted(narrowFormat, *match, subject, copiedUpTo, expression.Groups());
            copiedUpTo = match->capturedEnd(0);
            if (match->capturedLength(0) > 0) {
                match = expression.Search(subject, copiedUpTo);
                continue;
            }
            // Behind an empty match: a non-empty one at the same place, else the search goes on one
            // character further.
            if (copiedUpTo == subject.size())
                break;
            match = expression.NonEmptyAt(subject, copiedUpTo);
            if (!match)
                match = expression.Search(subject, copiedUpTo + 1);
        }
        if (!onlyMatches)
            result += QStringView(subject).mid(copiedUpTo);
        return FromSubject(result);
    } catch (const std::regex_error& error) {
        return ErrorText(error.code(), error.what());
    } catch (const EngineFailure& failure) {
        return ErrorText(failure.code, "");
    } catch (const std::bad_alloc&) {
        return ErrorText(std::regex_constants::error_stack, "");
    }
}

} // namespace

CString RegExUnescape(CString pattern)
{
    pattern.Replace(":slash:", "/");
    pattern.Replace(":backslash:", "\\");
    pattern.Replace(":minus:", "-");
    pattern.Remove(QChar('\r'));
    return pattern;
}

bool RegExFind(CString text, CString pattern, CStringArray& list)
{
    if (pattern.IsEmpty())
        return false;
    text.Remove(QChar('\r'));
    const QString subject = Subject(text);
    try {
        const BoundedRegEx expression(pattern);
        // Each search starts afresh on the rest of the text, which is its beginning for anchors.
        qsizetype rest = 0;
        do {
            const QStringView remaining = QStringView(subject).mid(rest);
            const std::optional<QRegularExpressionMatch> match = expression.Search(remaining, 0);
            if (!match)
                break;
            list.Add(FromSubject(match->capturedView(0)));
            if (match->capturedLength(0) == 0) {
                if (rest == subject.size())
                    break;
                ++rest;
            } else {
                rest += match->capturedEnd(0);
            }
        } while (rest != subject.size());
    } catch (const std::regex_error&) {
        return false;
    } catch (const EngineFailure&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return !list.IsEmpty();
}

CString RegExRebuild(CString text, CString pattern, CString format)
{
    return ReplaceMatches(text, pattern, format, true);
}

CString RegExReplace(CString text, CString pattern, CString format, bool onlyMatches)
{
    return ReplaceMatches(text, pattern, format, onlyMatches);
}
