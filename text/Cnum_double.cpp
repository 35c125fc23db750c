/*
 * Reads a signed decimal number from the scanner, word by word, into a new element. A failure sets
 * the error, puts the read position back and returns no element.
 */
#include "text/Cnum_double.h"

#include "text/CScanner.h"
#include "text/NumberText.h"

namespace {

bool BeginsWithDigit(const CScanner& scanner, const CString& word)
{
    return !word.IsEmpty() && scanner.IsDigit(word.GetAt(0));
}

} // namespace

std::unique_ptr<Cnum_double> Cnum_double::Parse(CScanner& scanner)
{
    // Taken before MoveToNextWord, so a failure also undoes that move.
    const int start = scanner.GetPos();
    auto number = std::make_unique<Cnum_double>();
    scanner.MoveToNextWord();
    number->SetPosition(start);

    auto fail = [&](int errorNumber) {
        scanner.SetError(1, errorNumber);
        scanner.SetPos(start);
        return std::unique_ptr<Cnum_double>();
    };

    double factor = 1;
    if (scanner.LookWord("-"))
        factor = -1;
    else
        scanner.LookWord("+");

    const CString integerPart = scanner.GetWordStr();
    if (!BeginsWithDigit(scanner, integerPart))
        return fail(19);
    if (!scanner.LookWord(".")) {
        number->m_Value = StringToDouble(integerPart) * factor;
        return number;
    }
    const CString fraction = scanner.GetWordStr();
    if (!BeginsWithDigit(scanner, fraction))
        return fail(20);
    // For "-3.25" the words "3" and "25" are joined again to "3.25" before the conversion, and the
    // factor -1 makes it -3.25.
    number->m_Value = StringToDouble(integerPart + "." + fraction) * factor;
    return number;
}
