/*
 * Drives the project window with a recording tree in the left pane and a recording form in the
 * right one. OnCommand sends a command to the tree as a message event, while OnCmdMsg asks the
 * tree and then the form; the recorded ids show who was reached and in what order. Closing the
 * window and exchanging the form are checked on the same setup.
 */
#include "platform/CException.h"
#include "platform/RegisteredMessage.h"
#include "tests/support/TestTreeHost.h"
#include "tests/tree/MockTree.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CMySplitterWnd.h"
#include "tree/CTreeFormView.h"
#include "tree/TreeDragState.h"

#include <gtest/gtest.h>

#include <QMdiArea>

namespace {

// The project tree's part in the routing: it records what reaches it and handles the commands it owns.
class RecordingTree : public QWidget, public CCmdTarget
{
public:
    BOOL OnCmdMsg(UINT id) override
    {
        // Ids are recorded even when declined, so the list shows what was offered and not just
        // what was handled.
        routed << id;
        return handled.contains(id);
    }
    bool event(QEvent* event) override
    {
        // A sent command is noted and ends here; other events go on to QWidget so that the pane
        // still works as a widget.
        if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
            sent << message->Command();
            return true;
        }
        return QWidget::event(event);
    }
    QList<UINT> sent;
    QList<UINT> routed;
    QList<UINT> handled;
};

class RecordingForm : public CTreeFormView
{
public:
    RecordingForm() : CTreeFormView(1) {}
    BOOL OnCmdMsg(UINT id) override
    {
        routed << id;
        // The base class is asked first so that its own commands, such as the recalculation, still
        // run; 77 is added for the tests.
        return CTreeFormView::OnCmdMsg(id) || id == 77;
    }
    void RecalculateForm() override { ++recalculations; }
    QList<UINT> routed;
    int recalculations = 0;
};

class ProjectChildFrameTest : public ::testing::Test
{
protected:
    // Declared before the area and so destroyed after it: the host still exists while the frame is
    // torn down.
    TestTreeHost m_TreeHost;
    void SetUp() override
    {
        frame = new CMDIChildProjectTreeWithFormular;
        tree = new RecordingTree;
        form = new RecordingForm;
        frame->OnCreateClient(tree, form);
        // The area takes the frame over as a child, so the tests do not delete it.
        area.addSubWindow(frame);
        area.resize(600, 400);
        area.show();
    }
    // A test's callback refers to its local variables. It is dropped here, before the area and its
    // frame are destroyed, so that a late close cannot call it.
    void TearDown() override { m_TreeHost.endEntryEdit = nullptr; }

    QMdiArea area;
    CMDIChildProjectTreeWithFormular* frame = nullptr;
    RecordingTree* tree = nullptr;
    RecordingForm* form = nullptr;
};

} // namespace

TEST_F(ProjectChildFrameTest, OpensMaximisedWithoutSystemMenu)
{
    frame->ActivateFrame(0);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(frame->GetSplitter()->GetPane(0, 0), tree);
    EXPECT_EQ(frame->GetSplitter()->GetPane(0, 1), form);
}

TEST_F(ProjectChildFrameTest, CommandsReachTheProjectTreeFirst)
{
    const UINT recalculate = RegisterWindowMessage("DEVOREVOREDUREDAZER");
    struct Case
    {
        UINT command;
        bool sentToTree;
        bool reachesDefault;
    };
    // Three routes: printing and the recalculation message end at the tree, the file commands go
    // past it to the default handling, and an unknown number such as 4711 takes both.
    const Case cases[] = {
        {ID_FILE_PRINT, true, false}, {ID_FILE_PRINT_PREVIEW, true, false}, {recalculate, true, false},
        {ID_FILE_CLOSE, false, true}, {ID_FILE_SAVE, false, true},          {ID_FILE_SAVE_AS, false, true},
        {4711, true, true},
    };
    for (const Case& test : cases) {
        tree->sent.clear();
        // The counter runs on over the cases, so each one looks for an increase.
        const int before = frame->GetDefaultCommandCount();
        const BOOL handled = frame->OnCommand(test.command, 0);
        EXPECT_EQ(tree->sent.contains(test.command), test.sentToTree) << test.command;
        EXPECT_EQ(frame->GetDefaultCommandCount() > before, test.reachesDefault) << test.command;
        if (!test.reachesDefault) {
            EXPECT_TRUE(handled) << test.command;
        }
    }
}

TEST_F(ProjectChildFrameTest, RoutingAsksTheTreeThenTheForm)
{
    tree->handled << 5;
    EXPECT_TRUE(frame->OnCmdMsg(5));
    EXPECT_TRUE(form->routed.isEmpty());
    EXPECT_TRUE(frame->OnCmdMsg(77));
    EXPECT_EQ(form->routed, QList<UINT>({77}));
    EXPECT_FALSE(frame->OnCmdMsg(78));
    EXPECT_TRUE(frame->OnCmdMsg(RegisterWindowMessage("DEVOREVOREDUREDAZER")));
    EXPECT_EQ(form->recalculations, 1);
    // The tree is asked first each time, so it also sees the ids that the form handles and the one
    // that nobody does.
    EXPECT_EQ(tree->routed, QList<UINT>({5, 77, 78, RegisterWindowMessage("DEVOREVOREDUREDAZER")}));
    EXPECT_FALSE(frame->GetSplitter()->OnCmdMsg(78));
    EXPECT_TRUE(frame->GetSplitter()->OnCmdMsg(77));
}

TEST(ProjectChildFrameWithoutTree, DeclinesCommandsAtOnce)
{
    // Without OnCreateClient there are no panes; the command is declined before it reaches the
    // default handling.
    CMDIChildProjectTreeWithFormular frame;
    EXPECT_FALSE(frame.OnCommand(ID_FILE_PRINT, 0));
    EXPECT_FALSE(frame.OnCmdMsg(ID_FILE_PRINT));
    EXPECT_EQ(frame.GetDefaultCommandCount(), 0);
}

TEST_F(ProjectChildFrameTest, ClosingTakesTheFormsDataOverFirstEvenWhenThatThrows)
{
    QList<int> flags;
    m_TreeHost.endEntryEdit = [&](int flag) {
        // Noted before the throw, so the list proves a single call with flag 1 although the call
        // fails. The window must close all the same.
        flags << flag;
        throw CException("Eingabe ungültig");
    };
    EXPECT_TRUE(frame->DestroyWindow());
    EXPECT_EQ(flags, QList<int>({1}));
}

TEST_F(ProjectChildFrameTest, ReplacingTheFormKeepsItsDocument)
{
    MockTreeDocument document;
    document.AddView(form);
    RecordingForm* replacement = nullptr;
    // The new form takes the old one's place among the document's views, which is why their number
    // stays 1.
    frame->GetSplitter()->ReplaceSplitterView(0, 1,
                                              [&](QWidget*) { return replacement = new RecordingForm; });
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(frame->GetSplitter()->GetPane(0, 1), replacement);
    EXPECT_EQ(replacement->GetDocument(), &document);
    EXPECT_EQ(document.GetViews().size(), 1);
    // There is no third pane, so the request changes nothing.
    frame->GetSplitter()->ReplaceSplitterView(0, 2, [](QWidget*) { return new RecordingForm; });
    EXPECT_EQ(frame->GetSplitter()->count(), 2);
    // The document is a local and goes before the fixture's frame, so the form has to leave it
    // first.
    document.RemoveView(replacement);
}
