#pragma once
// The schema number of the web-access entries' archive records. Schema 1 is the only layout they have.

class CArchive;
class CTreeEntry;

// Makes sure the entry has its data note, then writes the schema 1, whatever the store version says:
// a record without its fields would leave the project file unreadable.
void WriteWebSchema(CArchive& archive, CTreeEntry* entry);
// Drops the entry's note and reads the schema number; outside copy mode the entry is reset first.
// Anything but 1 raises the archive's bad-schema error, since nothing after it could be read in step.
// Under "NOUPDATE" the store version becomes the schema read.
void ReadWebSchema(CArchive& archive, CTreeEntry* entry, int& storeVersion);
