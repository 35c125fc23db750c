// The JSON parser on a text from outside (UTF-8).

#include "fuzz/FuzzInput.h"
#include "text/CJson.h"
#include "text/CScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CScanner scanner(CString(QString::fromUtf8(FuzzInput::Bytes(data, size))));
    const std::unique_ptr<CJson> json = CJson::Parse(scanner);
    (void)json;
    return 0;
}
