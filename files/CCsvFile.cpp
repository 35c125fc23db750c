/*
 * Loads the whole text in the constructor and cuts it into lines; SelectRow then splits one line
 * into the fields that GetField and ForEachField read. No row is selected at first, so there are
 * no fields until SelectRow is called.
 */
#include "files/CCsvFile.h"

#include "text/SplitText.h"

namespace {

// Long lines and fields break at the first blank after this many characters.
constexpr int kWrapWidth = 32000;

} // namespace

CCsvFile::CCsvFile(CFilename fileName, char separator)
    : m_Filename(std::move(fileName)), m_Separator(separator)
{
    CString text;
    if (!m_Filename.ReadTextFile(text, 0))
        return;
    text.Remove('\r');
    // Line feeds at the end are cut so that they cannot become rows: "a\nb\n\n" is shortened to
    // "a\nb".
    int end = text.GetLength();
    while (end > 0 && text.GetAt(end - 1) == '\n')
        --end;
    text = text.Left(end);
    if (text.IsEmpty())
        return;
    StringToStringArray(text, &m_Lines, '\n', kWrapWidth);
}

void CCsvFile::SelectRow(int row)
{
    m_CurrentRow = row;
    m_Fields.RemoveAll();
    if (row >= 0 && row < m_Lines.GetSize())
        StringToStringArray(m_Lines.GetAt(row), &m_Fields, m_Separator, kWrapWidth);
}

CString CCsvFile::GetField(int index) const
{
    if (index < 0 || index >= m_Fields.GetSize())
        return CString();
    return m_Fields.GetAt(index);
}

void CCsvFile::ForEachField(const std::function<void(int, CString)>& function) const
{
    for (int i = 0; i < m_Fields.GetSize(); ++i)
        function(i, m_Fields.GetAt(i));
}
