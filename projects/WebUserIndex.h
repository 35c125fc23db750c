#pragma once
// Lookups of web users in the sorted index that the reference visitor fills (keys from WebUserKey).

#include "files/CIndexArray.h"
#include "files/CIndexResult.h"
#include "platform/CString.h"

class CTreeEntry;
class CWebUser;
class WebUserReference;

// The user of the found range that shares the most leading ancestors with the session; on equal counts
// the earlier one. Null for a range that was not found.
CWebUser* FindNearest(CIndexArray<CWebUser>& index, CTreeEntry* session, const CIndexResult& result);
// Resolves an empty reference from the text: the whole trimmed text, else the part before its first
// blank; the not-found state when neither names a user (and for a blank text).
void ResolveReference(CIndexArray<CWebUser>& index, CTreeEntry* session, const CString& text,
                      WebUserReference& reference);
