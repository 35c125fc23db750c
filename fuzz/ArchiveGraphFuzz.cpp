// An object graph read with CArchive::ReadObject from outside bytes, with the tree's test entries and
// every serialisable class of the libraries registered. First byte: the low two bits the class asked
// for (0 CTreeEntry, 1 CStringTable, 2 CDataNote, 3 any), 0x10 the keep-schema flag ("NOUPDATE"),
// 0x20 the archive's file name "." (copy mode). The object read and the elements it takes are freed; the archive frees what nobody took.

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
#include <vector>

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
        // A string table owns only the elements it takes from the archive; the rest the archive frees.
        if (auto* array = dynamic_cast<CObArray*>(object.get())) {
            std::vector<std::unique_ptr<CObject>> taken;
            for (CObject* element : *array)
                if (archive.TakeObject(element))
                    taken.emplace_back(element);
        }
    } catch (const CArchiveException&) {
    }
    SetKeepSchemaFlag(keepSchema);
    return 0;
}
