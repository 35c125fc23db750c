#include "text/RegExText.h"

#include "platform/AnsiCodePage.h"
#include "text/ResourceText.h"

#include <exception>
#include <functional>
#include <new>
#include <pthread.h>
#include <regex>
#include <string>

namespace {

// The engine matches by recursion, roughly one stack frame per state it passes, so the stack it needs
// grows with the text times the pattern. Small jobs run on the caller's thread; larger ones on a
// thread of their own with a large stack; what would not fit even there is refused as the engine's
// own "out of stack" error instead of overflowing.
constexpr size_t BytesPerTextAndPatternCharacter = 192;
constexpr size_t CallerStackBudget = 256 * 1024;
constexpr size_t LargeStackSize = 512 * 1024 * 1024;
constexpr size_t LargeStackBudget = LargeStackSize / 10 * 9;

size_t StackEstimate(const std::string& text, const std::string& pattern)
{
    return BytesPerTextAndPatternCharacter * (text.size() + 1) * (pattern.size() + 2);
}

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

// Runs the engine's work where its recursion has room; rethrows what the work threw.
void RunWithEnoughStack(const std::string& text, const std::string& pattern,
                        const std::function<void()>& work)
{
    const size_t estimate = StackEstimate(text, pattern);
    if (estimate <= CallerStackBudget) {
        work();
        return;
    }
    if (estimate > LargeStackBudget)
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

std::string Narrow(const CString& text)
{
    return UnicodeToAnsi(text.q()).toStdString();
}

CString Wide(const std::string& text)
{
    return AnsiToUnicode(QByteArray::fromStdString(text));
}

CString WithoutCarriageReturns(CString text)
{
    text.Remove(QChar('\r'));
    return text;
}

CString ErrorText(const std::regex_error& error)
{
    using namespace std::regex_constants;
    switch (error.code()) {
    case error_collate:
        // This engine reports an unknown character class name with the collating-element code.
        if (QString::fromLatin1(error.what()).contains("character class", Qt::CaseInsensitive))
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
        return ReplacePlaceholder1("regex_error caught: %1", QString::fromLocal8Bit(error.what()), false);
    }
}

CString ReplaceMatches(CString text, CString pattern, CString format, bool onlyMatches)
{
    const std::string narrowText = Narrow(WithoutCarriageReturns(text));
    const std::string narrowPattern = Narrow(RegExUnescape(pattern));
    const std::string narrowFormat = Narrow(format);
    try {
        std::string result;
        RunWithEnoughStack(narrowText, narrowPattern, [&] {
            const std::regex expression(narrowPattern, std::regex_constants::ECMAScript);
            const auto flags =
                onlyMatches ? std::regex_constants::format_no_copy : std::regex_constants::format_default;
            result = std::regex_replace(narrowText, expression, narrowFormat, flags);
        });
        return Wide(result);
    } catch (const std::regex_error& error) {
        return ErrorText(error);
    } catch (const std::bad_alloc&) {
        return ErrorText(std::regex_error(std::regex_constants::error_stack));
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
    const std::string narrowText = Narrow(WithoutCarriageReturns(text));
    const std::string narrowPattern = Narrow(RegExUnescape(pattern));
    try {
        RunWithEnoughStack(narrowText, narrowPattern, [&] {
            const std::regex expression(narrowPattern, std::regex_constants::ECMAScript);
            // Each search starts afresh on the rest of the text, which is its beginning for anchors.
            auto rest = narrowText.cbegin();
            do {
                std::smatch match;
                if (!std::regex_search(rest, narrowText.cend(), match, expression))
                    break;
                list.Add(Wide(match.str(0)));
                if (match.length(0) == 0) {
                    if (rest == narrowText.cend())
                        break;
                    ++rest;
                } else {
                    rest = match[0].second;
                }
            } while (rest != narrowText.cend());
        });
    } catch (const std::regex_error&) {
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
