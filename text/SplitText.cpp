#include "text/SplitText.h"

#include "platform/CArchive.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const QChar DoubleQuote('"');

// The separator as the character it matches, or a null character when it can match none.
QChar SeparatorChar(char separator)
{
    const int code = static_cast<unsigned char>(separator);
    if (code < 1 || code > 127)
        return QChar();
    return QChar(code);
}

// The position of the next `ch` from `from` on, or -1: short distances are looked at directly, since
// most fields are short, and longer ones searched.
qsizetype NextOf(QStringView chars, QChar ch, qsizetype from)
{
    const qsizetype near = std::min(chars.size(), from + 32);
    for (qsizetype at = from; at < near; ++at) {
        if (chars[at] == ch)
            return at;
    }
    return near < chars.size() ? chars.indexOf(ch, near) : -1;
}

// Collects each field as a string of its own.
class SeparateFields
{
public:
    explicit SeparateFields(CStringArray& list) : m_List(list) {}
    qsizetype Held() const { return m_Field.size(); }
    void Append(QStringView run) { m_Field.append(run); }
    void Close(QStringView run)
    {
        if (m_Field.isEmpty()) {
            m_List.emplace_back(run.toString());
            return;
        }
        m_Field.append(run);
        m_List.emplace_back(std::move(m_Field));
        m_Field = QString();
    }

private:
    CStringArray& m_List;
    QString m_Field;
};

// Collects the fields one after another, each with a terminating null, into one block of the text's
// length and one: every field drops a character of the text (a separator, a blank, a quote) but the
// last. Each field is a string that points into the block and holds a reference to it; the block lives
// while any of them does, and a field that is changed copies itself out as any shared string does.
// No other thread can see the block before the split returns, so its reference count is set once at
// the end instead of counted up per field; until then it stands high enough that a field string
// destroyed on the way (an allocation that fails) cannot free the block.
class SharedFields
{
public:
    SharedFields(CStringArray& list, qsizetype length) : m_List(list)
    {
        const auto block = QTypedArrayData<char16_t>::allocate(length + 1);
        m_Block = block.first;
        m_Units = block.second;
        m_Block->ref_.storeRelaxed(std::numeric_limits<int>::max());
    }
    ~SharedFields()
    {
        if (m_Fields == 0)
            QTypedArrayData<char16_t>::deallocate(m_Block);
        else
            m_Block->ref_.storeRelaxed(m_Fields);
    }
    SharedFields(const SharedFields&) = delete;
    SharedFields& operator=(const SharedFields&) = delete;

    qsizetype Held() const { return m_Used - m_Start; }
    void Append(QStringView run)
    {
        std::copy_n(run.utf16(), run.size(), m_Units + m_Used);
        m_Used += run.size();
    }
    void Close(QStringView run)
    {
        Append(run);
        m_Units[m_Used] = 0;
        if (m_Used == m_Start) {
            m_List.emplace_back(run.toString());
        } else {
            m_List.emplace_back(QString(QString::DataPointer(m_Block, m_Units + m_Start, m_Used - m_Start)));
            ++m_Fields;
        }
        m_Start = ++m_Used;
    }

private:
    CStringArray& m_List;
    QTypedArrayData<char16_t>* m_Block = nullptr;
    char16_t* m_Units = nullptr;
    qsizetype m_Used = 0;
    qsizetype m_Start = 0;
    int m_Fields = 0;
};

template <class Fields> void SplitFields(QStringView chars, char separator, int wrapWidth, Fields& fields)
{
    const QChar separatorChar = SeparatorChar(separator);
    const bool wraps = wrapWidth < NoWrapWidth;
    const qsizetype length = chars.size();
    // A field is collected as runs of the text between the characters that are dropped: `fields` holds
    // the runs before the current one, which starts at `run`. Most fields are one run, taken whole; the
    // characters that matter are found by searching for them, not by a test of every character.
    qsizetype run = 0;
    const auto count = [&](qsizetype at) { return fields.Held() + (at - run); };
    const auto closeField = [&](qsizetype at) {
        fields.Close(chars.mid(run, at - run));
        run = at + 1;
    };
    qsizetype at = 0;
    while (at < length) {
        // Only as a field's first character does a double quote open quotes (unless it separates).
        if (chars[at] == DoubleQuote && separatorChar != DoubleQuote && count(at) == 0) {
            const qsizetype closing = chars.indexOf(DoubleQuote, at + 1);
            if (closing < 0) {
                run = at + 1;
                at = length;
                break;
            }
            fields.Append(chars.mid(at + 1, closing - at - 1));
            run = closing + 1;
            at = closing + 1;
            continue;
        }
        qsizetype next = separatorChar.isNull() ? -1 : NextOf(chars, separatorChar, at);
        if (next < 0)
            next = length;
        // A blank ends the field once the field holds more than the wrap width.
        if (wraps && count(next) > wrapWidth) {
            const qsizetype from = std::max(at, run - fields.Held() + wrapWidth + 1);
            const qsizetype blank = chars.indexOf(QChar(' '), from);
            if (blank >= 0 && blank < next) {
                closeField(blank);
                at = blank + 1;
                continue;
            }
        }
        if (next >= length) {
            at = length;
            break;
        }
        closeField(next);
        at = next + 1;
    }
    closeField(length);
}

} // namespace

void StringToStringArray(CString text, CStringArray* list, char separator, int wrapWidth)
{
    if (text.IsEmpty() || list == nullptr)
        return;
    list->RemoveAll();
    SeparateFields fields(*list);
    SplitFields(text.q(), separator, wrapWidth, fields);
}

void StringToSharedFields(const CString& text, CStringArray& list, char separator, int wrapWidth)
{
    if (text.IsEmpty())
        return;
    list.RemoveAll();
    SharedFields fields(list, text.GetLength());
    SplitFields(text.q(), separator, wrapWidth, fields);
}

int FieldStartPos(char separator, CString text, int n)
{
    if (n <= 0)
        return 1;
    const QChar separatorChar = SeparatorChar(separator);
    if (separatorChar.isNull())
        return 0;
    const QString& chars = text.q();
    int counted = 0;
    for (qsizetype position = 1; position < chars.size(); ++position) {
        const QChar ch = chars.at(position);
        if (ch == DoubleQuote) {
            const qsizetype closing = chars.indexOf(DoubleQuote, position + 1);
            if (closing < 0)
                return 0;
            position = closing;
            continue;
        }
        if (ch == separatorChar && ++counted == n)
            return static_cast<int>(position) + 1;
    }
    return 0;
}

CString GetFieldStr(int field, CString text, char separator)
{
    const QChar separatorChar = SeparatorChar(separator);
    // A separator that can match nothing leaves the whole text as the one field.
    if (separatorChar.isNull())
        return field == 0 ? text : CString();
    const CString framed = separatorChar + text + separatorChar;
    const int start = FieldStartPos(separator, framed, field);
    const int next = FieldStartPos(separator, framed, field + 1);
    const int length = next - start - 1;
    if (start <= 0 || length < 0)
        return CString();
    return framed.Mid(start, length);
}

bool Split(CString text, CString& left, CString& right, CString separator)
{
    if (separator.IsEmpty())
        return false;
    const int position = text.Find(separator);
    if (position < 0)
        return false;
    left = text.Left(position);
    right = text.Mid(position + separator.GetLength());
    return true;
}

bool ReadCsvLine(CArchive& archive, CString& record)
{
    if (!archive.ReadString(record))
        return false;
    // A quoted field may hold line ends: join lines until the double quotes balance. Only the quotes
    // of each new line are counted, so that a quote left open reads in time linear in what follows.
    qsizetype quotes = record.q().count(DoubleQuote);
    while (quotes % 2 != 0) {
        CString line;
        if (!archive.ReadString(line))
            return false;
        quotes += line.q().count(DoubleQuote);
        record += QChar('\n');
        record += line;
    }
    return true;
}
