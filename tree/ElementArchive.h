#pragma once
// The start of the archive form that the definition entries share: their schema, then their data note
// (in the oldest schemas of some entries, none).

class CArchive;
class CTreeEntry;

// The data note is checked first and written from noteSchema on.
void StoreElementHead(CTreeEntry* entry, CArchive& archive, int schema, int noteSchema = 1);
// Drops the entry's data note, reads the schema and, unless the archive is a copy archive, resets the
// entry. A schema outside 1 to newestSchema raises the archive's badSchema error before anything more
// is read; with "NOUPDATE" the schema read becomes storeVersion. Answers the schema.
int LoadElementSchema(CTreeEntry* entry, CArchive& archive, int newestSchema, int& storeVersion);
// LoadElementSchema, then the data note when the schema read is noteSchema or later. Answers the schema.
int LoadElementHead(CTreeEntry* entry, CArchive& archive, int newestSchema, int& storeVersion,
                    int noteSchema = 1);
