/*
 * OnChar builds the text a key would produce and lets the key through to the base class only if
 * that text reads as a number in the range, so a refused key raises no signal and runs no
 * callback. Deleting and setting text skip this test, which is why IsInvalid, GetErrorText and
 * GetTextColor judge the current text again. Reformat brings the text to its final form when the
 * base class calls it on losing the focus.
 */
#include "ui/CNumEdit.h"

#include "platform/MessageBox.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"
#include "ui/MessageBeep.h"
#include "ui/SystemColors.h"

#include <QKeyEvent>

#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace {

// Reads the whole text as a number in the classic notation (leading blanks, a sign, an exponent);
// no value when anything is left over.
std::optional<double> ReadWholeNumber(const QString& text)
{
    const std::string bytes = text.toStdString();
    const char* begin = bytes.data();
    const char* end = bytes.data() + bytes.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    bool negative = false;
    if (begin < end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    // from_chars takes a minus but no plus, so the sign is read by hand. A second sign is refused
    // here, or "--5" would pass as 5.
    if (begin == end || *begin == '+' || *begin == '-')
        return std::nullopt;
    double value = 0;
    const auto [rest, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || rest != end)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

CNumEdit::CNumEdit(QWidget* parent) : CBaseNumEdit(parent)
{
    SetRightAligned(true);
    // Run again because the base constructors could not reach this class's GetTextColor.
    UpdateColors();
}

double CNumEdit::GetValue() const
{
    return StringToDouble(GetWindowText());
}

CString CNumEdit::BoundText(double value) const
{
    // A negative number of decimals would turn into a huge unsigned value, hence the floor of 0.
    return DoubleStr(value, static_cast<unsigned int>(qMax(0, m_Decimals)));
}

CString CNumEdit::FormatText(const CString& text)
{
    return DoubleStr(StringToDouble(text), static_cast<unsigned int>(qMax(0, m_Decimals)));
}

void CNumEdit::OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event)
{
    if (character == 8) {
        CBaseNumEdit::OnChar(character, repeatCount, flags, event);
        return;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    QString candidate = GetWindowText().q();
    // The character replaces the selection in a copy: a comma typed over the 2 of "12" gives "1.",
    // which reads as 1. A second separator, as in "1.5.", is refused. The field itself keeps the
    // comma.
    candidate.replace(start, end - start, QChar(static_cast<char16_t>(character)));
    candidate.replace(',', '.');
    if (candidate == "-" || candidate == "+" || candidate.isEmpty()) {
        CBaseNumEdit::OnChar(character, repeatCount, flags, event);
        return;
    }
    const std::optional<double> value = ReadWholeNumber(candidate);
    if (!value) {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    if (*value > m_Maximum || *value < m_Minimum) {
        ShowInfoTip(FormatStr(LoadResString(19023), BoundText(m_Minimum), BoundText(m_Maximum), CString(),
                              CString(), CString(), CString(), CString()));
        return;
    }
    CBaseNumEdit::OnChar(character, repeatCount, flags, event);
}

void CNumEdit::Reformat()
{
    const CString text = GetWindowText();
    if (text.IsEmpty())
        return;
    CString format;
    // Two decimals give the format "%.2f", so 12.5 becomes "12.50", or "12,50" with a comma as
    // separator.
    format.Format("%%.%df", m_Decimals);
    CString formatted;
    formatted.Format(format, GetValue());
    const char separator = DecimalSeparator();
    if (separator != '.')
        formatted.Replace(QChar('.'), QChar(separator));
    if (formatted != text)
        SetText(formatted);
}

bool CNumEdit::IsInvalid()
{
    const CString text = GetWindowText();
    if (text.IsEmpty())
        return false;
    const double value = GetValue();
    if (value > m_Maximum || value < m_Minimum)
        return true;
    // Catches "-0" with a minimum of 0: its value is in range, but the sign is not wanted.
    return text.Find(QChar('-')) >= 0 && m_Minimum >= 0;
}

CString CNumEdit::GetErrorText()
{
    if (!IsInvalid())
        return CString();
    // With a maximum this large, such as the default 9e99, the message names only the minimum.
    if (m_Maximum > 999999999999.0)
        return FormatStr(LoadResString(19021), BoundText(m_Minimum), CString(), CString(), CString(),
                         CString(), CString(), CString());
    return FormatStr(LoadResString(19020), BoundText(m_Minimum), BoundText(m_Maximum), CString(), CString(),
                     CString(), CString(), CString());
}

COLORREF CNumEdit::GetTextColor()
{
    const double value = GetValue();
    if (value < m_Minimum || value > m_Maximum)
        return 255;
    return GetSysColor(COLOR_WINDOWTEXT);
}
