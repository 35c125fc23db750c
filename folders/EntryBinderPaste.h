#pragma once
// The paste of the entries that hold binders and take copies of their own class behind themselves
// (folders and directory entries): a binder goes into the entry, an entry of the own class behind it.

class CMappe;
class CObArray;
class CTreeDocument;
class CTreeEntry;
class QMimeData;

// Whether the data holds an entry of the own class that can be pasted behind `entry`, the answer set.
using OwnClassPasteCheck = bool (*)(const QMimeData* data, CTreeDocument* document, CTreeEntry* entry,
                                    CTreeEntry* target, int& answer);

// The answer for a binder first, then for an entry of the own class; 0 while the project's views are
// not all brought up to date, and for data that holds neither.
int CanPasteBinderOrOwnClass(CTreeEntry* entry, const QMimeData* data, OwnClassPasteCheck canPasteOwn);

// A binder made from the data at the top of the entry's binder list, announced and marked; null when
// the data holds no binder.
CMappe* PasteBinderAtTop(CTreeEntry* entry, const QMimeData* data, CObArray* binders);
