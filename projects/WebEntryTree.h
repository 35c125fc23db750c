#pragma once
// What the web-access entries (session server, user and session folders, users, sessions) share in the
// project tree: their child lists behind a holder that stays null until first needed, the deletion with
// its question, the creating commands, copies added as children, pastes into a list and visits that
// survive an exception of one entry.

#include "platform/CObArray.h"
#include "tree/CTreeEntry.h"
#include "tree/EntryClipboardTemplate.h"
#include "tree/TreeEntryClipboard.h"

class CSpider;

// Every entry of the list is deleted, the list too, and the holder becomes null.
void DeleteWebEntryList(CObArray*& holder);
bool WebEntryListHasEntries(CObArray* list);
// Each entry's Accept in list order; a framework exception of an entry ends this list only.
void AcceptWebEntryList(CObArray* list, CSpider* visitor);
// The last shown entry before the child in the lists, searched in their order; without the child the
// last shown entry of all.
CTreeEntry* PreviousShownWebEntry(std::initializer_list<CObArray*> lists, CTreeEntry* child);
// Passes the document to every entry of the list.
void AttachDocumentToWebList(CObArray* list, CObject* document);
// "Löschen": the refusal message when CanDelete refuses; the question when the entry is in a list and
// CanDelete (asked again) agrees; on Yes the observers are told and the entry removed and freed.
void DeleteWebEntryWithQuestion(CTreeEntry* entry);
// A creating command: without a document or when the views refuse hint 14 the new entry is freed and
// nothing happens; otherwise it goes at the top of the list (or at its end with append), announced,
// opened as a new entry, and marked. Answers the inserted entry or null.
CTreeEntry* InsertNewWebEntry(CTreeEntry* parent, CObArray** holder, CTreeEntry* newEntry, bool append);
// AddChild: a new entry (made by the caller) takes the data of the given one and goes into the list.
CTreeEntry* InsertWebEntryCopy(CTreeEntry* parent, CObArray** holder, CTreeEntry* newEntry, CTreeEntry* given,
                               bool append);
// A pasted child goes into the list (created when missing), announced and marked.
void InsertPastedWebChild(CTreeEntry* parent, CObArray** holder, CTreeEntry* child, bool append);

// CanPaste of one accepted type: true when the data object offers the "_xml" format of the entry that
// create makes, with the answer (whether such an entry can be read from it) in answer.
bool OffersWebEntry(CTreeEntry* entry, const QMimeData* data, const NewEntryFunction& create, int& answer);
// Whether a document with views that accept hint 14 is there, as CanPaste and the creating commands need.
bool WebEntryViewsReady(CTreeEntry* entry);
// Reads an entry from the data object and puts it into the list; the new entry or null.
CTreeEntry* PasteWebChild(const QMimeData* data, CTreeEntry* parent, CObArray** holder,
                          const NewEntryFunction& create, bool append);
// Reads an entry from the data object and puts it into the entry's list right behind it; the new
// entry or null.
CTreeEntry* PasteWebSibling(const QMimeData* data, CTreeEntry* entry, const NewEntryFunction& create);
// The commands every web-access menu has: copy, delete and paste, numbered from the menu's id on.
void RunWebEntryCommand(CTreeEntry* entry, UINT menu, UINT commandId);
