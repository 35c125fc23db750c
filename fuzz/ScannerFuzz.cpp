// The text tokeniser's reading operations on a text from outside. The first bytes choose the
// operations, one byte each, up to a byte 0xFF; the rest is the text (UTF-8).

#include "fuzz/FuzzInput.h"
#include "text/CScanner.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Without a byte 0xFF the whole input is operations and the text is empty.
    const QList<QByteArray> parts = FuzzInput::Parts(FuzzInput::Bytes(data, size), 2);
    const QByteArray& operations = parts[0];
    CScanner scanner(CString(QString::fromUtf8(parts[1])));
    // Shared by all operations, so what one leaves here is handed to the next that takes a text.
    CString text;
    char ch = 0;
    for (const char operation : operations) {
        // The high four bits, 0 to 15. The cast matters where char is signed: 0xF3 would otherwise
        // shift to a negative number.
        const int argument = static_cast<unsigned char>(operation) >> 4;
        switch (operation & 0x0F) {
        case 0:
            scanner.GetChar(ch);
            break;
        case 1:
            scanner.GetInteger(text);
            break;
        case 2:
            scanner.GetWord(text);
            break;
        case 3:
            // The argument picks the end character and cannot run past the string: 0x23 is
            // operation 3 with argument 2, the comma.
            scanner.GetUntil(text, static_cast<char>(" ;,\n\"'()[]{}:=<>/"[argument]));
            break;
        case 4:
            scanner.GetNextChars(argument, text);
            break;
        case 5:
            scanner.GetUntilNotBlank(text);
            break;
        case 6:
            scanner.SkipComment();
            break;
        case 7:
            scanner.MoveToNextWord();
            break;
        case 8:
            scanner.IsNextWord(text);
            break;
        case 9:
            scanner.LookNextChars(text);
            break;
        case 10:
            scanner.GetLine(argument);
            break;
        case 11:
            // Moves by -8 to +7: from position 3, argument 0 gives -5, which becomes 0, and
            // argument 15 gives 10.
            scanner.SetPos(
                std::max(0, scanner.GetPos() + argument - 8)); // a negative position is the caller's fault
            break;
        case 12:
            scanner.SetError(argument, argument);
            scanner.ErrorText();
            scanner.ErrorLine();
            scanner.ErrorCol();
            break;
        case 13:
            scanner.MoveToWord(text);
            break;
        case 14:
            // Counts one of the sixteen characters from '0' to '?'; argument 10 gives ':'.
            scanner.CountChar(static_cast<char>(argument + '0'));
            break;
        default:
            scanner.GetUntilEof(text);
            break;
        }
    }
    return 0;
}
