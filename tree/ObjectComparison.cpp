/*
 * The comparison and the copy both drive an object's own Serialize into a growing memory file, so
 * a field that Serialize leaves out is neither compared nor copied.
 */
#include "tree/ObjectComparison.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"

namespace {

constexpr UINT GrowBytes = 1024;
constexpr int ArchiveBuffer = 4096;

QByteArray SerializedBytes(CObject* object)
{
    CMemFile file(GrowBytes);
    CArchive archive(&file, CArchive::store, ArchiveBuffer);
    object->Serialize(archive);
    // Closing flushes the archive's buffer into the file; read before that, the bytes could be
    // incomplete.
    archive.Close();
    return file.GetData();
}

} // namespace

bool CompareObjects(CObject* a, CObject* b)
{
    if (!a || !b)
        return false;
    const QByteArray first = SerializedBytes(a);
    const QByteArray second = SerializedBytes(b);
    return first.size() == second.size() && first == second;
}

void CopyObjectData(CObject* source, CObject* target)
{
    if (!source || !target)
        return;
    CMemFile file(GrowBytes);
    {
        CArchive storing(&file, CArchive::store, ArchiveBuffer);
        source->Serialize(storing);
        storing.Close();
    }
    // Storing leaves the file position behind the last byte, so loading must start from a rewound
    // file.
    file.SeekToBegin();
    CArchive loading(&file, CArchive::load, ArchiveBuffer);
    target->Serialize(loading);
    loading.Close();
}

bool TestIs(const CObject* object, const CRuntimeClass* runtimeClass)
{
    return object && runtimeClass && object->IsKindOf(runtimeClass);
}
