/*
 * Writes the object to a memory file, rewinds it and reads a second object from the same bytes,
 * which the caller then owns. The object must not be null, because its class is asked for.
 */
#include "files/ArchiveClone.h"

#include "platform/CArchive.h"
#include "platform/CMemFile.h"

#include <memory>

CObject* CloneThroughArchive(const CObject* object)
{
    CMemFile file(1024);
    {
        CArchive storing(&file, CArchive::store, 4096);
        storing.m_strFileName = ".";
        storing << object;
        // Closing flushes the archive's buffer into the file before it is rewound.
        storing.Close();
    }
    file.SeekToBegin();
    CArchive loading(&file, CArchive::load, 4096);
    loading.m_strFileName = ".";
    // Held here so that the copy is deleted when the class check throws.
    std::unique_ptr<CObject> copy(loading.ReadObject(object->GetRuntimeClass()));
    if (!copy || copy->GetRuntimeClass() != object->GetRuntimeClass())
        throw CArchiveException(CArchiveException::badClass, ".");
    return copy.release();
}
