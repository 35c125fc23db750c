#pragma once
// The start of the archive form of the export entries. Their oldest schemas carry no data note, so the
// schema is read on its own and each class reads its note where its schema has one.

class CArchive;
class CObArray;
class CTreeEntry;
struct CRuntimeClass;

// Drops the entry's data note, reads the schema and, unless the archive is a copy archive, resets the
// entry. A schema outside 1 to newestSchema raises the archive's badSchema error before anything more
// is read; with "NOUPDATE" the schema read becomes storeVersion. Answers the schema.
int LoadExchangeSchema(CTreeEntry* entry, CArchive& archive, int newestSchema, int& storeVersion);

// A child list of the entry, stored as the archived object array; a copy archive holds no child lists.
// Nothing is written for a list when the archive is a copy archive.
void StoreExchangeList(CTreeEntry* entry, CArchive& archive, CObArray*& list);
// Reads the list written by StoreExchangeList into the holder (the old list, which must be empty, is
// replaced) and keeps only the entries of elementClass; anything else the archive made is freed.
void LoadExchangeList(CTreeEntry* entry, CArchive& archive, CObArray*& list,
                      const CRuntimeClass* elementClass);
