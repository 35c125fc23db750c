#pragma once
// The data note that a frame element's archive form holds a second time, after its frame part.

class CArchive;
class CTreeEntry;

void StoreRepeatedDataNote(CTreeEntry* entry, CArchive& archive);
// The second note names the note the frame part has just read. The entry keeps that one pointer and
// never frees what the load map hands back; a note of its own there is given back to the archive.
void ReadRepeatedDataNote(CTreeEntry* entry, CArchive& archive);
