// The five web-access entries as data: defaults, properties and placeholders, display texts, their
// schema-1 records against fixtures written byte by byte (MakeWebEntryFixtures.py), their XML form and
// the password, which only ever holds a salted hash.

#include "projects/CSessionServer.h"
#include "projects/CWebSession.h"
#include "projects/CWebSessions.h"
#include "projects/CWebUser.h"
#include "projects/CWebUsers.h"
#include "projects/WebPassword.h"

#include "files/DateText.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/ClipboardFormats.h"
#include "tests/projects/WebTestTree.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/TreeEntryClipboard.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The parts are the algorithm, the iteration count, the salt and the digest, the last two in
// base64. Tests compare with it to show that a stored hash passes through unchanged.
const CString kFixtureHash =
    "$pbkdf2-sha256$i=600000$AAECAwQFBgcICQoLDA0ODw==$ICEiIyQlJicoKSorLC0uLzAxMjM0NTY3ODk6Ozw9Pj8=";

// An entry of the class read from hand-written XML, as a paste reads it.
template <class X> std::unique_ptr<X> FromXml(const QString& element)
{
    QMimeData data;
    // Created just to ask the class which clipboard format it reads.
    X probe;
    SetClipboardFormatText(&data, probe.GetXmlClipboardFormat(),
                           CString("<?xml version=\"1.0\" ?><Root>" + element + "</Root>"));
    // The factory creates nothing but X, so the cast holds. The result can be null, which is why
    // callers assert it before use.
    return std::unique_ptr<X>(static_cast<X*>(ReadEntryFromClipboardData(
        &data, [] { return new X; }, nullptr)));
}

// A user whose stored password is the fixture's hash, as read from the fixture.
std::unique_ptr<CWebUser> FixtureUser()
{
    auto user = std::make_unique<CWebUser>();
    // An ASSERT would not compile in a function that returns a value, so a failed load is recorded
    // and the user is returned anyway.
    EXPECT_EQ(LoadSerialized(*user, FixtureBytes("webuser-schema1.bin")), 0);
    return user;
}

// What the five classes differ in, so that one loop can test them all. create gives a new entry on
// each call, and the caller owns it.
struct EntryKind
{
    const char* typeName;
    std::function<CTreeEntry*()> create;
    const char* helpPage;
    const char* fixture;
};

const EntryKind kKinds[] = {
    {"SessionServer", [] { return new CSessionServer; }, "FormCSessionServer.htm",
     "sessionserver-schema1.bin"},
    {"WebUsers", [] { return new CWebUsers; }, "FormCWebUsers.htm", "webusers-schema1.bin"},
    {"WebUser", [] { return new CWebUser; }, "FormCWebUser.htm", "webuser-schema1.bin"},
    {"WebSessions", [] { return new CWebSessions; }, "FormCWebSessions.htm", "websessions-schema1.bin"},
    {"WebSession", [] { return new CWebSession; }, "FormCWebSession.htm", "websession-schema1.bin"},
};

} // namespace

TEST(WebAccessEntries, EveryClassHasItsTypeHelpPageFormatsAndVersionDefaults)
{
    for (const EntryKind& kind : kKinds) {
        SCOPED_TRACE(kind.typeName);
        std::unique_ptr<CTreeEntry> entry(kind.create());
        // The type name also ends the version properties, as in CurrentVersion_WebUser.
        const CString type = kind.typeName;
        EXPECT_EQ(entry->GetTypeName(), type);
        EXPECT_EQ(entry->GetHelpFileName(), kind.helpPage);
        EXPECT_EQ(entry->GetXmlClipboardFormat(), RegisterClipboardFormat(type + "_xml"));
        EXPECT_NE(entry->GetFormClass(), nullptr);
        EXPECT_EQ(entry->GetPropertyValue("CurrentVersion_" + type), "0");
        EXPECT_EQ(entry->GetPropertyValue("StoreVersion_" + type), "1");
        EXPECT_EQ(entry->GetPropertyValue("DataNoteId"), "-");
        // The data note id can be read but not set, and an unknown name reads as empty and refuses
        // a value.
        EXPECT_FALSE(entry->SetPropertyValue("DataNoteId", "5"));
        EXPECT_EQ(entry->GetPropertyValue("Unbekannt"), "");
        EXPECT_FALSE(entry->SetPropertyValue("Unbekannt", "x"));
        // Version texts are accepted whatever they hold and keep their leading number: "7 Stück"
        // becomes 7, "keine" becomes 0.
        EXPECT_TRUE(entry->SetPropertyValue("CurrentVersion_" + type, "7 Stück"));
        EXPECT_EQ(entry->ReplacePlaceholders("[CurrentVersion_" + type + "]"), "7");
        EXPECT_TRUE(entry->SetPropertyValue("StoreVersion_" + type, "keine"));
        EXPECT_EQ(entry->GetPropertyValue("StoreVersion_" + type), "0");
    }
}

TEST(WebAccessEntries, DisplayTextsOfFoldersAreFixedUsersShowLoginSessionsJoinUserAndDocument)
{
    CSessionServer server;
    server.SetName("Intranet");
    CWebUsers users;
    users.SetName("Vertrieb");
    CWebSessions sessions;
    sessions.SetName("Archiv");
    // The names set above must not show up here; they are reachable as the property and the
    // placeholder Name.
    EXPECT_EQ(server.GetBezeichnung(), "Web-Server");
    EXPECT_EQ(users.GetBezeichnung(), "Ordner Benutzer");
    EXPECT_EQ(sessions.GetBezeichnung(), "Sessions");
    EXPECT_EQ(server.GetPropertyValue("Name"), "Intranet");
    EXPECT_EQ(users.ReplacePlaceholders("[Name]/[StoreVersion_WebUsers]"), "Vertrieb/1");

    CWebUser user;
    user.SetAnmeldename("aweber");
    EXPECT_EQ(user.GetBezeichnung(), "aweber");

    CWebSession session;
    // User and document are joined by a hyphen even when both are empty, so just the hyphen is
    // left.
    EXPECT_EQ(session.GetBezeichnung(), "-");
    // The outer blanks are there to show that neither part is trimmed.
    session.SetBenutzer(" aweber");
    session.SetDokument("bericht.pdf ");
    EXPECT_EQ(session.GetBezeichnung(), " aweber-bericht.pdf ");
}

TEST(WebAccessEntries, UserPropertiesUseBlanksInFlagAndLogoutNames)
{
    CWebUser user;
    EXPECT_EQ(user.GetAutomatischAusloggen(), "1:00");
    // Property names are matched exactly as written here, blank included. The forms with an
    // underscore belong to the XML and are refused as properties.
    EXPECT_EQ(user.GetPropertyValue("Ist Andminstrator"), "0");
    EXPECT_EQ(user.GetPropertyValue("Automatisch ausloggen"), "1:00");
    EXPECT_EQ(user.GetPropertyValue("Ist_Andminstrator"), "");
    EXPECT_FALSE(user.SetPropertyValue("Automatisch_ausloggen", "2:00"));
    for (const char* yes : {"j", "Ja", "y", "YES", "1"}) {
        // Reset before each word, so that every one of them has to switch the flag on by itself.
        EXPECT_TRUE(user.SetPropertyValue("Ist Andminstrator", "0"));
        EXPECT_TRUE(user.SetPropertyValue("Ist Andminstrator", yes));
        EXPECT_EQ(user.GetPropertyValue("Ist Andminstrator"), "1") << yes;
    }
    // A text that is none of the yes words is still accepted, and it clears the flag.
    EXPECT_TRUE(user.SetPropertyValue("Ist Andminstrator", "nein"));
    EXPECT_EQ(user.GetIstAdministrator(), 0);
    EXPECT_TRUE(user.SetPropertyValue("Automatisch ausloggen", "0:15"));
    EXPECT_TRUE(user.SetPropertyValue("Nachname", "Weber"));
    EXPECT_TRUE(user.SetPropertyValue("Vorname", "Anna"));
    EXPECT_TRUE(user.SetPropertyValue("Anmeldename", "aweber"));
    EXPECT_EQ(user.ReplacePlaceholders("[Vorname] [Nachname] ([Anmeldename]) [Automatisch ausloggen] "
                                       "[Ist Andminstrator]"),
              "Anna Weber (aweber) 0:15 0");
}

TEST(WebAccessEntries, SessionPropertiesReadTheLastAccessInTheUsersLocale)
{
    CWebSession session;
    EXPECT_EQ(session.GetLetzterZugriff().GetStatus(), COleDateTime::invalid);
    // Even an invalid date has a text, and the property must give the same one as DateTimeText.
    EXPECT_EQ(session.GetPropertyValue("LetzterZugriff"), DateTimeText(session.GetLetzterZugriff()));
    const COleDateTime access(2024, 3, 1, 12, 30, 0);
    // The text is made by DateTimeText and not written out, so the test holds in whatever locale
    // it runs.
    EXPECT_TRUE(session.SetPropertyValue("LetzterZugriff", DateTimeText(access)));
    EXPECT_EQ(session.GetLetzterZugriff(), access);
    // Text that is no date is accepted too. It replaces the valid access from above with an
    // invalid one.
    EXPECT_TRUE(session.SetPropertyValue("LetzterZugriff", "kein Datum"));
    EXPECT_EQ(session.GetLetzterZugriff().GetStatus(), COleDateTime::invalid);
    for (const char* name : {"Dokument", "Sessionkennung", "Benutzer", "LastTempFilename"}) {
        EXPECT_TRUE(session.SetPropertyValue(name, CString("Wert ") + name));
        EXPECT_EQ(session.ReplacePlaceholders(CString("[") + name + "]"), CString("Wert ") + name);
    }
}

TEST(WebAccessEntries, RecordsMatchTheirSchemaOneFixturesAndRoundTrip)
{
    for (const EntryKind& kind : kKinds) {
        SCOPED_TRACE(kind.typeName);
        const QByteArray fixture = FixtureBytes(kind.fixture);
        ASSERT_FALSE(fixture.isEmpty());
        std::unique_ptr<CTreeEntry> entry(kind.create());
        EXPECT_EQ(LoadSerialized(*entry, fixture), 0);
        // The entry has just been filled from the fixture, so equal bytes mean that every stored
        // field was read and written back in its place.
        EXPECT_EQ(SerializedBytes(*entry), fixture);
    }
}

TEST(WebAccessEntries, FixtureFieldsAreReadInTheirOrder)
{
    std::unique_ptr<CWebUser> user = FixtureUser();
    // Each field of the fixture has a value of its own, so two fields read in the wrong order
    // would show.
    EXPECT_EQ(user->GetNachname(), "Weber");
    EXPECT_EQ(user->GetVorname(), "Anna");
    EXPECT_EQ(user->GetAnmeldename(), "aweber");
    EXPECT_EQ(user->GetPasswort(), kFixtureHash);
    EXPECT_EQ(user->GetIstAdministrator(), 1);
    EXPECT_EQ(user->GetAutomatischAusloggen(), "0:30");

    CWebSessions folder;
    // A session folder stores its sessions in its own record, unlike the server and the user
    // folder in the next test.
    EXPECT_EQ(LoadSerialized(folder, FixtureBytes("websessions-schema1.bin")), 0);
    EXPECT_EQ(folder.GetName(), "Archiv");
    // The list can be null in a folder without sessions, so it is checked before its size.
    ASSERT_TRUE(folder.GetSessions());
    ASSERT_EQ(folder.GetSessions()->GetSize(), 2);
    auto* first = dynamic_cast<CWebSession*>(folder.GetSessions()->GetAt(0));
    auto* second = dynamic_cast<CWebSession*>(folder.GetSessions()->GetAt(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetDokument(), "bericht.pdf");
    EXPECT_EQ(first->GetSessionkennung(), "S-4711");
    EXPECT_EQ(first->GetBenutzer(), "aweber");
    EXPECT_EQ(first->GetLetzterZugriff(), COleDateTime(2024, 3, 1, 12, 0, 0));
    EXPECT_EQ(second->GetDokument(), "brief.pdf");
    // Loading has to connect the sessions as well: each one needs its parent and the list that
    // holds it.
    EXPECT_EQ(second->GetParent(), &folder);
    EXPECT_EQ(second->GetParentObArray(), folder.GetSessions());
}

TEST(WebAccessEntries, ServerAndUserFolderRecordsHoldTheNameOnly)
{
    WebTestDocument document;
    document.m_Root->SetName("Intranet");
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    AddUser(users, "aweber");
    document.AddSessionFolder("Archiv");
    // The server has a user folder and a session folder at this point, and the user folder has a
    // user. The bytes still equal fixtures that hold just the names.
    EXPECT_EQ(SerializedBytes(*document.m_Root), FixtureBytes("sessionserver-schema1.bin"));
    EXPECT_EQ(SerializedBytes(*users), FixtureBytes("webusers-schema1.bin"));

    // Read outside copy mode, the entries lose the lists they had.
    EXPECT_EQ(LoadSerialized(*users, FixtureBytes("webusers-schema1.bin")), 0);
    EXPECT_FALSE(users->HasChildren());
    // The server comes last, because reading its record drops its folders and the users pointer
    // must not be used after that.
    EXPECT_EQ(LoadSerialized(*document.m_Root, FixtureBytes("sessionserver-schema1.bin")), 0);
    EXPECT_FALSE(document.m_Root->HasUserFolders());
    EXPECT_FALSE(document.m_Root->HasSessionFolders());
}

TEST(WebAccessEntries, AnotherStoreVersionStillWritesSchemaOne)
{
    std::unique_ptr<CWebUser> user = FixtureUser();
    // The store version does not choose the layout: neither 3 here nor 0 below changes a byte of
    // the record.
    user->SetStoreVersion(3);
    EXPECT_EQ(SerializedBytes(*user), FixtureBytes("webuser-schema1.bin"));
    CWebSession session;
    LoadSerialized(session, FixtureBytes("websession-schema1.bin"));
    EXPECT_TRUE(session.SetPropertyValue("StoreVersion_WebSession", "0"));
    EXPECT_EQ(SerializedBytes(session), FixtureBytes("websession-schema1.bin"));
}

TEST(WebAccessEntries, ARecordOfAnotherSchemaRaisesTheBadSchemaError)
{
    for (const EntryKind& kind : kKinds) {
        SCOPED_TRACE(kind.typeName);
        QByteArray bytes = FixtureBytes(kind.fixture);
        // The record starts with its schema number, low byte first, so this one byte turns schema
        // 1 into schema 2.
        bytes[0] = 2;
        std::unique_ptr<CTreeEntry> entry(kind.create());
        try {
            LoadSerialized(*entry, bytes);
            // Reached only when loading returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const CArchiveException& error) {
            // The class covers other archive errors as well, such as an unexpected end, so the
            // cause has to be checked.
            EXPECT_EQ(error.m_cause, CArchiveException::badSchema);
        }
    }
}

TEST(WebAccessEntries, TextsThatAreNeitherStoredNorInXml)
{
    std::unique_ptr<CWebUser> user = FixtureUser();
    // Set to a text that occurs nowhere else in the user, so finding it in the output would prove
    // that it was written.
    user->SetPropertyValue("CurrentSelectStr", "alter Name");
    EXPECT_EQ(SerializedBytes(*user), FixtureBytes("webuser-schema1.bin"));
    // Both the name and the value are searched for, as the value could also turn up under another
    // name.
    EXPECT_FALSE(user->ToXmlText().q().contains("CurrentSelectStr"));
    EXPECT_FALSE(user->ToXmlText().q().contains("alter Name"));

    CWebSession session;
    LoadSerialized(session, FixtureBytes("websession-schema1.bin"));
    session.SetPropertyValue("LastTempFilename", "/tmp/velk-1.pdf");
    EXPECT_EQ(SerializedBytes(session), FixtureBytes("websession-schema1.bin"));
    EXPECT_FALSE(session.ToXmlText().q().contains("velk-1"));
    EXPECT_FALSE(session.ToXmlText().q().contains("LastTempFilename"));
    // Reading outside copy mode forgets them.
    EXPECT_EQ(LoadSerialized(session, FixtureBytes("websession-schema1.bin")), 0);
    // The name set above is gone, although the record has no field that could have overwritten it.
    EXPECT_EQ(session.GetLastTempFilename(), "");
}

TEST(WebAccessEntries, UserFolderWritesItsUsersAsWebUsersElementsAndReadsThemBackInOrder)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    AddUser(users, "aweber");
    AddUser(users, "bkoch");
    AddUser(users, "cmeier");
    const QString xml = users->ToXmlText().q();
    // The element bears the name of the list and TypeOf the class of the entry. The pattern has no
    // closing bracket, so further attributes do not disturb the count.
    EXPECT_EQ(xml.count("<WebUsers TypeOf=\"WebUser\""), 3) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Name>Vertrieb</Name>"));

    // The folder goes through clipboard data and back, so writing and reading are tested together.
    std::unique_ptr<QMimeData> data = ClipboardDataOf(users);
    std::unique_ptr<CWebUsers> copy(static_cast<CWebUsers*>(ReadEntryFromClipboardData(
        data.get(), [] { return new CWebUsers; }, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetName(), "Vertrieb");
    ASSERT_TRUE(copy->GetUsers());
    QStringList logins;
    for (CObject* element : *copy->GetUsers()) {
        auto* user = dynamic_cast<CWebUser*>(element);
        ASSERT_TRUE(user);
        EXPECT_EQ(user->GetParent(), copy.get());
        // Reading also sets this text to the login, although it is not part of the XML.
        EXPECT_EQ(user->GetCurrentSelectStr(), user->GetAnmeldename());
        logins << user->GetAnmeldename().q();
    }
    // The list must come back in the order in which the users were added.
    EXPECT_EQ(logins, QStringList({"aweber", "bkoch", "cmeier"}));
}

TEST(WebAccessEntries, ServerAndSessionFolderXmlCarryTheirLists)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    AddUser(users, "aweber");
    CWebSessions* sessions = document.AddSessionFolder("Archiv");
    AddSession(sessions, "aweber", "bericht.pdf");
    const QString xml = document.m_Root->ToXmlText().q();
    // With its closing bracket this matches the folder, which needs no attribute; the user inside
    // is written as WebUsers with a TypeOf.
    EXPECT_TRUE(xml.contains("<WebUsers>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<WebSessions>"));
    EXPECT_TRUE(xml.contains("<WebSession>"));
    // Element name and class agree for the folder, so naming the type would be redundant.
    EXPECT_FALSE(xml.contains("TypeOf=\"WebUsers\""));

    std::unique_ptr<QMimeData> data = ClipboardDataOf(document.m_Root);
    std::unique_ptr<CSessionServer> copy(static_cast<CSessionServer*>(ReadEntryFromClipboardData(
        data.get(), [] { return new CSessionServer; }, nullptr)));
    ASSERT_TRUE(copy);
    // Both lists must be there before their first elements are fetched below.
    ASSERT_TRUE(copy->HasUserFolders() && copy->HasSessionFolders());
    auto* folder = dynamic_cast<CWebSessions*>(copy->GetSessionFolders()->GetAt(0));
    // The cast can give null and the folder can be empty, so both are ruled out before the session
    // is read.
    ASSERT_TRUE(folder && folder->HasChildren());
    auto* session = dynamic_cast<CWebSession*>(folder->GetSessions()->GetAt(0));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->GetBezeichnung(), "aweber-bericht.pdf");
    EXPECT_EQ(folder->GetName(), "Archiv");
}

TEST(WebAccessEntries, UserXmlLeavesDefaultsOutAndWritesTheFlagAsY)
{
    CWebUser user;
    user.SetAnmeldename("aweber");
    QString xml = user.ToXmlText().q();
    // The logout time is still the default 1:00, the flag is 0 and the password is empty; all
    // three are left out.
    EXPECT_FALSE(xml.contains("Automatisch_ausloggen")) << xml.toStdString();
    EXPECT_FALSE(xml.contains("Ist_Andminstrator"));
    EXPECT_FALSE(xml.contains("Passwort"));
    user.SetAutomatischAusloggen("0:45");
    user.SetIstAdministrator(1);
    xml = user.ToXmlText().q();
    // XML names cannot contain blanks, so the blank of the property name becomes an underscore.
    EXPECT_TRUE(xml.contains("<Automatisch_ausloggen>0:45</Automatisch_ausloggen>")) << xml.toStdString();
    // The flag is an attribute while the other values are elements. It is written as Y, but J is
    // read as well, as the next step shows.
    EXPECT_TRUE(xml.contains("Ist_Andminstrator=\"Y\""));

    std::unique_ptr<CWebUser> read = FromXml<CWebUser>("<WebUser Ist_Andminstrator=\"J\"><Anmeldename>aweber"
                                                       "</Anmeldename></WebUser>");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetIstAdministrator(), 1);
    // What the XML leaves out has to come back as the default: 1:00 for the logout time and no
    // password.
    EXPECT_EQ(read->GetAutomatischAusloggen(), "1:00");
    EXPECT_EQ(read->GetPasswort(), "");
}

TEST(WebAccessEntries, SessionXmlWritesTheLastAccessOnlyWhenValid)
{
    CWebSession session;
    session.SetBenutzer("aweber");
    // A new session has no valid last access, so there is nothing to write.
    EXPECT_FALSE(session.ToXmlText().q().contains("LetzterZugriff"));
    // The 15 seconds show that the XML keeps the time to the second.
    session.SetLetzterZugriff(COleDateTime(2024, 3, 1, 12, 30, 15));
    std::unique_ptr<QMimeData> data = ClipboardDataOf(&session);
    std::unique_ptr<CWebSession> copy(static_cast<CWebSession*>(ReadEntryFromClipboardData(
        data.get(), [] { return new CWebSession; }, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetLetzterZugriff(), COleDateTime(2024, 3, 1, 12, 30, 15));
    EXPECT_EQ(copy->GetBenutzer(), "aweber");
    // The copy has the user's name as text but no reference to a user entry.
    EXPECT_TRUE(copy->GetUserReference().IsEmpty());
}

TEST(WebPassword, SettingStoresASaltedHashThatNeverReadsBack)
{
    CWebUser user;
    user.SetPasswort("geheim");
    const CString first = user.GetPasswort();
    EXPECT_TRUE(first.q().startsWith("$pbkdf2-sha256$i=600000$"));
    // The prefix alone would not prove a complete hash; this check also looks at the salt and the
    // digest.
    EXPECT_TRUE(IsWebPasswordHash(first));
    EXPECT_FALSE(first.q().contains("geheim"));
    // The property can be set but reads as empty, so not even the hash gets into a text through a
    // placeholder.
    EXPECT_EQ(user.GetPropertyValue("Passwort"), "");
    EXPECT_EQ(user.ReplacePlaceholders("<[Passwort]>"), "<>");
    EXPECT_TRUE(user.SetPropertyValue("Passwort", "geheim"));
    // The same password gives another hash because each one gets a new salt. Two hashes can
    // therefore not be compared to see whether the passwords match.
    EXPECT_NE(user.GetPasswort(), first);
    EXPECT_TRUE(IsWebPasswordHash(user.GetPasswort()));
    // An empty password is not hashed. It stays empty, which means that none is set.
    user.SetPasswort("");
    EXPECT_EQ(user.GetPasswort(), "");
}

TEST(WebPassword, OnlyTheCompleteEncodedFormCountsAsAHash)
{
    EXPECT_TRUE(IsWebPasswordHash(kFixtureHash));
    // Each text fails for its own reason: empty, clear text, no digest, another algorithm, an
    // iteration count of 0, a digest that is too short, and a salt that is not base64.
    const char* const notHashes[] = {
        "",
        "geheim",
        "$pbkdf2-sha256$i=600000$AAECAwQFBgcICQoLDA0ODw==",
        "$pbkdf2-sha1$i=600000$AAECAwQFBgcICQoLDA0ODw==$ICEiIyQlJicoKSorLC0uLzAxMjM0NTY3ODk6Ozw9Pj8=",
        "$pbkdf2-sha256$i=0$AAECAwQFBgcICQoLDA0ODw==$ICEiIyQlJicoKSorLC0uLzAxMjM0NTY3ODk6Ozw9Pj8=",
        "$pbkdf2-sha256$i=600000$AAECAwQFBgcICQoLDA0ODw==$ICEiIyQl",
        "$pbkdf2-sha256$i=600000$!!$ICEiIyQlJicoKSorLC0uLzAxMjM0NTY3ODk6Ozw9Pj8=",
    };
    for (const char* text : notHashes)
        EXPECT_FALSE(IsWebPasswordHash(text)) << text;
    // A complete hash passes through, so storing it again does not hash it twice; an empty text
    // stays empty.
    EXPECT_EQ(StoredWebPassword(kFixtureHash), kFixtureHash);
    EXPECT_EQ(StoredWebPassword(""), "");
}

namespace {

// Atomic because several workers may count at the same time.
std::atomic<int> g_HashedOnUiThread{0};
std::atomic<int> g_HashedOnWorker{0};

// Hashes like the real function but first counts the kind of thread it runs on. It is called from
// workers, so it must not touch anything that is tied to the UI thread.
CString RecordingHasher(const CString& clearPassword)
{
    // The application object lives in the UI thread, which makes its thread the one to compare
    // with. The condition picks the counter that is then incremented.
    ++(QThread::currentThread() == QCoreApplication::instance()->thread() ? g_HashedOnUiThread
                                                                           : g_HashedOnWorker);
    return HashWebPassword(clearPassword);
}

} // namespace

// Each hash takes about a second: reading many old users must not wait for them, saving writes them.
TEST(WebPassword, OlderClearPasswordsAreHashedOnWorkersAndOnlyTheHashIsWritten)
{
    // The counters are global and would keep their values if the test ran twice in one process.
    g_HashedOnUiThread = 0;
    g_HashedOnWorker = 0;
    // The former hasher is kept and put back at the end, so that later tests do not count here.
    const WebPasswordHasher before = SetWebPasswordHasher(&RecordingHasher);
    std::vector<std::unique_ptr<CWebUser>> users;
    for (const char* login : {"aweber", "bmeier", "cschulz"}) {
        users.push_back(FromXml<CWebUser>(QString("<WebUser><Anmeldename>%1</Anmeldename>"
                                                  "<Passwort>geheim</Passwort></WebUser>")
                                              .arg(login)));
        ASSERT_TRUE(users.back());
    }
    CWebUser fromArchive;
    EXPECT_EQ(LoadSerialized(fromArchive, FixtureBytes("webuser-schema1-clear-password.bin")), 0);

    for (const auto& user : users) {
        // Writing needs the finished hash: if it is still being computed, the XML has to wait for
        // it and must not fall back to the clear text.
        const QString xml = user->ToXmlText().q();
        EXPECT_FALSE(xml.contains("geheim"));
        EXPECT_TRUE(xml.contains("$pbkdf2-sha256$i=600000$")) << xml.toStdString();
    }
    // The same holds for the archive record, whose password was read as clear text just before.
    const QByteArray stored = SerializedBytes(fromArchive);
    EXPECT_FALSE(stored.contains("geheim"));
    CWebUser reread;
    EXPECT_EQ(LoadSerialized(reread, stored), 0);
    EXPECT_TRUE(IsWebPasswordHash(reread.GetPasswort()));
    // Equal hashes show that reading took the stored one as it was, since hashing again would have
    // used a new salt.
    EXPECT_EQ(reread.GetPasswort(), fromArchive.GetPasswort());

    EXPECT_EQ(g_HashedOnUiThread, 0);
    // Three users from XML and one from the archive make 4. The reread user adds none because its
    // record already holds a hash.
    EXPECT_EQ(g_HashedOnWorker, 4);
    SetWebPasswordHasher(before);
}

TEST(WebPassword, AnOlderClearPasswordIsHashedWhenRead)
{
    CWebUser fromArchive;
    EXPECT_EQ(LoadSerialized(fromArchive, FixtureBytes("webuser-schema1-clear-password.bin")), 0);
    // Asked for right after loading, the password must already be the finished hash.
    EXPECT_TRUE(IsWebPasswordHash(fromArchive.GetPasswort()));
    EXPECT_FALSE(fromArchive.GetPasswort().q().contains("geheim"));
    // Converting the password must not disturb the other fields of the record.
    EXPECT_EQ(fromArchive.GetAnmeldename(), "aweber");
    EXPECT_EQ(fromArchive.GetAutomatischAusloggen(), "0:30");

    std::unique_ptr<CWebUser> fromXml =
        FromXml<CWebUser>("<WebUser><Anmeldename>aweber</Anmeldename><Passwort>geheim</Passwort></WebUser>");
    ASSERT_TRUE(fromXml);
    EXPECT_TRUE(IsWebPasswordHash(fromXml->GetPasswort()));
    // A stored hash is taken as it is.
    std::unique_ptr<CWebUser> hashed =
        FromXml<CWebUser>("<WebUser><Passwort>" + kFixtureHash.q() + "</Passwort></WebUser>");
    ASSERT_TRUE(hashed);
    // Hashing the hash once more would give a different text, and the user's password would no
    // longer match.
    EXPECT_EQ(hashed->GetPasswort(), kFixtureHash);
}
