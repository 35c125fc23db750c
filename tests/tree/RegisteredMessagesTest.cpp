// The registered messages: one number per name in any letter case, the same for the start-up's second
// registration, for the edits and form views that register their own, and distinct between names.

#include "tree/RegisteredMessages.h"

#include "platform/RegisteredMessage.h"
#include "ui/CNotifyChangeEdit.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The globals already hold their numbers when the test starts, so the call to
// RegisterStartupMessages inside it is a repeat registration.
TEST(RegisteredMessagesTest, EveryNameHasOneNumberInAnyLetterCase)
{
    // Both numbers are copied by value before the call. A reference would follow the global and
    // could not show that the repeat had changed it.
    const UINT returnPressed = g_nReturnPressedMessage;
    const UINT ctrlSpace = g_nCtrlSpacePressedMessage;
    RegisterStartupMessages();
    EXPECT_EQ(g_nReturnPressedMessage, returnPressed);
    EXPECT_EQ(g_nCtrlSpacePressedMessage, ctrlSpace);

    const struct
    {
        // The row refers to the global itself, so the comparisons below use the number it holds
        // after the repeated registration.
        const UINT& number;
        const char* otherCase;
    } rows[] = {
        {g_nReturnPressedMessage, "TORANRETURNPRESSED"},
        {g_nSpacePressedMessage, "TORANSPACEPRESSED"},
        {g_nCtrlSpacePressedMessage, "TORANCTRLSPACEPRESSED"},
        {g_nDeletePressedMessage, "toranDeletePressed"},
        {g_nMarkedTreeEntryChangedMessage, "TORANMarkedTreeEntryChanged"},
        {g_nExpandItemMessage, "TORANEXPANDITEM"},
        {g_nColapseItemMessage, "TORANCOLAPSEITEM"},
        {g_nScrollLeftMessage, "TORANSCROLLLEFT"},
        {g_nSelectNextMessage, "TORANSelectNext"},
        {g_nSelectPrevMessage, "TORANSelectPrev"},
        {g_nDocumentPreviewChangedMessage, "TORANDocumentPreviewChanged"},
        {g_nPostCreateWindowMessage, "TORANPostCreateWindow"},
        {g_nTreeFileDeleteMessage, "TORANTreeFileDelete"},
        {g_nRefreshRequestMessage, "divuzureridudizovevi"},
        {g_nEditChangedMessage, "duderoviderar"},
        {g_nEditPlusKeyMessage, "REZURIVOZORIVURI"},
        {g_nFormViewChangedMessage, "devorevoredurEDAZER"},
    };
    // A set drops duplicates, so two names sharing one number would leave fewer than the 17
    // entries of the table.
    QSet<UINT> numbers;
    for (const auto& row : rows) {
        // Registering a known name again hands back its existing number, and the spelling here
        // differs from the registered one in letter case only. A misspelt row would get a fresh
        // number and fail.
        EXPECT_EQ(RegisterWindowMessage(row.otherCase), row.number) << row.otherCase;
        numbers.insert(row.number);
    }
    EXPECT_EQ(numbers.size(), static_cast<qsizetype>(std::size(rows)));
}

TEST(RegisteredMessagesTest, TheEditsAndTheTableSendTheSameNumbers)
{
    EXPECT_EQ(CNotifyChangeEdit::ChangedMessage(), g_nEditChangedMessage);
    EXPECT_EQ(CNotifyChangeEdit::PlusKeyMessage(), g_nEditPlusKeyMessage);
}

} // namespace
