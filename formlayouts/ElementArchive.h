#pragma once
// The start of the archive form that the drawing elements share: their schema, then their data note.

class CArchive;
class CTreeEntry;

void StoreElementHead(CTreeEntry* entry, CArchive& archive, int schema);
// Drops the entry's data note, reads the schema and, unless the archive is a copy archive, resets the
// entry. A schema outside 1 to newestSchema raises the archive's badSchema error before anything more
// is read; with "NOUPDATE" the schema read becomes storeVersion. Answers the schema.
int LoadElementSchema(CTreeEntry* entry, CArchive& archive, int newestSchema, int& storeVersion);
// LoadElementSchema, then the data note. Answers the schema.
int LoadElementHead(CTreeEntry* entry, CArchive& archive, int newestSchema, int& storeVersion);
