/*
 * Reads a double-quoted literal from the scanner into a new element that holds its text and start
 * position, or returns nullptr with the error set.
 */
#include "text/Cstring_expression.h"

#include "text/CScanner.h"

std::unique_ptr<Cstring_expression> Cstring_expression::Parse(CScanner& scanner)
{
    // Taken before MoveToNextWord, so a failure also undoes that move.
    const int start = scanner.GetPos();
    auto expression = std::make_unique<Cstring_expression>();
    scanner.MoveToNextWord();
    expression->SetPosition(start);

    if (!scanner.LookWord("\"")) {
        scanner.MoveToNextWord();
        scanner.SetError(1, 15);
        scanner.SetPos(start);
        return nullptr;
    }
    scanner.GetUntil(expression->m_Text, '"');
    return expression;
}
