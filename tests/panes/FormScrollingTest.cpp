// The scroll ranges of the entry forms, driven offscreen for a few forms at once: a window smaller
// than the form's layout gets scroll bars that reach its last control and move the controls, a window
// larger than the layout shows none, and each size message puts the controls back at position 0.

#include "documents/CWiedervorlage.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "folders/COrdner.h"
#include "projects/CWebUser.h"
#include "tree/CJobList.h"
#include "tree/CTreeFormView.h"
#include "tree/FormViewFactory.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Pairs a name for the failure trace with a factory for the entry. Only the "Ordner" factory uses
// the directory and fills in data; the other entries open empty.
struct FormKind
{
    const char* name;
    std::function<CTreeEntry*(const QString& directory)> make;
};

const FormKind kForms[] = {
    {"Mappe", [](const QString&) { return new CMappe; }},
    {"Mappeneintrag", [](const QString&) { return new CMappeneintrag; }},
    {"Ordner",
     [](const QString& directory) {
         auto* folder = new COrdner;
         folder->SetVerzeichnis(directory);
         folder->SetBezeichner("Archiv");
         return folder;
     }},
    {"WebUser", [](const QString&) { return new CWebUser; }},
    {"Wiedervorlage", [](const QString&) { return new CWiedervorlage; }},
};

// Holds an entry and the form showing it. The form works on the entry through a plain pointer, so
// the entry has to outlive it.
struct OpenForm
{
    OpenForm(const FormKind& kind, const QString& directory) : entry(kind.make(directory))
    {
        // The entry's own form class selects the view. A null result is left for ForEachForm to
        // report, because gtest's ASSERT macros cannot be used in a constructor.
        form.reset(CreateFormView(entry->GetFormClass(), nullptr));
        if (!form)
            return;
        // The entry goes in before OnInitialUpdate, so the first update already has one to work
        // with.
        form->SetEntry(entry.get());
        form->OnInitialUpdate();
        form->resize(900, 700);
        form->show();
        // Delivers the pending show and size events. Without this the geometry could be read
        // before the form has been laid out.
        QApplication::processEvents();
    }
    ~OpenForm()
    {
        // The form goes first, then the queued jobs, and the entry last through its member
        // destructor. A job left in the global list could otherwise run after the entry is gone.
        form.reset();
        GetJobList().RemoveAll();
    }

    void Resize(int width, int height)
    {
        form->resize(width, height);
        QApplication::processEvents();
    }

    QScrollBar* Bar(Qt::Orientation orientation) const
    {
        // Direct children only: lists and text fields inside the form have scroll bars of their
        // own, which must not be found here. Hidden bars are found too, so a test can check that a
        // bar is not shown.
        for (QScrollBar* bar : form->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
            if (bar->orientation() == orientation)
                return bar;
        }
        return nullptr;
    }

    // The shown controls the form's layout places (everything but its scroll bars).
    QList<QWidget*> Controls() const
    {
        QList<QWidget*> controls;
        for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QScrollBar*>(child) && !child->isHidden() && GetDlgCtrlID(child) != 0)
                controls.append(child);
        }
        return controls;
    }

    std::unique_ptr<CTreeEntry> entry;
    std::unique_ptr<CTreeFormView> form;
};

// Returns the first pixel row below all the controls, or 0 for an empty list. QRect::bottom() is
// the last row inside, hence the + 1: a control at y 10 with height 20 has bottom 29 and counts as
// 30.
int LastBottom(const QList<QWidget*>& controls)
{
    int bottom = 0;
    for (QWidget* control : controls)
        bottom = std::max(bottom, control->geometry().bottom() + 1);
    return bottom;
}

int LastRight(const QList<QWidget*>& controls)
{
    int right = 0;
    for (QWidget* control : controls)
        right = std::max(right, control->geometry().right() + 1);
    return right;
}

// Opens each form of the table in a window of 900 × 700 and runs the check on it.
void ForEachForm(const std::function<void(OpenForm&)>& check)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    for (const FormKind& kind : kForms) {
        SCOPED_TRACE(kind.name);
        OpenForm open(kind, directory.path());
        // Ends the whole loop at the first form that cannot be created. An ASSERT inside the check
        // leaves only that call, so the remaining forms still run.
        ASSERT_TRUE(open.form);
        check(open);
    }
}

} // namespace

TEST(FormScrolling, AWindowSmallerThanTheLayoutScrollsToItsLastControl)
{
    ForEachForm([](OpenForm& open) {
        open.Resize(120, 90);
        QScrollBar* horizontal = open.Bar(Qt::Horizontal);
        QScrollBar* vertical = open.Bar(Qt::Vertical);
        ASSERT_TRUE(horizontal && vertical);
        EXPECT_TRUE(horizontal->isVisible());
        EXPECT_TRUE(vertical->isVisible());
        EXPECT_EQ(horizontal->value(), 0);
        EXPECT_EQ(vertical->value(), 0);
        // A page is the height of the window.
        EXPECT_EQ(vertical->pageStep(), 90);

        const QList<QWidget*> controls = open.Controls();
        ASSERT_FALSE(controls.isEmpty());
        const int bottom = LastBottom(controls);
        const int right = LastRight(controls);
        // Makes sure that controls really lie outside the window; otherwise the scrolling below
        // would show nothing.
        EXPECT_GT(bottom, 90);
        EXPECT_GT(right, 120);
        // The layout's extent plus 32; across, the extent ends at the layout's right margin of 8.
        EXPECT_GE(vertical->maximum(), bottom - 90);
        // The maximum does not have the window size taken off. A last right edge of 400 gives 440
        // across, where a window 120 wide would need only 280, so the form can be scrolled past
        // its last control. Down the form only bounds are checked: a last bottom of 300 allows 210
        // to 332.
        EXPECT_LE(vertical->maximum(), bottom + 32);
        EXPECT_EQ(horizontal->maximum(), right + 8 + 32);

        QList<QPoint> before;
        for (QWidget* control : controls)
            before.append(control->pos());
        // These values bring the last edges exactly to the window's border. With a last bottom of
        // 300 the bar goes to 210, and a control at y 280 with height 20 moves to y 70 and ends at
        // 90.
        vertical->setValue(bottom - 90);
        horizontal->setValue(right - 120);
        for (qsizetype index = 0; index < controls.size(); ++index) {
            EXPECT_EQ(controls[index]->pos(), before[index] - QPoint(right - 120, bottom - 90))
                << GetDlgCtrlID(controls[index]);
        }
        EXPECT_EQ(LastBottom(controls), 90) << "the last control ends at the window's bottom";
        EXPECT_EQ(LastRight(controls), 120);

        // The next size message lays the form out from position 0 again.
        open.Resize(130, 100);
        EXPECT_EQ(vertical->value(), 0);
        EXPECT_EQ(horizontal->value(), 0);
        for (qsizetype index = 0; index < controls.size(); ++index)
            EXPECT_EQ(controls[index]->y(), before[index].y()) << GetDlgCtrlID(controls[index]);
    });
}

TEST(FormScrolling, AWindowLargerThanTheLayoutShowsNoScrollBars)
{
    ForEachForm([](OpenForm& open) {
        open.Resize(120, 90);
        ASSERT_TRUE(open.Bar(Qt::Vertical)->isVisible());
        // Scrolled away from 0 first, so that enlarging the window has to reset the position as
        // well as hide the bars.
        open.Bar(Qt::Vertical)->setValue(40);

        open.Resize(1400, 1000);
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            QScrollBar* bar = open.Bar(orientation);
            EXPECT_FALSE(bar->isVisible()) << orientation;
            EXPECT_EQ(bar->value(), 0) << orientation;
        }
        EXPECT_LE(LastBottom(open.Controls()), 1000);
        EXPECT_LE(LastRight(open.Controls()), 1400);
    });
}

TEST(FormScrolling, TheMouseWheelOverTheFormMovesTheVerticalBar)
{
    ForEachForm([](OpenForm& open) {
        const auto wheel = [&open](int delta) {
            // Only the angle delta is filled in; 120 is one notch of a common wheel, and a
            // negative value turns it toward the user. sendEvent delivers at once, so the bar can
            // be read right after it.
            QWheelEvent event(QPointF(5, 5), open.form->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(open.form.get(), &event);
        };
        wheel(-120);
        EXPECT_FALSE(open.Bar(Qt::Vertical)->isVisible()) << "a form that fits ignores the wheel";

        open.Resize(120, 90);
        wheel(-120);
        // The size of the step is left open. What counts is that one notch down moves the bar and
        // one notch up brings it back to 0.
        EXPECT_GT(open.Bar(Qt::Vertical)->value(), 0);
        wheel(120);
        EXPECT_EQ(open.Bar(Qt::Vertical)->value(), 0);
        wheel(120);
        EXPECT_EQ(open.Bar(Qt::Vertical)->value(), 0) << "at the top the wheel goes no further";
    });
}
