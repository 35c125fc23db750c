// The "Ordnername" dialog with its data object: the preset name, OK and cancel, and the stored form.

#include "app/CNameDesOrdners.h"
#include "app/CAboutbox.h"
#include "app/CMainOp.h"
#include "app/CNameDesOrdners_Dialog.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/CRuntimeClass.h"
#include "tests/app/ShownMainFrame.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs the script once on the dialog when it shows; answers whether it was shown.
bool RunShown(CNameDesOrdners& data, const std::function<void(CNameDesOrdners_Dialog&)>& script, BOOL& result)
{
    // The watcher must exist before Run, which comes back only after the dialog is closed. The
    // script therefore has to end with OnOK or OnCancel. Run's own answer leaves through the
    // reference, since the return value tells whether the script ran.
    WhenShown<CNameDesOrdners_Dialog> shown([&](CNameDesOrdners_Dialog& dialog) {
        script(dialog);
        return true;
    });
    result = data.Run(nullptr);
    return shown.Ran();
}

// Gives null when the control is missing or of another class, so a test can assert on it before
// use.
CNotifyChangeEdit* NameEdit(CNameDesOrdners_Dialog& dialog)
{
    return dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(&dialog, CNameDesOrdners_Dialog::IDC_NAME));
}

QByteArray Stored(CNameDesOrdners& data)
{
    CMemFile file;
    {
        // The archive buffers what it is given and flushes when it is closed, so it must go out of
        // scope before the bytes are taken from the file.
        CArchive archive(&file, CArchive::store);
        data.Serialize(archive);
    }
    return file.GetData();
}

// The archive name matters to the data object: "." marks a copy archive, while the default empty
// name is an ordinary load.
void Load(CNameDesOrdners& data, const QByteArray& bytes, const CString& archiveName = CString())
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    archive.SetFileName(archiveName);
    data.Serialize(archive);
}

} // namespace

TEST(CNameDesOrdnersTest, ThePresetNameIsShownAndOkTakesTheEditedOne)
{
    CNameDesOrdners data;
    data.SetName("Vorgabe");
    QString shownName;
    QString controlKey;
    BOOL result = FALSE;
    ASSERT_TRUE(RunShown(
        data,
        [&](CNameDesOrdners_Dialog& dialog) {
            CNotifyChangeEdit* edit = NameEdit(dialog);
            ASSERT_NE(edit, nullptr);
            // Text and key are copied out while the dialog is open and compared after Run has
            // returned.
            shownName = edit->GetWindowText();
            controlKey = edit->objectName();
            EXPECT_EQ(dialog.windowTitle(), "Ordnername");
            // Without the selection the typed text would be added to "Vorgabe" instead of
            // replacing it.
            edit->LineEdit()->selectAll();
            QTest::keyClicks(edit->LineEdit(), "Rechnungen 2027");
            dialog.OnOK();
        },
        result));
    EXPECT_EQ(shownName, "Vorgabe");
    EXPECT_EQ(controlKey, "CNameDesOrdners_NAME_DES_NEUEN_ORDNERS");
    EXPECT_TRUE(result);
    EXPECT_EQ(data.GetName(), "Rechnungen 2027");
}

TEST(CNameDesOrdnersTest, CancelKeepsTheOldName)
{
    CNameDesOrdners data;
    data.SetName("Vorgabe");
    // Starts as the opposite of the expected answer, so FALSE can come from Run alone.
    BOOL result = TRUE;
    ASSERT_TRUE(RunShown(
        data,
        [](CNameDesOrdners_Dialog& dialog) {
            // The edit now differs from the stored name, which makes the check below meaningful:
            // cancelling must drop the typed text.
            QTest::keyClicks(NameEdit(dialog)->LineEdit(), " neu");
            dialog.OnCancel();
        },
        result));
    EXPECT_FALSE(result);
    EXPECT_EQ(data.GetName(), "Vorgabe");
}

TEST(CNameDesOrdnersTest, StoredFormIsTheSchemaAndTheName)
{
    CNameDesOrdners data;
    data.SetName("Post");
    const QByteArray bytes = Stored(data);
    // int32 1, then the name in the archive's string form.
    CMemFile expected;
    {
        // Writing the expectation through the same operators avoids spelling out the string form
        // here. The number 1 is an int and takes four bytes.
        CArchive archive(&expected, CArchive::store);
        archive << 1 << CString("Post");
    }
    EXPECT_EQ(bytes, expected.GetData());
    // Pins the byte order, lowest byte first. The length is given because the zero bytes would
    // otherwise end the literal after one character.
    EXPECT_EQ(bytes.left(4), QByteArray("\x01\x00\x00\x00", 4));

    CNameDesOrdners read;
    // A name set beforehand shows that the load replaces it.
    read.SetName("alt");
    Load(read, bytes);
    EXPECT_EQ(read.GetName(), "Post");

    // Another schema carries no name: a load empties the name first, the copy archive keeps it.
    const QByteArray unknown("\x02\x00\x00\x00", 4);
    CNameDesOrdners plain;
    plain.SetName("bleibt nicht");
    Load(plain, unknown);
    EXPECT_EQ(plain.GetName(), "");
    CNameDesOrdners copy;
    copy.SetName("bleibt");
    Load(copy, unknown, ".");
    EXPECT_EQ(copy.GetName(), "bleibt");

    // Kept in the schema it was read in, an object of another schema writes nothing.
    SetKeepSchemaFlag(true);
    CNameDesOrdners kept;
    Load(kept, unknown);
    // The flag is put back straight after the load so that it does not reach later tests. The
    // object has already noted schema 2 and keeps it while the flag is off, so storing it yields
    // no bytes at all, not even the schema number.
    SetKeepSchemaFlag(false);
    EXPECT_EQ(kept.GetStoreSchema(), 2);
    EXPECT_TRUE(Stored(kept).isEmpty());
}

TEST(CNameDesOrdnersTest, BothDataObjectsAreMadeByTheirClassNames)
{
    for (const char* name : {"CNameDesOrdners", "CAboutbox"}) {
        CRuntimeClass* type = CRuntimeClass::FromName(name);
        ASSERT_NE(type, nullptr) << name;
        // CreateObject hands over a new heap object, which the caller has to delete.
        std::unique_ptr<CObject> made(type->CreateObject());
        ASSERT_NE(made, nullptr) << name;
        EXPECT_STREQ(made->GetRuntimeClass()->m_lpszClassName, name);
    }
    // The static_cast relies on the loop above having shown that this name yields a CAboutbox. A
    // newly made one carries the program's version text without any further call.
    std::unique_ptr<CObject> made(CRuntimeClass::FromName("CAboutbox")->CreateObject());
    EXPECT_EQ(static_cast<CAboutbox*>(made.get())->GetVersion(), ProgramVersionText());
}
