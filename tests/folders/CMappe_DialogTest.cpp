// The binder form driven offscreen: the name and the comment go into the binder only when they differ
// from the binder's.

#include "folders/CMappe_Dialog.h"

#include "folders/CMappe.h"
#include "tree/CJobList.h"
#include "tree/FormViewFactory.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

// Each row starts with a new binder holding "Steuer" and "2024", so the expected flag belongs to a
// single exchange. The first row puts the same texts back and expects 0; the other two change one
// text each and expect 1.
TEST(CMappe_Dialog, NameAndCommentAreSavedOnlyWhenTheyChanged)
{
    const struct
    {
        CString name;
        CString comment;
        int changed;
    } cases[] = {
        {"Steuer", "2024", 0},
        {"Steuer 2024", "2024", 1},
        {"Steuer", "Belege", 1},
    };
    for (const auto& row : cases) {
        CMappe binder;
        binder.SetBezeichnungText("Steuer");
        binder.SetKommentar("2024");
        // Emptied per row, so that the later check proves this form set the topic and not the form
        // of the row before.
        SetHelpTopic("");
        std::unique_ptr<CMappe_Dialog> form(
            dynamic_cast<CMappe_Dialog*>(CreateFormView(binder.GetFormClass(), nullptr)));
        ASSERT_NE(form, nullptr);
        form->SetEntry(&binder);
        form->OnInitialUpdate();
        form->show();
        QApplication::processEvents();
        EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCMappe.htm"));
        auto* name = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(form.get(), CMappe_Dialog::IDC_BEZEICHNUNG));
        auto* comment =
            dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(form.get(), CMappe_Dialog::IDC_KOMMENTAR));
        ASSERT_TRUE(name && comment);
        EXPECT_EQ(name->GetWindowText(), "Steuer");
        EXPECT_EQ(comment->GetWindowText(), "2024");

        name->SetText(row.name);
        comment->SetText(row.comment);
        // With true the texts go from the controls into the binder; until then the binder keeps
        // its old values.
        form->ExchangeData(true);
        EXPECT_EQ(form->GetEntryChanged(), row.changed) << row.name.q().toStdString();
        EXPECT_EQ(binder.GetBezeichnungText(), row.name);
        EXPECT_EQ(binder.GetKommentar(), row.comment);
        // The form holds a pointer to the binder, so it goes first; the process-wide job list is
        // emptied before the next row.
        form.reset();
        GetJobList().RemoveAll();
    }
}
