/*
 * Writes and reads the head that precedes an entry's own fields in the archive. Storing and
 * loading must agree on order and on noteSchema, since the archive is a plain sequence and one
 * value too many or too few shifts all that follows.
 */
#include "tree/ElementArchive.h"

#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "tree/CDataNote.h"
#include "tree/CTreeEntry.h"

void StoreElementHead(CTreeEntry* entry, CArchive& archive, int schema, int noteSchema)
{
    entry->CheckDataNote();
    archive << schema;
    if (schema >= noteSchema)
        archive << static_cast<const CObject*>(entry->GetDataNote());
}

int LoadElementSchema(CTreeEntry* entry, CArchive& archive, int newestSchema, int& storeVersion)
{
    entry->SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    // Runs before the schema check, so outside copy archives a load refused for its schema leaves
    // a reset entry without a note.
    if (!archive.IsCopyArchive())
        entry->ResetToDefaults();
    // What follows an unknown schema cannot be read in step: the load fails instead of misreading.
    if (schema < 1 || schema > newestSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    if (GetKeepSchemaFlag())
        storeVersion = schema;
    return schema;
}

int LoadElementHead(CTreeEntry* entry, CArchive& archive, int newestSchema, int& storeVersion, int noteSchema)
{
    const int schema = LoadElementSchema(entry, archive, newestSchema, storeVersion);
    // With noteSchema 3, an archive of schema 2 holds no note, and the entry keeps the null set
    // above.
    if (schema >= noteSchema)
        entry->ReadDataNote(archive);
    return schema;
}
