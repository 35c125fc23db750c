/*
 * Drives a small form over one entry and checks when it saves its controls, when it reloads them
 * and when it leaves both alone. ExchangeData moves text between the edit and m_Title and hands it
 * on to the entry, while OnUpdate decides from hint, sender and origin which direction is needed.
 * The form counts its own loads, stores and recalculations, and the tests read these counters.
 * Further tests follow change commands to the notify window, the queued recalculation job and
 * signals sent to the form's slot.
 */
#include "platform/RegisteredMessage.h"
#include "tests/support/TestTreeHost.h"
#include "tests/tree/MockTree.h"
#include "tree/CJobList.h"
#include "tree/CTreeFormView.h"
#include "tree/CTreeModify.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CAbstractLayout.h"
#include "ui/CSignal.h"
#include "ui/DataExchange.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// The same number is given to the edit and to DDX_Text, which finds the control by it.
constexpr int kTitleEdit = 100;

// A form over the property "Titel" of its entry, bound to one edit.
class TitleForm : public CTreeFormView
{
public:
    TitleForm() : CTreeFormView(1)
    {
        edit = new QLineEdit(this);
        SetDlgCtrlID(edit, kTitleEdit);
    }

    // One routine serves both directions; the exchange object knows whether the text goes to or
    // from the edit.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kTitleEdit, m_Title); }
    void LoadFromEntry() override
    {
        ++loads;
        m_Title = static_cast<MockTreeEntry*>(GetEntry())->GetPropertyValue("Titel");
    }
    void StoreToEntry() override
    {
        ++stores;
        // Starts a second exchange from inside the first one, on request of a test, and keeps its
        // answer.
        if (storeAgain)
            nestedAnswer = ExchangeData(true);
        auto* entry = static_cast<MockTreeEntry*>(GetEntry());
        // Writes and reports a change only if the text differs, so a save without any typing
        // leaves the entry unmarked.
        if (entry->GetPropertyValue("Titel") != m_Title) {
            SetEntryChanged(1);
            entry->m_Properties["Titel"] = m_Title;
        }
    }
    void RecalculateForm() override { ++recalculations; }
    void OnSlotSignal(CSignalParameter*) override { ++signalCount; }

    QLineEdit* edit = nullptr;
    CString m_Title;
    int loads = 0;
    int stores = 0;
    int recalculations = 0;
    int signalCount = 0;
    bool storeAgain = false;
    // The start value is neither TRUE nor FALSE, so an exchange that was never nested cannot pass
    // for one that answered.
    BOOL nestedAnswer = -1;
};

class CommandRecorder : public QWidget
{
public:
    bool event(QEvent* event) override
    {
        // Commands arrive as message events. They are recorded and consumed here, and the rest
        // goes to the usual widget handling.
        if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
            commands << message->Command();
            senders << message->LParam();
            return true;
        }
        return QWidget::event(event);
    }
    QList<UINT> commands;
    QList<LPARAM> senders;
};

class OtherView : public CView
{
public:
    void OnUpdate(CView*, LPARAM, CObject*) override {}
};

class TreeFormViewTest : public ::testing::Test
{
protected:
    TestTreeHost m_TreeHost;
    void SetUp() override
    {
        // The property has to be set before the initial update, which loads it into the edit.
        project.notiz->m_Properties["Titel"] = "alt";
        form.SetEntry(project.notiz);
        form.OnInitialUpdate();
        // The function reads the member at the time of the call, so a test can change the shown
        // entry after SetUp.
        m_TreeHost.shownEntry = [this] { return shown; };
    }
    // The host is the first member and is destroyed last, after the form and the shown pointer.
    // Clearing the function keeps it from reading this fixture during that time.
    void TearDown() override { m_TreeHost.shownEntry = nullptr; }

    void Type(const char* text) { form.edit->setText(text); }
    void Reset() { form.loads = form.stores = 0; }

    MockProject project;
    TitleForm form;
    OtherView other;
    CTreeEntry* shown = nullptr;
};

} // namespace

TEST_F(TreeFormViewTest, HintTable)
{
    struct Case
    {
        const char* name;
        LPARAM hint;
        bool fromOwnView;   // the modify hint names this form as its origin
        bool senderIsForm;  // the form itself sends the hint
        bool concernsShown; // the modify hint is about the entry shown in the project tree
        bool expectLoad;
        bool expectSave;
    };
    const Case cases[] = {
        {"own change", HINT_MODIFY, true, false, true, false, false},
        {"other entry changed", HINT_MODIFY, false, false, false, true, false},
        {"shown entry changed", HINT_MODIFY, false, false, true, true, true},
        {"root replaced", HINT_ROOT_REPLACED, false, false, false, false, false},
        {"before saving", HINT_STORE_PENDING, false, false, false, true, true},
        {"initial update", 0, false, false, false, true, true},
        {"delete", HINT_DELETE, false, false, false, true, true},
        {"refresh", HINT_REFRESH, false, false, false, true, true},
        {"sent by the form itself", HINT_STORE_PENDING, false, true, false, false, false},
    };
    for (const Case& test : cases) {
        // Every row starts from the same state: the entry has the old title, a modify hint without
        // details makes the form load it, and the typed text is then the only difference.
        project.notiz->m_Properties["Titel"] = "alt";
        form.OnUpdate(nullptr, HINT_MODIFY, nullptr);
        Type("neu getippt");
        // The preparing update above has loaded too, so the counters go back to 0 only now.
        Reset();
        shown = test.concernsShown ? project.notiz : project.akten;
        CTreeModify modify(project.notiz);
        if (test.fromOwnView)
            modify.SetOriginView(&form);
        // The sender of the hint and the origin view inside the modify hint are separate things: a
        // row can have the form as the origin while another view sends the hint.
        CView* sender = test.senderIsForm ? static_cast<CView*>(&form) : &other;
        form.OnUpdate(sender, test.hint, test.hint == HINT_MODIFY ? &modify : nullptr);
        EXPECT_EQ(form.loads > 0, test.expectLoad) << test.name;
        EXPECT_EQ(form.stores > 0, test.expectSave) << test.name;
        // A modify hint from elsewhere loads the entry before anything is stored, so the typed
        // text is lost. In the row "shown entry changed" a store does happen, but it writes back
        // the "alt" just loaded. In "before saving" the typed text is stored first and the entry
        // ends with "neu getippt".
        const bool reloaded = test.hint == HINT_MODIFY && !test.fromOwnView;
        const CString expectedTitle = test.expectSave && !reloaded ? "neu getippt" : "alt";
        EXPECT_EQ(project.notiz->GetPropertyValue("Titel"), expectedTitle) << test.name;
    }
}

TEST_F(TreeFormViewTest, AModifyHintFromElsewhereReloadsTheControls)
{
    project.notiz->m_Properties["Titel"] = "von außen";
    // The hint concerns another entry, yet the form reloads its own and shows the new title.
    CTreeModify modify(project.akten);
    form.OnUpdate(&other, HINT_MODIFY, &modify);
    EXPECT_EQ(form.edit->text(), QString("von außen"));
}

TEST_F(TreeFormViewTest, SavingTakesOnlyWhatTheUserChanged)
{
    Type("Neuer Titel");
    form.SaveToEntry();
    EXPECT_EQ(project.notiz->GetPropertyValue("Titel"), CString("Neuer Titel"));
    EXPECT_EQ(form.GetEntryChanged(), 1);
}

TEST_F(TreeFormViewTest, ASecondExchangeWhileOneRunsDoesNothing)
{
    form.storeAgain = true;
    Type("x");
    // StoreToEntry calls ExchangeData again while the first call is still running. The inner call
    // returns TRUE at once without storing, so stores stays at 1 and the two do not call each
    // other endlessly. Afterwards the exchange mark is back at 0.
    EXPECT_EQ(form.ExchangeData(true), TRUE);
    EXPECT_EQ(form.stores, 1);
    EXPECT_EQ(form.nestedAnswer, TRUE);
    EXPECT_EQ(form.GetExchanging(), 0);
}

TEST_F(TreeFormViewTest, WithoutAValidEntryNothingIsTouched)
{
    // Without an entry each call has to return its empty answer before it reaches StoreToEntry,
    // which would use the null entry.
    form.SetEntry(nullptr);
    EXPECT_EQ(form.ExchangeData(true), FALSE);
    form.SaveToEntry();
    EXPECT_EQ(form.stores, 0);
    EXPECT_EQ(form.SendRequest(nullptr), 0);
    EXPECT_EQ(form.GetEntryDocument(), nullptr);
    form.SetEntry(project.notiz);
    EXPECT_EQ(form.GetEntryDocument(), &project.document);
}

TEST_F(TreeFormViewTest, ChangeCommandsGoToTheNotifyWindowWithTheForm)
{
    CommandRecorder notify;
    form.SetNotifyWindow(&notify);
    // Registering the same name again gives the same number, so the test and the form agree on the
    // command through the name alone.
    const UINT changed = RegisterWindowMessage("DUDEROVIDERAR");
    const UINT recalculate = RegisterWindowMessage("DEVOREVOREDUREDAZER");
    // This command waits in the form's queue while the next one is handed over directly, which is
    // why the notify window receives recalculate first and changed second.
    PostCommand(&form, changed, 0);
    EXPECT_TRUE(form.OnCommand(recalculate, 0));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(notify.commands, QList<UINT>({recalculate, changed}));
    EXPECT_EQ(notify.senders,
              QList<LPARAM>({reinterpret_cast<LPARAM>(&form), reinterpret_cast<LPARAM>(&form)}));
    // Passing the command on does not recalculate anything. Only the call of OnCmdMsg below makes
    // the form itself do so.
    EXPECT_EQ(form.recalculations, 0);
    EXPECT_TRUE(form.OnCmdMsg(recalculate));
    EXPECT_EQ(form.recalculations, 1);
    // A command that the form does not know is reported as unhandled.
    EXPECT_FALSE(form.OnCommand(4711, 0));
}

TEST_F(TreeFormViewTest, OnlyOneRecalculationIsQueuedForTheFormOpenedLast)
{
    // The job list is shared by the whole program, so jobs left by other tests would distort the
    // count.
    GetJobList().RemoveAll();
    auto second = std::make_unique<TitleForm>();
    form.StartRecalculateJob();
    second->StartRecalculateJob();
    int queued = 0;
    CJobRecalculateTreeFormView* job = nullptr;
    for (int index = 0; index < GetJobList().GetCount(); ++index) {
        if (GetJobList().GetAt(index)->GetJobName() == CJobRecalculateTreeFormView::JobName()) {
            ++queued;
            job = dynamic_cast<CJobRecalculateTreeFormView*>(GetJobList().GetAt(index));
        }
    }
    // The second request takes the place of the first instead of joining it, so the one job left
    // belongs to the form that asked last.
    EXPECT_EQ(queued, 1);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetView(), second.get());
    job->Run();
    EXPECT_EQ(second->recalculations, 1);
    EXPECT_EQ(job->GetDone(), 1);
    // A form that goes away takes its queued job with it; otherwise the list would keep a job
    // pointing at a destroyed view. The job pointer must not be used after this.
    second.reset();
    EXPECT_FALSE(GetJobList().HasJob(CJobRecalculateTreeFormView::JobName()));
}

TEST_F(TreeFormViewTest, SignalsToTheFormsSlotReachIt)
{
    auto* handler =
        dynamic_cast<ISignalHandler*>(form.GetInterface(CAbstractLayout::SignalHandlerInterfaceId()));
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(form.GetInterface(-5), nullptr);
    CSignal signal;
    CSlot::Connect(form.GetSlot(), handler, &signal);
    signal.Emit(nullptr);
    EXPECT_EQ(form.signalCount, 1);
    // GetInterface returns an object that the test leaves alone, while CreateInterface returns a
    // separate new one that the caller owns and has to delete.
    std::unique_ptr<CInterface> created(form.CreateInterface(CAbstractLayout::SignalHandlerInterfaceId()));
    EXPECT_NE(created, nullptr);
    EXPECT_NE(created.get(), handler);
}
