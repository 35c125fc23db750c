// The five web forms driven offscreen through their controls: titles and help pages, the name forms,
// the user's masked password field that never shows the stored hash, and the session's user field with
// its list of login names, filtered while typing, taken over at once on a pick and written when left.

#include "projects/CSessionServer_Dialog.h"
#include "projects/CWebSession_Dialog.h"
#include "projects/CWebSessions_Dialog.h"
#include "projects/CWebUser_Dialog.h"
#include "projects/CWebUsers_Dialog.h"
#include "projects/WebPassword.h"

#include "platform/RegisteredMessage.h"
#include "resources/StringTable.h"
#include "tests/projects/WebTestTree.h"
#include "tree/CJobList.h"
#include "tree/FormViewFactory.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Opens the form of the entry's class for the entry, as the project window does.
template <class Form>
std::unique_ptr<Form> OpenForm(CTreeEntry* entry, CRuntimeClass* formClass, QWidget* parent = nullptr)
{
    // If the factory makes a form of another class, the cast gives null and the caller gets an
    // empty pointer, which its own ASSERT_TRUE has to catch before it uses the form.
    std::unique_ptr<Form> form(dynamic_cast<Form*>(CreateFormView(formClass, parent)));
    EXPECT_TRUE(form);
    if (!form)
        return form;
    // The entry has to be set before the initial update, so that the fields can be loaded from it.
    // Showing the form matters too, since the session form fills its list of names only then.
    form->SetEntry(entry);
    form->OnInitialUpdate();
    form->resize(600, 400);
    form->show();
    QApplication::processEvents();
    return form;
}

// Gives null for an unknown id or a control of another kind. The tests use the result unchecked,
// so a wrong id crashes instead of failing.
CNotifyChangeEdit* Edit(QWidget* form, int id)
{
    return dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(form, id));
}

// Reads the list as it is at this moment; typing changes it, so call this again after each step.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int index = 0; index < combo->count(); ++index)
        items << combo->itemText(index);
    return items;
}

// Records the commands posted to it.
class CommandSink : public QWidget
{
public:
    bool event(QEvent* event) override
    {
        // Qt reserves the types from QEvent::User upwards for applications, so painting, layout
        // and focus events are not recorded.
        if (event->type() >= QEvent::User)
            m_Types << event->type();
        return QWidget::event(event);
    }
    // In order of arrival; a test that checks a second step has to clear it first.
    QList<int> m_Types;
};

// The job list and the help topic are shared by all tests in the process. Both are reset
// beforehand, so that no result depends on which test ran earlier.
class WebFormViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetJobList().RemoveAll();
        SetHelpTopic("");
    }
    void TearDown() override { GetJobList().RemoveAll(); }
};

} // namespace

TEST_F(WebFormViewsTest, EachFormHasItsTitleAndHelpPage)
{
    WebTestDocument document;
    CWebUsers* users = document.AddUserFolder();
    CWebSessions* sessions = document.AddSessionFolder();
    // The order must match that of the expected table below, because one index runs through both.
    CTreeEntry* const entries[] = {document.m_Root, users, AddUser(users, "a"), sessions,
                                   AddSession(sessions, "a")};
    const struct
    {
        UINT title;
        const char* text;
        const char* help;
    } expected[] = {{CSessionServer_Dialog::TitleId, "SessionServer", "FormCSessionServer.htm"},
                    {CWebUsers_Dialog::TitleId, "WebUsers", "FormCWebUsers.htm"},
                    {CWebUser_Dialog::TitleId, "WebUser", "FormCWebUser.htm"},
                    {CWebSessions_Dialog::TitleId, "WebSessions", "FormCWebSessions.htm"},
                    {CWebSession_Dialog::TitleId, "WebSession", "FormCWebSession.htm"}};
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(expected[index].help);
        EXPECT_EQ(StringTableText(expected[index].title), expected[index].text);
        auto form = OpenForm<CTreeFormView>(entries[index], entries[index]->GetFormClass());
        ASSERT_TRUE(form);
        // The topic was emptied in SetUp and each form has a page of its own, so a match shows
        // that opening this form set it. Only the end is compared, which leaves room for a path in
        // front.
        EXPECT_TRUE(GetHelpTopic().q().endsWith(expected[index].help));
        // Each of the five forms has a control with the id 1000, and it must have been laid out
        // with a real width.
        EXPECT_GT(GetDlgItem(form.get(), 1000)->width(), 0);
    }
}

TEST_F(WebFormViewsTest, NameFormsLoadAndSaveTheNameOfTheirClassOnly)
{
    WebTestDocument document;
    document.m_Root->SetName("Intranet");
    CWebUsers* users = document.AddUserFolder("Vertrieb");
    auto form = OpenForm<CWebNameDialog>(users, users->GetFormClass());
    ASSERT_TRUE(form);
    EXPECT_EQ(Edit(form.get(), 1000)->GetWindowText(), "Vertrieb");
    Edit(form.get(), 1000)->SetText("Einkauf");
    // True moves the fields into the entry, false the entry into the fields.
    EXPECT_TRUE(form->ExchangeData(true));
    EXPECT_EQ(form->GetEntryChanged(), 1);
    EXPECT_EQ(users->GetName(), "Einkauf");

    // The user-folder form bound to the session server shows nothing and writes nothing.
    auto other = OpenForm<CWebNameDialog>(document.m_Root, users->GetFormClass());
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->HasTypedEntry());
    EXPECT_EQ(Edit(other.get(), 1000)->GetWindowText(), "");
    // Text in the field must not reach the server's name, although the server has a name that
    // could be set.
    Edit(other.get(), 1000)->SetText("Anders");
    other->StoreToEntry();
    EXPECT_EQ(document.m_Root->GetName(), "Intranet");
    EXPECT_EQ(other->GetEntryChanged(), 0);
}

TEST_F(WebFormViewsTest, ThePasswordFieldIsMaskedStartsEmptyAndIsEmptiedAfterSaving)
{
    WebTestDocument document;
    CWebUser* user = AddUser(document.AddUserFolder(), "aweber");
    user->SetNachname("Weber");
    user->SetPasswort("alt");
    // Kept for comparison: the tests below ask only whether the stored value changed.
    const CString stored = user->GetPasswort();
    auto form = OpenForm<CWebUser_Dialog>(user, user->GetFormClass());
    ASSERT_TRUE(form);
    CNotifyChangeEdit* password = Edit(form.get(), CWebUser_Dialog::IDC_PASSWORT);
    EXPECT_EQ(password->LineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->GetWindowText(), "");
    EXPECT_EQ(Edit(form.get(), CWebUser_Dialog::IDC_NACHNAME)->GetWindowText(), "Weber");
    // No time was set for this user, so this is what a new user starts with.
    EXPECT_EQ(Edit(form.get(), CWebUser_Dialog::IDC_AUSLOGGEN)->GetWindowText(), "01:00");

    // An empty field keeps the password.
    EXPECT_TRUE(form->ExchangeData(true));
    EXPECT_EQ(user->GetPasswort(), stored);
    // Cleared so that the mark checked further down can come only from the typed password.
    form->SetEntryChanged(0);

    QTest::keyClicks(password->LineEdit(), "neu");
    EXPECT_TRUE(form->ExchangeData(true));
    EXPECT_EQ(form->GetEntryChanged(), 1);
    EXPECT_NE(user->GetPasswort(), stored);
    // What is stored is the hash of the typed text and not the text.
    EXPECT_TRUE(IsWebPasswordHash(user->GetPasswort()));
    // The field is emptied after saving. A later save then finds it empty and keeps the new
    // password, and loading the entry again does not fill it either.
    EXPECT_EQ(password->GetWindowText(), "");
    EXPECT_EQ(form->GetPasswort(), "");
    form->ExchangeData(false);
    EXPECT_EQ(password->GetWindowText(), "");
}

TEST_F(WebFormViewsTest, UserFormSavesChangedFieldsAndCompletesTheLogoutTime)
{
    WebTestDocument document;
    CWebUser* user = AddUser(document.AddUserFolder(), "aweber");
    auto form = OpenForm<CWebUser_Dialog>(user, user->GetFormClass());
    ASSERT_TRUE(form);
    Edit(form.get(), CWebUser_Dialog::IDC_VORNAME)->SetText("Anna");
    // The last two digits are the minutes and the missing zero is added in front: "830" becomes
    // "08:30".
    Edit(form.get(), CWebUser_Dialog::IDC_AUSLOGGEN)->SetText("830");
    EXPECT_TRUE(form->ExchangeData(true));
    EXPECT_EQ(user->GetVorname(), "Anna");
    EXPECT_EQ(user->GetAutomatischAusloggen(), "08:30");
    EXPECT_EQ(user->GetAnmeldename(), "aweber");
    // The user never had a password. Saving with the empty field must leave it that way and not
    // store the hash of an empty text.
    EXPECT_EQ(user->GetPasswort(), "");
}

class WebSessionFormTest : public WebFormViewsTest
{
protected:
    void SetUp() override
    {
        WebFormViewsTest::SetUp();
        CWebUsers* users = m_Document.AddUserFolder();
        m_Gast = AddUser(users, "gast");
        AddUser(users, "Lager");
        AddUser(users, "empfang");
        // A second "gast" in another folder, to show that the list offers equal names once.
        AddUser(m_Document.AddUserFolder(), "gast");
        // The text says "niemand" while the link points to "gast". Because the two disagree, each
        // test can tell which of them a step has changed.
        m_Session = AddSession(m_Document.AddSessionFolder(), "niemand", "bericht.pdf");
        m_Session->SetUserReference(m_Gast);
        m_Form = OpenForm<CWebSession_Dialog>(m_Session, m_Session->GetFormClass(), &m_Parent);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the form
        // and the field without checking them.
        ASSERT_TRUE(m_Form);
        m_Combo = m_Form->UserField();
    }

    void Type(const QString& text)
    {
        // Emptied first, so the keys do not add to the text of an earlier call. The keys then
        // arrive one by one, as from a user.
        m_Combo->lineEdit()->clear();
        QTest::keyClicks(m_Combo->lineEdit(), text);
    }

    // The form is a child of this widget but is owned by m_Form. Members are destroyed in reverse
    // order, so the form goes first and removes itself from its parent; declared the other way
    // round, the parent would delete it and m_Form would delete it again.
    CommandSink m_Parent;
    WebTestDocument m_Document;
    CWebUser* m_Gast = nullptr;
    CWebSession* m_Session = nullptr;
    std::unique_ptr<CWebSession_Dialog> m_Form;
    QComboBox* m_Combo = nullptr;
};

TEST_F(WebSessionFormTest, TheListOffersEachLoginNameOnceAndTheFieldKeepsAnUnknownName)
{
    // A name that no user has is still shown, though the list does not contain it.
    EXPECT_EQ(m_Combo->currentText(), "niemand");
    // Filled at the first show from the index of users, in the order of their keys.
    EXPECT_EQ(Items(m_Combo), QStringList({"empfang", "gast", "Lager"}));
    EXPECT_EQ(Edit(m_Form.get(), CWebSession_Dialog::IDC_DOKUMENT)->GetWindowText(), "bericht.pdf");
}

TEST_F(WebSessionFormTest, TypingKeepsTheNamesThatContainTheTextIgnoringCase)
{
    Type("a");
    // All three names contain an "a". After typing they stand in the order of the tree, no longer
    // in the order of their keys.
    EXPECT_EQ(Items(m_Combo), QStringList({"gast", "Lager", "empfang"}));
    Type("ga");
    EXPECT_EQ(Items(m_Combo), QStringList({"gast"}));
    EXPECT_EQ(m_Combo->currentText(), "ga");
    // Case is ignored but the order of the letters counts: "Lager" contains "ag", "gast" only
    // "ga".
    Type("AG");
    EXPECT_EQ(Items(m_Combo), QStringList({"Lager"}));
    Type("X");
    EXPECT_EQ(Items(m_Combo), QStringList());
    // Opening the list of an empty field offers every name.
    m_Combo->lineEdit()->clear();
    m_Combo->showPopup();
    m_Combo->hidePopup();
    EXPECT_EQ(Items(m_Combo), QStringList({"gast", "Lager", "empfang"}));
    // Typing and opening the list only filter; the session keeps its user until a pick, a save or
    // the loss of focus.
    EXPECT_EQ(m_Session->GetBenutzer(), "niemand");
}

TEST_F(WebSessionFormTest, AUserAddedOrRenamedMeanwhileIsOfferedAtOnce)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
        QStringList expected;
    };
    CWebUsers* users = m_Document.AddUserFolder("Neu");
    CWebUser* lager = nullptr;
    // The cases build on each other: the first creates the user that the second renames, so they
    // cannot be reordered or run alone.
    const Case cases[] = {
        {"added", [&] { lager = AddUser(users, "Lagerist"); }, {"gast", "Lager", "empfang", "Lagerist"}},
        {"renamed",
         [&] {
             // The copy is made before the renaming and so carries the old name. The observers get
             // it as the state before the change.
             std::unique_ptr<CTreeEntry> copy(lager->CloneForCopy());
             lager->SetAnmeldename("Lagerleitung");
             lager->NotifyObservers(copy.get());
         },
         {"gast", "Lager", "empfang", "Lagerleitung"}},
    };
    // The names are collected once: what comes later must reach the list all the same.
    Type("a");
    ASSERT_EQ(Items(m_Combo), QStringList({"gast", "Lager", "empfang"}));
    for (const Case& testCase : cases) {
        testCase.change();
        // The text is typed again because the list is filtered while typing. The new user stands
        // last, since its folder was added last.
        Type("a");
        EXPECT_EQ(Items(m_Combo), testCase.expected) << testCase.what;
    }
}

TEST_F(WebSessionFormTest, APickIsWrittenAtOnceAndTheSamePickAgainChangesNothing)
{
    // Narrowed to one name, so the arrow key below can pick only "Lager".
    Type("lag");
    ASSERT_EQ(Items(m_Combo), QStringList({"Lager"}));
    m_Form->SetEntryChanged(0);
    QTest::keyClick(m_Combo->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(m_Session->GetBenutzer(), "Lager");
    EXPECT_EQ(m_Combo->currentText(), "Lager");
    EXPECT_EQ(m_Form->GetEntryChanged(), 1);
    EXPECT_EQ(m_Form->GetBenutzer(), "Lager");
    // The link to a user is left as it was.
    EXPECT_EQ(m_Session->GetUserReference().GetUser(), m_Gast);
    // The command is posted, not sent, and reaches the parent only when events are processed.
    QApplication::processEvents();
    // Exactly one command, whose event type is derived from the registered name of the message.
    EXPECT_EQ(m_Parent.m_Types,
              QList<int>({int(MessageEventType(RegisterWindowMessage("DEVOREVOREDUREDAZER")))}));
    // How often the view is told is left open; once is the minimum.
    EXPECT_GE(m_Document.m_View.Count("Modify", m_Session), 1);

    // The second half repeats the pick with the mark and the recorded commands cleared. The
    // session already has "Lager", so neither may appear again.
    m_Form->SetEntryChanged(0);
    m_Parent.m_Types.clear();
    m_Form->OnCommand(1, 0);
    QTest::keyClick(m_Combo->lineEdit(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(m_Form->GetEntryChanged(), 0);
    EXPECT_TRUE(m_Parent.m_Types.isEmpty());
}

TEST_F(WebSessionFormTest, LeavingTheFieldWritesTheTypedTextAndClearsTheLink)
{
    Type("unbekannt");
    // Cleared so that the last check shows that leaving the field writes the text without marking
    // the form as changed.
    m_Form->SetEntryChanged(0);
    // Sent by hand to the line edit, so the test does not depend on an offscreen window really
    // having the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(m_Combo->lineEdit(), &out);
    EXPECT_EQ(m_Session->GetBenutzer(), "unbekannt");
    // Typed text breaks the link to the user, whereas a pick from the list leaves it alone.
    EXPECT_TRUE(m_Session->GetUserReference().IsEmpty());
    EXPECT_EQ(m_Form->GetEntryChanged(), 0);
}

TEST_F(WebSessionFormTest, SavingAChangedUserClearsTheLinkAndAnotherClassWritesNothing)
{
    // The new text is the login name of the linked user, and the link is cleared all the same: the
    // change from "niemand" to "gast" counts, not whether the name fits.
    m_Combo->setEditText("gast");
    EXPECT_TRUE(m_Form->ExchangeData(true));
    EXPECT_EQ(m_Session->GetBenutzer(), "gast");
    EXPECT_TRUE(m_Session->GetUserReference().IsEmpty());

    // The session form bound to a user. It offers no names, even while typing, and neither leaving
    // the field nor storing may touch that user.
    auto other = OpenForm<CWebSession_Dialog>(m_Gast, m_Session->GetFormClass());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->UserField()->currentText(), "");
    EXPECT_EQ(other->UserField()->count(), 0);
    QTest::keyClicks(other->UserField()->lineEdit(), "ga");
    EXPECT_EQ(other->UserField()->count(), 0);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(other->UserField()->lineEdit(), &out);
    other->StoreToEntry();
    EXPECT_EQ(other->GetEntryChanged(), 0);
    EXPECT_EQ(m_Gast->GetAnmeldename(), "gast");
}
