// The CSV reader on the bytes of an import file, read as the archive's 16-bit string form, every record
// split as the text import splits it.

#include "fuzz/FuzzInput.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "text/SplitText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = FuzzInput::Bytes(data, size);
    const char separator = bytes[0];
    CMemFile file(bytes.mid(1));
    CArchive archive(&file, CArchive::load);
    CString record;
    CStringArray fields;
    while (ReadCsvLine(archive, record)) {
        StringToStringArray(record, &fields, separator, NoWrapWidth);
        GetFieldStr(1, record, separator);
    }
    return 0;
}
