/*
 * Checks a visit that runs under a progress window. AcceptWithProgress sends the spider through
 * the tree twice, first only to count and then to work, and takes the window away at the end, also
 * when the visit throws. ProgressEntry hands the spider to its children before itself, and the
 * spider notes each name it has worked on, so the tests can see how far it got.
 */
#include "platform/CException.h"
#include "tests/tree/MockTree.h"
#include "tree/CSpiderWithProgress.h"
#include "ui/CProgressWnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// A long visit: counts in the first pass, works and moves the bar in the second.
class MockProgressSpider : public CSpiderWithProgress
{
public:
    // ProgressEntry::Accept compares this number before it casts the visitor, so no other spider
    // used on these entries may return it.
    int GetClassId() override { return 4711; }

    void Visit(CTreeEntry* entry)
    {
        if (GetCountOnly()) {
            SetCounter(GetCounter() + 1);
            return;
        }
        CProgressWnd* window = GetProgressWnd();
        // After a cancel the remaining entries may still be reached, but they do no work.
        if (!window || window->m_bCancelled)
            return;
        if (entry->GetBezeichnung().q() == throwAt)
            throw CException("Lesefehler");
        worked << entry->GetBezeichnung().q();
        SetCounter(GetCounter() + 1);
        window->StepIt();
        // The key press is only queued here and is delivered when the next line pumps messages.
        // The cancel is therefore known before the next entry. The default of -1 matches no size.
        if (worked.size() == cancelAt)
            QTimer::singleShot(0, qApp, [window] { QTest::keyClick(window, Qt::Key_Escape); });
        window->PeekAndPump(TRUE);
    }

    QStringList worked;
    qsizetype cancelAt = -1;
    QString throwAt;
};

class ProgressEntry : public MockTreeEntry
{
public:
    using MockTreeEntry::MockTreeEntry;
    int Accept(CSpider* visitor) override
    {
        if (!PreAccept(visitor))
            return 0;
        // Children come first, which gives the order Akten, Rechnungen, Projekt.
        AcceptChildren(visitor);
        if (visitor && visitor->GetClassId() == 4711)
            static_cast<MockProgressSpider*>(visitor)->Visit(this);
        return CTreeEntry::Accept(visitor);
    }
};

struct ProgressTree
{
    ProgressTree()
    {
        root = new ProgressEntry("Projekt");
        root->AddChild("Ordner", new ProgressEntry("Akten"));
        root->AddChild("Ordner", new ProgressEntry("Rechnungen"));
        document.SetRootEntry(root);
    }
    MockTreeDocument document;
    ProgressEntry* root;
};

TEST(TreeEntryProgressTest, CountsFirstThenWorksUnderTheWindow)
{
    ProgressTree tree;
    MockProgressSpider spider;
    spider.SetTitle("Dokumente prüfen");
    EXPECT_EQ(tree.root->AcceptWithProgress(&spider), 1);
    EXPECT_EQ(spider.worked, (QStringList{"Akten", "Rechnungen", "Projekt"}));
    // Three entries in each of two passes would add up to 6, so the counter starts again before
    // the second pass.
    EXPECT_EQ(spider.GetCounter(), 3);
    EXPECT_EQ(spider.GetProgressWnd(), nullptr);
}

TEST(TreeEntryProgressTest, EscInTheWindowCancelsTheRestOfTheVisit)
{
    ProgressTree tree;
    MockProgressSpider spider;
    spider.cancelAt = 1;
    EXPECT_EQ(tree.root->AcceptWithProgress(&spider), 0);
    EXPECT_EQ(spider.worked, QStringList{"Akten"});
}

int ProgressWindowCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::allWidgets())
        count += dynamic_cast<CProgressWnd*>(widget) != nullptr ? 1 : 0;
    return count;
}

TEST(TreeEntryProgressTest, AVisitThatThrowsTakesTheWindowAlong)
{
    ProgressTree tree;
    MockProgressSpider spider;
    spider.throwAt = "Rechnungen";
    // Windows of other tests may still exist, so only the difference counts.
    const int windowsBefore = ProgressWindowCount();
    EXPECT_THROW(tree.root->AcceptWithProgress(&spider), CException);
    // Akten was finished before the exception; Projekt comes after its children and is not
    // reached.
    EXPECT_EQ(spider.worked, QStringList{"Akten"});
    EXPECT_EQ(spider.GetProgressWnd(), nullptr);
    EXPECT_EQ(ProgressWindowCount(), windowsBefore);
}

TEST(TreeEntryProgressTest, NullVisitorAnswersOne)
{
    ProgressTree tree;
    EXPECT_EQ(tree.root->AcceptWithProgress(nullptr), 1);
}

} // namespace
