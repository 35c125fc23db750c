// The web-access entries in the project tree: their menus, the creating commands and copies added as
// children with the place each puts the new entry, the order in which CanPaste tries the clipboard's
// types, pasting first or last, the deletion with its two CanDelete questions, and visits that survive
// an exception of one entry.

#include "platform/CCmdUI.h"
#include "platform/CException.h"
#include "platform/ClipboardFormats.h"
#include "tests/projects/WebTestTree.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/COSpider.h"
#include "ui/MenuFunctions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <gtest/gtest.h>

#include <deque>

namespace {

// A null menu gives an empty list, so a class without a menu fails the comparison instead of
// crashing the test. Disabled actions get the suffix " (aus)"; the expected lists contain no such
// suffix, so they also demand that each listed command is enabled.
QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu ? menu->actions() : QList<QAction*>())
        texts << action->text() + (action->isEnabled() ? "" : " (aus)");
    return texts;
}

// Keeps the order of the list, so a comparison checks the place of an entry as well as its
// presence. A null list reads like an empty one. The unchecked cast requires that the list holds
// nothing but tree entries. A session's text joins user and document with a hyphen, which is why
// one without a document reads "bkoch-".
QStringList Logins(CObArray* list)
{
    QStringList logins;
    if (!list)
        return logins;
    for (CObject* element : *list)
        logins << static_cast<CTreeEntry*>(element)->GetBezeichnung().q();
    return logins;
}

// A user whose CanDelete gives the scripted answers in turn.
class ScriptedDeleteUser : public CWebUser
{
public:
    // Consumed from the front, one for each question.
    std::deque<int> m_Answers;
    // Counts the questions answered by the default too, so it shows more calls than were scripted
    // if there are any.
    int m_Asked = 0;
    int CanDelete() override
    {
        ++m_Asked;
        // When the script has run out the answer is 1, which permits the deletion.
        const int answer = m_Answers.empty() ? 1 : m_Answers.front();
        if (!m_Answers.empty())
            m_Answers.pop_front();
        return answer;
    }
};

} // namespace

TEST(WebAccessTree, ContextMenusOfferTheCommandsOfEachClass)
{
    // None of these entries has a parent or a document, so the menus have to be complete for a
    // bare entry as well.
    CSessionServer server;
    CWebUsers users;
    CWebUser user;
    CWebSessions sessions;
    CWebSession session;
    EXPECT_EQ(MenuTexts(server.GetContextMenu()),
              QStringList(
                  {"Kopieren", "Löschen", "Einfügen", "Neuer Ordner Benutzer", "Neuer Ordner für Sessions"}));
    EXPECT_EQ(MenuTexts(users.GetContextMenu()),
              QStringList({"Kopieren", "Löschen", "Einfügen", "Neuer Benutzer"}));
    EXPECT_EQ(MenuTexts(user.GetContextMenu()), QStringList({"Kopieren", "Löschen", "Einfügen"}));
    EXPECT_EQ(MenuTexts(sessions.GetContextMenu()),
              QStringList({"Kopieren", "Löschen", "Einfügen", "Neue Session"}));
    EXPECT_EQ(MenuTexts(session.GetContextMenu()), QStringList({"Kopieren", "Löschen", "Einfügen"}));
}

TEST(WebAccessTree, OnlyTheCreatingCommandsAreEnabledByUpdate)
{
    CSessionServer server;
    CWebUsers users;
    CWebSessions sessions;
    // The same number means different things to different classes: 19133 is refused by the user
    // folder and accepted by the session folder. The answer column serves twice, as the expected
    // return value and as the expected enabled state.
    const struct
    {
        CTreeEntry* entry;
        UINT command;
        int answer;
    } cases[] = {{&server, 19149, 1}, {&server, 19150, 1},   {&server, 19146, 0},  {&users, 19124, 1},
                 {&users, 19133, 0},  {&sessions, 19133, 1}, {&sessions, 19132, 0}};
    for (const auto& check : cases) {
        CCmdUI state;
        // The state starts disabled so that only a handler that really enables the command can
        // leave TRUE behind. With the opposite start, a handler that did nothing would look like
        // one that enables.
        state.Enable(FALSE);
        EXPECT_EQ(check.entry->OnUpdateTreeCommand(check.command, &state), check.answer) << check.command;
        EXPECT_EQ(state.m_bEnabled, check.answer ? TRUE : FALSE) << check.command;
    }
}

TEST(WebAccessTree, CreatingCommandsPutNewFoldersAndSessionsFirstAndNewUsersLast)
{
    // Each folder starts with one entry, because first and last place can only be told apart when
    // something is already there.
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    AddUser(users, "aweber");
    CWebSessions* sessions = document.AddSessionFolder("Archiv");
    AddSession(sessions, "aweber", "alt.pdf");

    EXPECT_EQ(users->OnTreeCommand(19124), 0);
    ASSERT_EQ(users->GetUsers()->GetSize(), 2);
    // Index 1 is behind "aweber", so the new user was appended.
    auto* newUser = static_cast<CTreeEntry*>(users->GetUsers()->GetAt(1));
    // The text of a user is its login name, and a new user has none yet.
    EXPECT_EQ(newUser->GetBezeichnung(), "");
    EXPECT_EQ(newUser->GetIsNew(), 1);
    EXPECT_EQ(document.m_View.Count("Mark", newUser), 1);

    sessions->OnTreeCommand(19133);
    ASSERT_EQ(sessions->GetSessions()->GetSize(), 2);
    // Index 0 is in front of "alt.pdf", the opposite of what the user folder does.
    auto* newSession = static_cast<CTreeEntry*>(sessions->GetSessions()->GetAt(0));
    // User and document are both empty, so only the hyphen between them is left.
    EXPECT_EQ(newSession->GetBezeichnung(), "-");
    EXPECT_EQ(newSession->GetParent(), sessions);
    EXPECT_EQ(document.m_View.Count("AddChild", newSession), 1);

    // 19149 makes a user folder and 19150 a session folder. Both go to index 0, which moves the
    // existing folders to index 1.
    document.m_Root->OnTreeCommand(19149);
    document.m_Root->OnTreeCommand(19150);
    EXPECT_NE(document.m_Root->GetUserFolders()->GetAt(0), users);
    EXPECT_EQ(document.m_Root->GetUserFolders()->GetAt(1), users);
    EXPECT_EQ(document.m_Root->GetSessionFolders()->GetSize(), 2);
    EXPECT_EQ(document.m_Root->GetSessionFolders()->GetAt(1), sessions);
    EXPECT_TRUE(document.IsModified());
}

TEST(WebAccessTree, CreatingCommandsNeedADocument)
{
    // The same four commands as in the test before, on entries attached to no document. They must
    // return without creating anything, so the lists are still empty afterwards.
    CSessionServer server;
    CWebUsers users;
    CWebSessions sessions;
    server.OnTreeCommand(19149);
    server.OnTreeCommand(19150);
    users.OnTreeCommand(19124);
    sessions.OnTreeCommand(19133);
    EXPECT_FALSE(server.HasUserFolders() || server.HasSessionFolders());
    EXPECT_FALSE(users.HasChildren());
    EXPECT_FALSE(sessions.HasChildren());
}

TEST(WebAccessTree, AddChildCopiesIntoTheListOfItsClass)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    AddUser(users, "aweber");
    CWebSessions* sessions = document.AddSessionFolder("Archiv");
    AddSession(sessions, "aweber", "alt.pdf");

    // The given entries live on the stack and stay there, so the tree must take copies; adopting
    // them would leave it owning objects that end with this test.
    CWebUser givenUser;
    givenUser.SetAnmeldename("bkoch");
    CWebSession givenSession;
    givenSession.SetBenutzer("bkoch");
    CWebUsers givenFolder;
    givenFolder.SetName("Einkauf");

    // A class that has no list for the given entry answers null: a user folder takes no session,
    // and the server takes no user directly, only folders.
    EXPECT_EQ(users->AddChild(&givenSession), nullptr);
    EXPECT_EQ(document.m_Root->AddChild(&givenUser), nullptr);
    // The copy goes behind "aweber", counts as new and is reported to the view as modified.
    CTreeEntry* user = users->InsertCopyAsChild(&givenUser);
    ASSERT_TRUE(user);
    EXPECT_EQ(Logins(users->GetUsers()), QStringList({"aweber", "bkoch"}));
    EXPECT_EQ(user->GetIsNew(), 1);
    EXPECT_EQ(document.m_View.Count("Modify", user), 1);
    // A session goes in front, so the order is the reverse of the one in the user folder.
    ASSERT_TRUE(sessions->AddChild(&givenSession));
    EXPECT_EQ(Logins(sessions->GetSessions()), QStringList({"bkoch-", "aweber-alt.pdf"}));
    auto* folder = dynamic_cast<CWebUsers*>(document.m_Root->AddChild(&givenFolder));
    ASSERT_TRUE(folder);
    // The copied folder takes index 0, in front of "Vertrieb".
    EXPECT_EQ(document.m_Root->GetUserFolders()->GetAt(0), folder);
    EXPECT_EQ(folder->GetName(), "Einkauf");
    // The original was never attached to a document; the copy gets that of the tree it enters.
    EXPECT_EQ(folder->GetDocument(), &document);
}

TEST(WebAccessTree, CanPasteTriesTheAcceptedTypesInOrder)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    CWebUser* user = AddUser(users, "aweber");
    CWebSessions* sessions = document.AddSessionFolder("Archiv");
    CWebSession* session = AddSession(sessions, "aweber", "alt.pdf");
    CSessionServer otherServer;

    // The user folder's format comes first: text without a user folder answers no, although the session
    // folder in the same data object could be read.
    auto broken = ClipboardDataOf(sessions);
    SetClipboardFormatText(broken.get(), RegisterClipboardFormat("WebUsers_xml"), "<Root><Nichts/></Root>");
    EXPECT_EQ(document.m_Root->CanPaste(broken.get()), 0);
    // With both folders readable the answer is yes, although the session folder is passed first
    // here.
    EXPECT_EQ(document.m_Root->CanPaste(ClipboardDataOf({sessions, users}).get()), 1);

    // Read a row as target, offered entry, answer. Folders accept their own children and, as the
    // user folder's row shows, a folder of the same class; users and sessions accept only their
    // own kind, because the pasted entry becomes a sibling. The server accepts folders and other
    // servers but no single user.
    const struct
    {
        CTreeEntry* target;
        CTreeEntry* offered;
        int answer;
    } cases[] = {{document.m_Root, sessions, 1},
                 {document.m_Root, &otherServer, 1},
                 {document.m_Root, user, 0},
                 {users, user, 1},
                 {users, users, 1},
                 {users, &otherServer, 0},
                 {user, user, 1},
                 {user, users, 0},
                 {sessions, session, 1},
                 {sessions, user, 0},
                 {session, session, 1},
                 {session, sessions, 0}};
    // The type names are printed on failure, since the values 0 and 1 alone would not tell which
    // row failed.
    for (const auto& check : cases) {
        EXPECT_EQ(check.target->CanPaste(ClipboardDataOf(check.offered).get()), check.answer)
            << check.target->GetTypeName().q().toStdString() << " <- "
            << check.offered->GetTypeName().q().toStdString();
    }
    // The table accepts a user on a user folder, so the refusal here comes from the folder
    // standing outside a tree and not from the type.
    CWebUsers detached;
    EXPECT_EQ(detached.CanPaste(ClipboardDataOf(user).get()), 0);
}

TEST(WebAccessTree, APastedUserGoesFirstWithPasteAndLastFromTheContextMenu)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    AddUser(users, "aweber");
    AddUser(users, "bkoch");
    CWebUser copied;
    copied.SetAnmeldename("cmeier");
    auto data = ClipboardDataOf(&copied);

    // Paste called directly puts the user in front of the two existing ones.
    EXPECT_EQ(users->Paste(data.get(), 0, nullptr), 1);
    EXPECT_EQ(Logins(users->GetUsers()), QStringList({"cmeier", "aweber", "bkoch"}));
    auto* pasted = static_cast<CWebUser*>(users->GetUsers()->GetAt(0));
    EXPECT_EQ(pasted->GetParent(), users);
    // The login name of the pasted entry is the current selection text, and the view has marked it
    // once.
    EXPECT_EQ(pasted->GetCurrentSelectStr(), "cmeier");
    EXPECT_EQ(document.m_View.Count("Mark", pasted), 1);

    // The clipboard takes ownership of the data, hence the release and a second data object
    // instead of reusing the first.
    QApplication::clipboard()->setMimeData(ClipboardDataOf(&copied).release());
    // The menu command reads the same user from the clipboard but appends it, so "cmeier" is now
    // at both ends.
    users->OnTreeCommand(19123);
    EXPECT_EQ(Logins(users->GetUsers()), QStringList({"cmeier", "aweber", "bkoch", "cmeier"}));

    // On a user, the pasted user goes right behind it.
    static_cast<CWebUser*>(users->GetUsers()->GetAt(1))->OnTreeCommand(19116);
    // The target at index 1 is "aweber", so the copy arrives at index 2 and "bkoch" moves to 3.
    EXPECT_EQ(Logins(users->GetUsers()), QStringList({"cmeier", "aweber", "cmeier", "bkoch", "cmeier"}));
    // A user folder has no use for a session: Paste answers 0.
    CWebSession other;
    EXPECT_EQ(users->Paste(ClipboardDataOf(&other).get(), 0, nullptr), 0);
}

TEST(WebAccessTree, PastedFoldersAndSessionsGoFirstAndServersBesideAServer)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    CWebSessions* sessions = document.AddSessionFolder("Archiv");
    AddSession(sessions, "aweber", "alt.pdf");
    CWebSession copiedSession;
    copiedSession.SetBenutzer("bkoch");
    CWebUsers copiedFolder;
    copiedFolder.SetName("Einkauf");

    // Sessions and folders go to the front with Paste, just as they do with AddChild.
    EXPECT_EQ(sessions->Paste(ClipboardDataOf(&copiedSession).get(), 0, nullptr), 1);
    EXPECT_EQ(Logins(sessions->GetSessions()), QStringList({"bkoch-", "aweber-alt.pdf"}));
    EXPECT_EQ(document.m_Root->Paste(ClipboardDataOf(&copiedFolder).get(), 0, nullptr), 1);
    EXPECT_EQ(static_cast<CWebUsers*>(document.m_Root->GetUserFolders()->GetAt(0))->GetName(), "Einkauf");
    EXPECT_EQ(document.m_Root->GetUserFolders()->GetAt(1), users);
    // A user folder pasted onto a user folder goes behind it.
    EXPECT_EQ(users->Paste(ClipboardDataOf(&copiedFolder).get(), 0, nullptr), 1);
    EXPECT_EQ(document.m_Root->GetUserFolders()->GetSize(), 3);
    EXPECT_EQ(static_cast<CWebUsers*>(document.m_Root->GetUserFolders()->GetAt(2))->GetName(), "Einkauf");

    // A session server in a list: another one is pasted right behind it, never into a folder.
    CTreeEntry holder;
    CObArray servers;
    auto* server = new CSessionServer;
    holder.AdoptChild(std::unique_ptr<CTreeEntry>(server), &servers);
    CSessionServer copiedServer;
    copiedServer.SetName("Extranet");
    // The user folder refuses the server, while the server itself accepts it as a sibling.
    EXPECT_EQ(users->Paste(ClipboardDataOf(&copiedServer).get(), 0, nullptr), 0);
    EXPECT_EQ(server->Paste(ClipboardDataOf(&copiedServer).get(), 0, nullptr), 1);
    ASSERT_EQ(servers.GetSize(), 2);
    EXPECT_EQ(static_cast<CSessionServer*>(servers.GetAt(1))->GetName(), "Extranet");
    // The list is a local of the test and holds bare pointers, so both servers, the adopted one
    // and the pasted copy, have to be deleted here.
    for (CObject* element : servers)
        delete element;
}

TEST(WebAccessTree, DeleteAsksCanDeleteTwice)
{
    // The first answer decides about the box that refuses, the second about the deletion itself.
    // With 0 then 1 the refusal appears, yet the question follows and IDYES deletes the user. With
    // 1 then 0 there is no box at all and the user stays.
    const struct
    {
        std::deque<int> canDelete;
        int answer;
        QStringList boxes;
        bool deleted;
    } cases[] = {
        {{0, 0}, IDYES, {"Eintrag kann nicht gelöscht werden"}, false},
        {{0, 1}, IDYES, {"Eintrag kann nicht gelöscht werden", "Eintrag wirklich löschen?"}, true},
        {{1, 0}, IDYES, {}, false},
        {{1, 1}, IDNO, {"Eintrag wirklich löschen?"}, false},
        {{1, 1}, IDYES, {"Eintrag wirklich löschen?"}, true},
    };
    for (const auto& check : cases) {
        WebTestDocument document;
        CWebUsers* users = document.AddUserFolder();
        // The folder owns the user after AdoptChild. The bare pointer is kept to send the command
        // and to read the counter, and is valid only until the user is deleted.
        auto* user = new ScriptedDeleteUser;
        user->m_Answers = check.canDelete;
        user->AttachDocument(&document);
        users->AdoptChild(std::unique_ptr<CTreeEntry>(user), users->GetChildList("WebUsers"));
        ScriptedMessageBoxes boxes;
        // The answer must be scripted before the command, which asks while it runs.
        boxes.Answer(check.answer);
        user->OnTreeCommand(19115);
        EXPECT_EQ(boxes.Texts(), check.boxes);
        EXPECT_EQ(users->HasChildren(), !check.deleted);
        // The counter can be read only while the user still exists. For the survivors it must be
        // 2, even for 0 then 0: a first refusal does not save the second question.
        if (!check.deleted) {
            EXPECT_EQ(user->m_Asked, 2);
        }
    }
}

TEST(WebAccessTree, DeletingAFolderFromItsMenuTakesItsUsersWithIt)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder();
    AddUser(users, "aweber");
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDYES);
    // The folder is not empty, yet one IDYES is enough for it and its user.
    users->OnTreeCommand(19122);
    EXPECT_FALSE(document.m_Root->HasUserFolders());
    // The view hears of the folder exactly once.
    EXPECT_EQ(document.m_View.Count("Delete", users), 1);
}

TEST(WebAccessTree, AnExceptionInOneListStopsThatListOnly)
{
    WebTestDocument document;
    CWebUsers* first = document.AddUserFolder("eins");
    CWebUser* failing = AddUser(first, "fehler");
    AddUser(first, "danach");
    // A second user folder and a session folder follow the failing one, so the test can see how
    // far the visit gets after the exception.
    CWebUsers* second = document.AddUserFolder("zwei");
    AddUser(second, "bkoch");
    CWebSessions* sessions = document.AddSessionFolder("Archiv");
    AddSession(sessions, "bkoch", "a.pdf");

    QStringList visited;
    COSpider spider{COSpider::Function([&](CTreeEntry* entry) {
        // Thrown before the entry is recorded, so "fehler" is missing from the result. "danach" is
        // missing too, because it stands behind it in the same list.
        if (entry == failing)
            throw CException("Testfehler");
        visited << entry->GetTypeName().q() + ":" + entry->GetBezeichnung().q();
        return true;
    })};
    // The exception does not reach the caller, and the result is still 1. Folders show a fixed
    // text here and not their names "eins" and "zwei".
    EXPECT_EQ(document.m_Root->Accept(&spider), 1);
    // The failing user's folder is still visited itself after its list ended.
    EXPECT_EQ(visited,
              QStringList({"SessionServer:Web-Server", "WebUsers:Ordner Benutzer", "WebUsers:Ordner Benutzer",
                           "WebUser:bkoch", "WebSessions:Sessions", "WebSession:bkoch-a.pdf"}));

    visited.clear();
    // Returning false skips what is below an entry but does not end the visit: the second folder
    // is recorded without "bkoch", and the session folder still follows. AcceptChildren leaves out
    // the server itself, so the list starts with a folder.
    COSpider children{COSpider::Function([&](CTreeEntry* entry) {
        visited << entry->GetTypeName().q();
        return entry != second;
    })};
    document.m_Root->AcceptChildren(&children);
    EXPECT_EQ(visited,
              QStringList({"WebUsers", "WebUser", "WebUser", "WebUsers", "WebSessions", "WebSession"}));
}

TEST(WebAccessTree, PreviousShownChildSearchesUserFoldersThenSessionFolders)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder();
    CWebSessions* sessions = document.AddSessionFolder();
    CWebSessions* later = document.AddSessionFolder();
    // The first user folder has nothing in front of it. The first session folder is preceded by
    // the last user folder, which joins the two lists into one sequence.
    EXPECT_EQ(document.m_Root->GetPreviousShownChild(users), nullptr);
    EXPECT_EQ(document.m_Root->GetPreviousShownChild(sessions), users);
    EXPECT_EQ(document.m_Root->GetPreviousShownChild(later), sessions);
    // Null stands for the position behind the end, so the answer is the last child of all.
    EXPECT_EQ(document.m_Root->GetPreviousShownChild(nullptr), later);
    EXPECT_EQ(document.m_Root->GetChildListName(document.m_Root->GetSessionFolders()), "WebSessions");
    // The server's list is called "WebSessions"; the singular belongs to the session folder's list
    // and is unknown here.
    EXPECT_EQ(document.m_Root->GetChildList("WebSession"), nullptr);
    // Asked for by name, a missing list is made.
    EXPECT_EQ(sessions->GetSessions(), nullptr);
    // The getter alone creates nothing and answers null until the list has been asked for by name.
    CObArray* made = sessions->GetChildList("WebSession");
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(made, sessions->GetSessions());
}
