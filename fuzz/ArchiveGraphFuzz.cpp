// An object graph read with CArchive::ReadObject from outside bytes, with the tree's test entries and
// every serialisable class of the libraries registered. First byte: the low two bits the class asked
// for (0 CTreeEntry, 1 CStringTable, 2 CDataNote, 3 any), 0x10 the keep-schema flag ("NOUPDATE"),
// 0x20 the archive's file name "." (copy mode). The object read is freed; an array read goes back to
// the archive, which frees it with what was made for it.

#include "files/CStringTable.h"
#include "fuzz/FuzzInput.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "platform/ClassicNumbers.h"
#include "tests/tree/SerialMockTree.h"
#include "tree/CDataNote.h"

#include <QCoreApplication>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzInput::PrivateFolders();
    static QCoreApplication application(*argc, *argv);
    UseClassicNumberFormat();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = FuzzInput::Bytes(data, size);
    const char mode = bytes[0];
    const CRuntimeClass* classes[] = {RUNTIME_CLASS(CTreeEntry), RUNTIME_CLASS(CStringTable),
                                      RUNTIME_CLASS(CDataNote), nullptr};
    const bool keepSchema = GetKeepSchemaFlag();
    SetKeepSchemaFlag((mode & 0x10) != 0);
    CMemFile memory(bytes.mid(1));
    CArchive archive(&memory, CArchive::load);
    if (mode & 0x20)
        archive.SetFileName(".");
    try {
        bool isNew = false;
        std::unique_ptr<CObject> object(archive.ReadObject(classes[mode & 3], &isNew));
        if (!isNew)
            object.release();
        // An array owns no element: given back, it goes when the archive ends, with every element made
        // for it or for an array inside it.
        if (dynamic_cast<CObArray*>(object.get()))
            archive.DiscardObject(object.release());
    } catch (const CArchiveException&) {
    }
    SetKeepSchemaFlag(keepSchema);
    return 0;
}
