/*
 * Writes an entry's data note as an archive object and reads it back without replacing the entry's
 * own note.
 */
#include "formlayouts/RepeatedDataNote.h"

#include "platform/CArchive.h"
#include "tree/CDataNote.h"
#include "tree/CTreeEntry.h"

void StoreRepeatedDataNote(CTreeEntry* entry, CArchive& archive)
{
    archive << static_cast<const CObject*>(entry->GetDataNote());
}

void ReadRepeatedDataNote(CTreeEntry* entry, CArchive& archive)
{
    bool isNew = false;
    CObject* again = archive.ReadObject(RUNTIME_CLASS(CDataNote), &isNew);
    // Only an object that this read has newly made, and that is not the entry's own note, may be
    // discarded.
    if (isNew && again != entry->GetDataNote())
        archive.DiscardObject(again);
}
