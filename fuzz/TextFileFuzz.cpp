// The text-file reader on a file from outside: read whole (LoadTextFile) and line by line
// (CStdioFileEx), in the encoding its byte-order mark or the first byte chooses.

#include "files/CStdioFileEx.h"
#include "fuzz/FuzzInput.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CString path = FuzzInput::PrivateFolders() + "/input.txt";
    const QByteArray bytes = FuzzInput::Bytes(data, size);
    {
        QFile file(path.q());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    CString text;
    LoadTextFile(path, text, 0, bytes.isEmpty() ? 1 : bytes[0] & 1);

    CStdioFileEx lines;
    const int codePages[] = {-1, 65001, 1252, 0};
    lines.SetCodePage(codePages[bytes.isEmpty() ? 0 : (bytes[0] >> 1) & 3]);
    if (lines.Open(path, CFile::modeRead)) {
        CString line;
        while (lines.ReadString(line)) {
        }
        lines.Close();
    }
    return 0;
}
