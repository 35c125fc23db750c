/*
 * Writes and reads the schema number of an entry's archive record and handles the entry's data
 * note on the way.
 */
#include "projects/WebEntryArchive.h"

#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "tree/CTreeEntry.h"

namespace {

constexpr int kSchema = 1;

} // namespace

void WriteWebSchema(CArchive& archive, CTreeEntry* entry)
{
    entry->CheckDataNote();
    archive << kSchema;
}

void ReadWebSchema(CArchive& archive, CTreeEntry* entry, int& storeVersion)
{
    entry->SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    // The reset precedes the schema check, so outside copy mode a refused record still leaves a
    // reset entry.
    if (!archive.IsCopyArchive())
        entry->ResetToDefaults();
    if (schema != kSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    if (GetKeepSchemaFlag())
        storeVersion = schema;
}
