/*
 * Keeps a read position in the text that the class itself is and moves it forward as pieces are
 * taken. Methods that read words, integers or single characters pass blanks and comments first;
 * those that read up to a separator or a given count start exactly at the position. The Look
 * methods move on only when the text matches and otherwise go back, which lets a parser try
 * alternatives. SetError keeps the error that lies farthest on, and its line and column are worked
 * out from the text when asked for.
 */
#include "text/CScanner.h"

#include "platform/CInvalidArgException.h"
#include "platform/FileSystemLayer.h"
#include "platform/TextDecoding.h"

#include <QFile>
#include <QFileInfo>

namespace {

// These bound what one call reads. The first two cut a piece short and leave the rest for the next
// call, while a count above NextCharsLimit is refused outright.
const int IntegerDigitLimit = 20;
const int UntilLimit = 10000;
const int NextCharsLimit = 10000;
const int LongLimit = 100000;

// The letters the runtime's classification may not count, built once on first use.
const CString& ExtraLetters()
{
    static const CString letters = "ßäüöÄÜÖ";
    return letters;
}

// The scanner's message list, indexed by error number; the program adds no entries.
const CStringArray& ScannerMessages()
{
    static const CStringArray messages;
    return messages;
}

// A text file as the program reads text files: a byte-order mark decides, otherwise UTF-8 when the
// bytes are valid UTF-8, else the ANSI code page.
QString DecodeTextFile(const QByteArray& bytes)
{
    return DecodeTextBytes(bytes);
}

// The lines of the text as a text-mode reader gives them, joined with CR LF, none after the last.
QString JoinLines(const QString& content)
{
    QStringList lines = content.split(QLatin1Char('\n'));
    // A final LF leaves an empty piece behind it that is not a line: "a\nb\n" splits into "a", "b"
    // and "", and gives "a", CR LF, "b".
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

CScanner::CScanner() = default;

CScanner::CScanner(CString text) : CString(std::move(text)) {}

// Only the text is copied. Position, error, blanks and the table of ids are those of a new
// scanner.
CScanner::CScanner(const CScanner& other) : CString(static_cast<const CString&>(other)) {}

CScanner::~CScanner() = default;

// A new text makes the old position and error meaningless, so both are reset. The set of blanks
// and the table of ids stay.
CScanner& CScanner::operator=(const CString& text)
{
    CString::operator=(text);
    m_Pos = 0;
    ResetError();
    return *this;
}

CScanner& CScanner::operator=(const CScanner& other)
{
    // Assigning a scanner to itself keeps its position. The cast picks the overload for plain
    // text; without it the operator would call itself without end.
    if (this != &other)
        *this = static_cast<const CString&>(other);
    return *this;
}

bool CScanner::SetText(const CString& text)
{
    *this = text;
    return true;
}

void CScanner::Rewind()
{
    m_Pos = 0;
    m_ErrorKind = 0;
    m_ErrorPos = 0;
    m_ErrorNumber = 0;
}

QChar CScanner::CharAt(int position) const
{
    // Reading outside the text throws, so the loops below test for the end before they ask for a
    // character.
    if (position < 0 || position >= GetLength())
        throw CInvalidArgException();
    return q().at(position);
}

bool CScanner::IsSeparator(QChar ch, char separator) const
{
    // The separator widens as a signed 8-bit value, so only codes up to 127 can ever match.
    return static_cast<int>(ch.unicode()) == static_cast<int>(static_cast<signed char>(separator));
}

bool CScanner::IsEof() const
{
    return m_Pos >= GetLength();
}

bool CScanner::IsAlpha(QChar ch) const
{
    return ExtraLetters().Find(ch) >= 0 || ch.isLetter();
}

bool CScanner::IsDigit(QChar ch) const
{
    // Only the ASCII digits count, not the digits of other scripts.
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

bool CScanner::IsWordChar(QChar ch) const
{
    if (IsAlpha(ch))
        return true;
    if (IsDigit(ch))
        return true;
    return ch == QLatin1Char('_');
}

bool CScanner::IsBlank(QChar ch) const
{
    // With no blanks set, no character counts as one, and MoveToNextWord passes comments only.
    return !m_Blanks.IsEmpty() && m_Blanks.Find(ch) >= 0;
}

// Passes one comment at the position and answers whether there was one. Otherwise the position
// stays, so a single "/" can still be read as a character.
bool CScanner::SkipComment()
{
    if (m_Pos >= GetLength() - 1)
        return false;
    if (CharAt(m_Pos) != QLatin1Char('/'))
        return false;
    const QChar second = CharAt(m_Pos + 1);
    if (second == QLatin1Char('/')) {
        m_Pos += 2;
        // Stops at the LF without taking it.
        while (!IsEof() && CharAt(m_Pos) != QLatin1Char('\n'))
            ++m_Pos;
        return true;
    }
    if (second != QLatin1Char('*'))
        return false;
    m_Pos += 2;
    while (!IsEof()) {
        if (m_Pos + 1 < GetLength() && CharAt(m_Pos) == QLatin1Char('*') &&
            CharAt(m_Pos + 1) == QLatin1Char('/')) {
            m_Pos += 2;
            return true;
        }
        ++m_Pos;
    }
    // A comment that is never closed reaches to the end of the text and still counts as one.
    return true;
}

// Passes blanks and comments in any mixture and answers the position before them, which callers
// keep to go back to. Each round moves on or ends the loop.
int CScanner::MoveToNextWord()
{
    const int start = m_Pos;
    while (!IsEof()) {
        if (IsBlank(CharAt(m_Pos))) {
            while (!IsEof() && IsBlank(CharAt(m_Pos)))
                ++m_Pos;
            continue;
        }
        if (!SkipComment())
            break;
    }
    return start;
}

void CScanner::SetError(int kind, int number)
{
    // The farthest error wins, and of several at one place the first. After an error at 5 one at 3
    // is ignored, so a parser going back doesn't hide where reading really stopped.
    if (m_Pos <= m_ErrorPos)
        return;
    m_ErrorKind = kind;
    m_ErrorPos = m_Pos;
    m_ErrorNumber = number;
}

void CScanner::ResetError()
{
    m_ErrorKind = 0;
    // Lies before the first character, so that an error at position 0 is recorded too.
    m_ErrorPos = -1;
    m_ErrorNumber = 0;
}

int CScanner::ErrorLine() const
{
    if (m_ErrorPos <= 0)
        return 1;
    // The recorded position can lie behind the end when the text has become shorter since.
    const int end = std::min(m_ErrorPos, GetLength());
    int line = 1;
    for (int index = 0; index < end; ++index) {
        if (q().at(index) == QLatin1Char('\n'))
            ++line;
    }
    return line;
}

int CScanner::ErrorCol() const
{
    if (m_ErrorPos <= 0)
        return 0;
    const int end = std::min(m_ErrorPos, GetLength());
    int column = 0;
    for (int index = 0; index < end; ++index)
        column = q().at(index) == QLatin1Char('\n') ? 0 : column + 1;
    return column;
}

CString CScanner::ErrorText() const
{
    if (m_ErrorNumber < 0)
        throw CInvalidArgException();
    const CStringArray& messages = ScannerMessages();
    // The list is empty, so every number from 0 up gets the general text below.
    if (m_ErrorNumber < messages.GetSize())
        return messages.GetAt(m_ErrorNumber);
    return "Syntaxerror";
}

bool CScanner::FromFile(const CString& file, int codePage)
{
    // The file is found as the program finds files: "\\" separates too, and case may differ.
    const QString path = codePage < 0 ? QString() : FsFindExisting(file);
    // A negative code page is treated like a file that doesn't exist: the text is emptied and the
    // answer is false.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        *this = CString();
        return false;
    }
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // The assignment of the base class replaces the text alone; position and error stay as they
    // were.
    CString::operator=(JoinLines(DecodeTextFile(input.readAll())));
    return true;
}

bool CScanner::ExistsId(const CString& name, const CString& type) const
{
    // constFind doesn't add the name when it is unknown. A known name with another type also
    // answers false.
    const auto found = m_IdTable.constFind(name);
    return found != m_IdTable.constEnd() && found.value() == type;
}

// Answers the position behind the character taken, unlike the methods below, which answer where
// they started. At the end of the text the character is 0 and the answer is the start.
int CScanner::GetChar(char& ch)
{
    const int start = MoveToNextWord();
    if (IsEof()) {
        ch = 0;
        return start;
    }
    // Only the low byte is kept: the euro sign, U+20AC, arrives as 0xAC.
    ch = static_cast<char>(CharAt(m_Pos).unicode() & 0xFF);
    return ++m_Pos;
}

int CScanner::GetInteger(CString& digits)
{
    const int start = MoveToNextWord();
    digits.Empty();
    // Without a digit the result is empty, but the blanks and comments have been passed; the
    // answered start leads back before them.
    if (IsEof() || !IsDigit(CharAt(m_Pos)))
        return start;
    const int first = m_Pos;
    // Of 25 digits in a row the first 20 are taken, and the next call continues with the other
    // five.
    while (!IsEof() && m_Pos - first < IntegerDigitLimit && IsDigit(CharAt(m_Pos)))
        ++m_Pos;
    digits = Mid(first, m_Pos - first);
    return start;
}

// Takes a run of letters, digits and underscores, or else one single character: "a_1+b" gives
// "a_1", "+" and "b". An empty word therefore means the end of the text, which MoveToWord relies
// on.
int CScanner::GetWord(CString& word)
{
    const int start = MoveToNextWord();
    word.Empty();
    if (IsEof())
        return start;
    const int first = m_Pos;
    if (IsWordChar(CharAt(m_Pos))) {
        while (!IsEof() && IsWordChar(CharAt(m_Pos)))
            ++m_Pos;
    } else {
        ++m_Pos;
    }
    word = Mid(first, m_Pos - first);
    return start;
}

CString CScanner::GetWordStr()
{
    CString word;
    GetWord(word);
    return word;
}

void CScanner::SkipWord()
{
    CString word;
    GetWord(word);
}

int CScanner::CountChar(char ch)
{
    int count = 0;
    // Blanks are not passed first, so the count is 0 when anything else stands at the position.
    while (!IsEof() && IsSeparator(CharAt(m_Pos), ch)) {
        ++m_Pos;
        ++count;
    }
    return count;
}

int CScanner::GetUntil(CString& text, char separator)
{
    const int start = m_Pos;
    text.Empty();
    if (IsEof())
        return start;
    const int first = m_Pos;
    while (!IsEof() && m_Pos - first < UntilLimit && !IsSeparator(CharAt(m_Pos), separator))
        ++m_Pos;
    text = Mid(first, m_Pos - first);
    // The separator is passed but not part of the text. When the limit stopped the reading, the
    // next character is no separator unless the piece ended just there.
    if (!IsEof() && IsSeparator(CharAt(m_Pos), separator))
        ++m_Pos;
    return start;
}

int CScanner::GetUntilNotBlank(CString& text)
{
    const int start = m_Pos;
    text.Empty();
    if (IsEof())
        return start;
    int blanks = 0;
    while (!IsEof() && blanks < LongLimit && IsBlank(CharAt(m_Pos))) {
        ++m_Pos;
        ++blanks;
    }
    // So many blanks in a row count as nothing found.
    if (blanks == LongLimit)
        return start;
    const int first = m_Pos;
    while (!IsEof() && m_Pos - first < LongLimit && !IsBlank(CharAt(m_Pos)))
        ++m_Pos;
    if (m_Pos == first)
        return start;
    text = Mid(first, m_Pos - first);
    // Answers where the text begins, behind the blanks, while the other exits answer the position
    // before them with an empty text.
    return first;
}

int CScanner::GetNextChars(int count, CString& text)
{
    const int start = m_Pos;
    text.Empty();
    if (count < 1 || count > NextCharsLimit)
        return start;
    const int first = m_Pos;
    // Near the end the text comes out shorter than asked for, so callers have to compare the
    // length.
    while (!IsEof() && m_Pos - first < count)
        ++m_Pos;
    if (m_Pos > first) {
        CharAt(first);
        text = Mid(first, m_Pos - first);
    }
    return start;
}

int CScanner::GetUntilEof(CString& text)
{
    text.Empty();
    if (m_Pos > GetLength())
        return 0;
    if (m_Pos < GetLength())
        CharAt(m_Pos);
    if (GetLength() - m_Pos > LongLimit)
        return 0;
    // The position is not moved; the rest of the text is only copied, and the answer is the text's
    // length. A rest above the limit gives an empty text and 0.
    text = Mid(m_Pos);
    return GetLength();
}

CString CScanner::GetLine(int lineNumber)
{
    CString line;
    if (lineNumber <= 0)
        return line;
    const int saved = m_Pos;
    m_Pos = 0;
    // Lines count from 1. Each round overwrites the last, so the wanted line is left over, and
    // beyond the last line the result is empty.
    for (int index = 0; index < lineNumber; ++index)
        GetUntil(line, '\n');
    line.Remove(QLatin1Char('\r'));
    line.Remove(QLatin1Char('\n'));
    // Looking up a line must not disturb reading, so the position goes back.
    m_Pos = saved;
    return line;
}

// Compares without regard to case at exactly this position, with no blanks passed, and moves
// behind the text on a match.
bool CScanner::IsNext(const CString& text)
{
    if (m_Pos < 0)
        return false;
    const int length = text.GetLength();
    if (m_Pos + length > GetLength())
        return false;
    CString ahead = Mid(m_Pos, length);
    CString expected = text;
    if (ahead.MakeUpper() != expected.MakeUpper())
        return false;
    m_Pos += length;
    return true;
}

bool CScanner::IsNextWord(const CString& word)
{
    CString next;
    const int start = GetWord(next);
    if (next.IsEmpty())
        return false;
    // Goes back even when the word matches: this only looks ahead, whereas LookWord takes what it
    // finds.
    RestorePos(start);
    return next.CompareNoCase(word) == 0;
}

bool CScanner::LookNextChars(const CString& text)
{
    CString ahead;
    // An empty text reads nothing, has equal length and so matches without moving.
    const int start = GetNextChars(text.GetLength(), ahead);
    if (ahead.GetLength() == text.GetLength() && ahead.CompareNoCase(text) == 0)
        return true;
    RestorePos(start);
    return false;
}

// The parser's main test: passes blanks and comments, takes the text on a match and otherwise goes
// back before them. It compares just as many characters as the text has and asks for no word
// boundary behind them, which suits brackets and commas.
bool CScanner::LookWord(const CString& text)
{
    const int start = MoveToNextWord();
    const int length = text.GetLength();
    if (m_Pos + length > GetLength()) {
        RestorePos(start);
        return false;
    }
    if (length > 0)
        CharAt(m_Pos);
    CString ahead = Mid(m_Pos, length);
    // Small umlauts are raised first, so they match capital ones in the sought text without
    // relying on CompareNoCase for them.
    ahead.Replace(QChar(u'ü'), QChar(u'Ü'));
    ahead.Replace(QChar(u'ä'), QChar(u'Ä'));
    ahead.Replace(QChar(u'ö'), QChar(u'Ö'));
    m_Pos += length;
    if (ahead.CompareNoCase(text) == 0)
        return true;
    RestorePos(start);
    return false;
}

// Reads word by word until the sought one has been passed, so the position ends up behind it. If
// the text ends first, the position returns to where the search began.
bool CScanner::MoveToWord(const CString& word)
{
    if (m_Pos < 0 || IsEof())
        return false;
    CString next;
    const int start = GetWord(next);
    if (next.IsEmpty()) {
        SetPos(start);
        return false;
    }
    for (;;) {
        if (next.CompareNoCase(word) == 0)
            return true;
        if (next.IsEmpty()) {
            SetPos(start);
            return false;
        }
        GetWord(next);
    }
}
