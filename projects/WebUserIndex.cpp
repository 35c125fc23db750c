/*
 * Resolves the user named in a session's text to a user from a sorted index. ResolveReference
 * tries the whole text and then its first word as keys, and FindNearest settles which user is
 * meant when several share a key.
 */
#include "projects/WebUserIndex.h"

#include "projects/CWebSession.h"
#include "projects/CWebUser.h"
#include "text/LineListText.h"

namespace {

bool ResolveKey(CIndexArray<CWebUser>& index, CTreeEntry* session, const CString& text,
                WebUserReference& reference)
{
    const CIndexResult result = index.Find(IndexKeyStr(text, 255));
    if (!result.IsMatch())
        return false;
    reference.SetUser(FindNearest(index, session, result));
    return true;
}

} // namespace

CWebUser* FindNearest(CIndexArray<CWebUser>& index, CTreeEntry* session, const CIndexResult& result)
{
    // Guards against a range that does not fit the index's present size.
    if (!result.IsMatch() || result.GetFirst() < 0 || result.GetLast() >= index.GetSize())
        return nullptr;
    if (result.GetFirst() == result.GetLast())
        return index.GetAt(result.GetFirst());
    CWebUser* nearest = nullptr;
    // Starting below zero lets a candidate with no common ancestor win. Counts of 0, 2 and 2
    // choose the second user.
    int best = -1;
    for (int position = result.GetFirst(); position <= result.GetLast(); ++position) {
        CWebUser* user = index.GetAt(position);
        const int common = user && session ? user->CountCommonAncestors(session) : 0;
        if (common > best) {
            best = common;
            nearest = user;
        }
    }
    return nearest;
}

void ResolveReference(CIndexArray<CWebUser>& index, CTreeEntry* session, const CString& text,
                      WebUserReference& reference)
{
    reference.SetNotFound();
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return;
    if (ResolveKey(index, session, trimmed, reference))
        return;
    // For "user1 extra" the blank is at 5, so the second attempt uses "user1".
    const int blank = trimmed.Find(' ', 1);
    if (blank <= 0)
        return;
    CString first = trimmed.Left(blank);
    first.Trim();
    if (!first.IsEmpty())
        ResolveKey(index, session, first, reference);
}
