// How a web session finds its user by login name: the sorted index with equal keys, the nearest of
// several candidates by common ancestors, the resolution by the whole text or its first word, the three
// passes of the reference visitor, and how a rename and a deletion of a user reach the sessions.

#include "projects/WebUserIndex.h"

#include "tests/projects/WebTestTree.h"
#include "tests/support/ParentOnlyLink.h"
#include "tree/CspInitReferences.h"
#include "tree/TreeVisitors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The user index lives in the visitor, so a call without one runs the pass with an index that
// starts empty and is dropped afterwards. Passes that build on each other must share a visitor.
void RunPass(CTreeDocument& document, int pass, CObject* changed = nullptr,
             CspInitReferences* visitor = nullptr)
{
    CspInitReferences own;
    CspInitReferences& init = visitor ? *visitor : own;
    // Mode and changed object have to be set before Accept, because the walk through the tree
    // happens inside that call.
    init.SetMode(pass);
    init.SetChangedObject(changed);
    document.Accept(&init);
}

// Pass 0 fills the index that pass 1 of the same visitor resolves against.
void ResolveAll(CTreeDocument& document)
{
    CspInitReferences visitor;
    RunPass(document, 0, nullptr, &visitor);
    RunPass(document, 1, nullptr, &visitor);
}

// Users hung below plain entries, so that each has the ancestors a test needs.
struct Chain
{
    // Owns the ancestors, so the chain must outlive the users and sessions linked below it.
    // Holding pointers keeps the addresses of earlier nodes stable while the vector grows.
    std::vector<std::unique_ptr<CTreeEntry>> nodes;
    CTreeEntry* Node(CTreeEntry* parent)
    {
        nodes.push_back(std::make_unique<CTreeEntry>());
        LinkParentOnly(*nodes.back(), parent);
        return nodes.back().get();
    }
};

} // namespace

TEST(WebUserIndex, KeysIgnoreCaseAndPunctuationAndEqualKeysGoBeforeEarlierOnes)
{
    // A login of ten characters already gives a key of 255, so the length does not follow the
    // text.
    EXPECT_EQ(WebUserKey(" anna.weber ").GetLength(), 255);
    EXPECT_EQ(WebUserKey("Anna Weber"), WebUserKey("anna.weber"));
    EXPECT_EQ(WebUserKey("anna-weber "), WebUserKey("ANNA_WEBER"));
    EXPECT_NE(WebUserKey("anna"), WebUserKey("anne"));

    CWebUser first, second, other;
    CIndexArray<CWebUser> index;
    // After the three additions the order is second, first, other: "GAST" has the same key as
    // "gast" and goes before it, while "lager" sorts behind both. The null user added last is
    // ignored, which keeps the size at 3.
    index.Add(WebUserKey("gast"), &first);
    index.Add(WebUserKey("lager"), &other);
    index.Add(WebUserKey("GAST"), &second);
    index.Add(WebUserKey("gast"), nullptr);
    ASSERT_EQ(index.GetSize(), 3);
    EXPECT_EQ(index.GetAt(0), &second);
    EXPECT_EQ(index.GetAt(1), &first);
    const CIndexResult found = index.Find(WebUserKey("Gast"));
    EXPECT_TRUE(found.IsMatch());
    // The result is an inclusive range, so 0 to 1 means two equal entries.
    EXPECT_EQ(found.GetFirst(), 0);
    EXPECT_EQ(found.GetLast(), 1);
}

TEST(WebUserIndex, FindNearestPrefersMoreCommonAncestorsThenTheEarlierEntry)
{
    // The tree is a root with the branches left and right, and deep below right. Users a and b
    // hang below left, c below deep, and the session sits in a node of its own below deep.
    Chain chain;
    CTreeEntry* root = chain.Node(nullptr);
    CTreeEntry* left = chain.Node(root);
    CTreeEntry* right = chain.Node(root);
    CTreeEntry* deep = chain.Node(right);
    CWebUser a, b, c;
    LinkParentOnly(a, left);
    LinkParentOnly(b, left);
    LinkParentOnly(c, deep);
    CWebSession session;
    LinkParentOnly(session, chain.Node(deep));

    CIndexArray<CWebUser> index;
    // Equal keys go to the front, so adding c, b, a leaves a at 0, b at 1 and c at 2.
    for (CWebUser* user : {&c, &b, &a})
        index.Add(WebUserKey("gast"), user);
    const CIndexResult all = index.Find(WebUserKey("gast"));
    ASSERT_EQ(all.GetCount(), 3);
    // The third of three equal keys is a candidate too.
    EXPECT_EQ(index.GetAt(2), &c);
    // The session shares root, right and deep with c, but just the root with a and b. So c wins
    // although it stands last in the range.
    EXPECT_EQ(FindNearest(index, &session, all), &c);

    CWebSession elsewhere;
    LinkParentOnly(elsewhere, chain.Node(left));
    // Here a and b tie with root and left in common, and the lower index decides for a.
    EXPECT_EQ(FindNearest(index, &elsewhere, all), &a);
    // A range of one entry, 2 to 2, needs no comparison partner; a search without a match yields
    // null.
    EXPECT_EQ(FindNearest(index, &session, CIndexResult(2, 2, TRUE)), &c);
    EXPECT_EQ(FindNearest(index, &session, index.Find(WebUserKey("keiner"))), nullptr);
}

TEST(WebUserIndex, ResolveReferenceByTheWholeTextThenItsFirstWord)
{
    CWebUser weber, meier;
    weber.SetAnmeldename("Weber");
    meier.SetAnmeldename("Meier Hans");
    CIndexArray<CWebUser> index;
    index.Add(WebUserKey(weber.GetBezeichnung()), &weber);
    index.Add(WebUserKey(meier.GetBezeichnung()), &meier);
    CWebSession session;

    // "Weber Anna" has no key of its own, but its first word has. "Meier Hans Peter" fails both
    // ways, because neither the whole text nor "Meier" is a key, just "Meier Hans". "Web" shows
    // that the beginning of a key does not count as a match.
    const struct
    {
        const char* text;
        CWebUser* user;
    } cases[] = {{"Weber", &weber},
                 {" weber ", &weber},
                 {"Weber Anna", &weber},
                 {"meier hans", &meier},
                 {"Meier Hans Peter", nullptr},
                 {"Anna Weber", nullptr},
                 {"", nullptr},
                 {"   ", nullptr},
                 {"Web", nullptr}};
    for (const auto& check : cases) {
        WebUserReference reference;
        ResolveReference(index, &session, check.text, reference);
        EXPECT_EQ(reference.GetUser(), check.user) << check.text;
        EXPECT_EQ(reference.IsNotFound(), check.user == nullptr) << check.text;
        // A failed search is a state of its own: the reference is then not found, which differs
        // from empty, meaning not yet resolved. Blank texts end up as not found too.
        EXPECT_FALSE(reference.IsEmpty()) << check.text;
    }
}

TEST(WebUserReferences, PassesEmptyResolveAndRenewTheSessionsLinks)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder();
    CWebUser* anna = AddUser(users, "aweber");
    CWebSessions* sessions = document.AddSessionFolder();
    CWebSession* known = AddSession(sessions, "AWeber");
    CWebSession* unknown = AddSession(sessions, "niemand");
    CWebSession* blank = AddSession(sessions, "  ");
    EXPECT_TRUE(known->GetUserReference().IsEmpty());

    // The same visitor has to run passes 0 and 1, since the second reads the index filled by the
    // first.
    CspInitReferences first;
    RunPass(document, 0, nullptr, &first);
    ASSERT_EQ(first.GetWebUsers()->GetSize(), 1);
    EXPECT_EQ(first.GetWebUsers()->GetAt(0), anna);
    RunPass(document, 1, nullptr, &first);
    EXPECT_EQ(known->GetUserReference().GetUser(), anna);
    EXPECT_TRUE(unknown->GetUserReference().IsNotFound());
    EXPECT_TRUE(blank->GetUserReference().IsNotFound());

    // A second pass 1 leaves resolved and not-found links alone.
    CspInitReferences empty;
    // This visitor's index is empty, so a renewed search would turn the known session's link into
    // not found.
    RunPass(document, 1, nullptr, &empty);
    EXPECT_EQ(known->GetUserReference().GetUser(), anna);

    anna->SetAnmeldename("Anna.Weber");
    // Pass 2 writes the changed user's new login into the session linked to it. It works through
    // the link, which still holds although the old text no longer matches; the unresolved session
    // keeps its text.
    RunPass(document, 2, anna);
    EXPECT_EQ(known->GetBenutzer(), "Anna.Weber");
    EXPECT_EQ(unknown->GetBenutzer(), "niemand");

    // Pass 0 empties links of both kinds, resolved and not found, so that a following pass 1 looks
    // them up again.
    RunPass(document, 0);
    for (CWebSession* session : {known, unknown, blank})
        EXPECT_TRUE(session->GetUserReference().IsEmpty());
}

TEST(WebUserReferences, PassFourCollectsUsersOnlyForTheWebUserKind)
{
    WebTestDocument document;
    AddUser(document.AddUserFolder(), "aweber");
    CspInitReferences other;
    // The tree is the same in both halves; the filter value alone decides whether pass 4 puts the
    // user into the index.
    other.SetKindFilter(0);
    RunPass(document, 4, nullptr, &other);
    EXPECT_EQ(other.GetWebUsers()->GetSize(), 0);
    CspInitReferences users;
    users.SetKindFilter(1);
    RunPass(document, 4, nullptr, &users);
    EXPECT_EQ(users.GetWebUsers()->GetSize(), 1);
}

TEST(WebUserReferences, ARenameEmptiesTheLinksOfSessionsWithTheOldNameAndKeepsTheirText)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder();
    CWebUser* anna = AddUser(users, "aweber");
    CWebUser* ben = AddUser(users, "bkoch");
    CWebSessions* sessions = document.AddSessionFolder();
    CWebSession* annas = AddSession(sessions, "aweber");
    CWebSession* bens = AddSession(sessions, "bkoch");
    // The links must be resolved first, otherwise the later checks for an empty link would hold
    // without the rename.
    ResolveAll(document);
    ASSERT_EQ(annas->GetUserReference().GetUser(), anna);
    EXPECT_EQ(anna->GetCurrentSelectStr(), "aweber");

    // The trailing blank is deliberate: the select string comes back trimmed, as "anna.weber".
    anna->SetAnmeldename("anna.weber ");
    anna->NotifyObservers(anna);
    EXPECT_EQ(anna->GetCurrentSelectStr(), "anna.weber");
    EXPECT_TRUE(annas->GetUserReference().IsEmpty());
    // Unlike pass 2, the rename notice leaves the session's text at the old login, so a later
    // search runs with "aweber".
    EXPECT_EQ(annas->GetBenutzer(), "aweber");
    EXPECT_EQ(bens->GetUserReference().GetUser(), ben);

    // Without a change of the name nothing is announced.
    bens->SetUserReference(ben);
    ben->NotifyObservers(ben);
    EXPECT_EQ(bens->GetUserReference().GetUser(), ben);
}

TEST(WebUserReferences, ADeletedUserEmptiesTheLinksToItButNotWhileTheDocumentCloses)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder();
    CWebUser* anna = AddUser(users, "aweber");
    CWebUser* other = AddUser(users, "bkoch");
    CWebSessions* sessions = document.AddSessionFolder();
    CWebSession* annas = AddSession(sessions, "aweber");
    CWebSession* others = AddSession(sessions, "bkoch");
    ResolveAll(document);
    ASSERT_EQ(annas->GetUserReference().GetUser(), anna);

    // From here on anna points to a deleted entry and must not be used again.
    EXPECT_EQ(anna->RemoveAndDelete(), 1);
    EXPECT_TRUE(annas->GetUserReference().IsEmpty());
    EXPECT_EQ(others->GetUserReference().GetUser(), other);

    document.OnCloseDocument();
    // The address is kept as a number, because after the deletion the link still holds it but
    // nothing may be read through it. An unchanged number proves that closing the document
    // switches the emptying off.
    const auto before = reinterpret_cast<std::uintptr_t>(others->GetUserReference().GetUser());
    EXPECT_EQ(other->RemoveAndDelete(), 1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(others->GetUserReference().GetUser()), before);
}

TEST(WebUserReferences, TheReferenceComboCollectsTheLoginNamesOfItsKind)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder();
    AddUser(users, "aweber");
    AddUser(users, "bkoch");
    // Both collectors write into this array. The first asks for a kind the tree does not contain
    // and must leave it empty, so that the two names found later come from the second alone.
    CStringArray names;
    CReferenzCombobox layouts("FormularlayoutAuswahl", &names);
    document.Accept(&layouts);
    EXPECT_EQ(names.GetSize(), 0);
    CReferenzCombobox combo(CWebUser::ReferenceKind, &names);
    document.Accept(&combo);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names.GetAt(0), "aweber");
    EXPECT_EQ(names.GetAt(1), "bkoch");
}
