// The regular-expression helpers on a pattern, a format and a text from outside. First byte: the
// operation (low two bits: 0 find, 1 rebuild, 2 replace; 0x80 the replace's only-matches flag); then
// the pattern and the format, each ended by a byte 0xFF, then the text; all in Windows-1252.

#include "fuzz/FuzzInput.h"
#include "platform/AnsiCodePage.h"
#include "text/RegExText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = FuzzInput::Bytes(data, size);
    const int operation = static_cast<unsigned char>(bytes[0]);
    const QList<QByteArray> parts = FuzzInput::Parts(bytes.mid(1), 3);
    const CString pattern = AnsiToUnicode(parts[0]);
    const CString format = AnsiToUnicode(parts[1]);
    const CString text = AnsiToUnicode(parts[2]);
    switch (operation & 3) {
    case 0: {
        CStringArray list;
        RegExFind(text, pattern, list);
        break;
    }
    case 1:
        RegExRebuild(text, pattern, format);
        break;
    default:
        RegExReplace(text, pattern, format, (operation & 0x80) != 0);
        break;
    }
    return 0;
}
