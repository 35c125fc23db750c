// The paste of an entry from clipboard text from outside, as the tree's test entries read it. First
// byte: bit 0 the class pasted (folder or document), bit 1 the text offered as the entry's own
// clipboard format instead of plain text; the rest is the text (UTF-8).

#include "fuzz/FuzzInput.h"
#include "platform/ClassicNumbers.h"
#include "platform/ClipboardFormats.h"
#include "tests/tree/SerialMockTree.h"
#include "tree/TreeEntryClipboard.h"

#include <QGuiApplication>
#include <QMimeData>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzInput::PrivateFolders();
    static QGuiApplication application(*argc, *argv);
    UseClassicNumberFormat();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = FuzzInput::Bytes(data, size);
    const bool folder = (bytes[0] & 1) != 0;
    const CString text = QString::fromUtf8(bytes.mid(1));
    QMimeData mime;
    const UINT format =
        folder ? CMockOrdner().GetXmlClipboardFormat() : CMockDokument().GetXmlClipboardFormat();
    if (bytes[0] & 2)
        SetClipboardFormatText(&mime, format, text);
    else
        mime.setText(text.q());
    const NewEntryFunction create = [folder]() -> CTreeEntry* {
        if (folder)
            return new CMockOrdner;
        return new CMockDokument;
    };
    std::unique_ptr<CTreeEntry> entry(ReadEntryFromClipboardData(&mime, create, nullptr));
    return 0;
}
