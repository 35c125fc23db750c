/*
 * Checks the assistant's tutor, a tree of tips that hold actions, through its archive format and
 * its display in a list widget. Stored writes an object into memory through an archive, and
 * LoadCause reads a tutor back and turns an archive exception into a value that can be compared.
 * The tests build small trees, store them, and then load the bytes whole, cut short or with an
 * unfitting element. Tips and actions are created with new and handed to their containers, and the
 * tests do not delete them.
 */
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "tests/support/TestEnvironment.h"
#include "ui/CTutor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>

#include <memory>

namespace {

// An action with a caption of the test's choosing; FillList obtains the caption through the
// overridden GetText.
class TextAction : public CAssAktion
{
public:
    explicit TextAction(const QString& text) : m_Text(text) {}
    CString GetText() override { return m_Text; }
    QString m_Text;
};

QByteArray Stored(CObject& object)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive << &object;
    // The archive buffers what it writes, so it has to be closed before the file's data is taken.
    archive.Close();
    return file.GetData();
}

TEST(AssistantTips, TutorWithTipsAndActionsReadsBackFromItsArchive)
{
    CTutor tutor;
    auto* tip = new CAssTipp;
    tip->GetActions().Add(new CAssAktion);
    tip->GetActions().Add(new CAssAktion);
    tutor.GetTips().Add(tip);
    tutor.GetTips().Add(new CAssTipp);

    // The archive works on the address of the file, so the file is declared first and destroyed
    // last.
    CMemFile file(Stored(tutor));
    CArchive loading(&file, CArchive::load);
    CObject* object = nullptr;
    loading >> object;
    // The cast gives null for an object of another class, and the assertion then ends the test
    // before the tutor is used.
    std::unique_ptr<CTutor> read(dynamic_cast<CTutor*>(object));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetTips().GetSize(), 2);
    EXPECT_EQ(read->GetTips().GetAt(0)->GetActions().GetSize(), 2);
    EXPECT_EQ(read->GetTips().GetAt(1)->GetActions().GetSize(), 0);
}

TEST(AssistantTips, StoredTutorFixtureLoadsAndIsWrittenBackByteForByte)
{
    QFile fixture(TestEnvironment::DataFolder() + "/tutor-two-tips.bin");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray bytes = fixture.readAll();
    CMemFile file(bytes);
    CArchive loading(&file, CArchive::load);
    CObject* object = nullptr;
    loading >> object;
    std::unique_ptr<CTutor> tutor(dynamic_cast<CTutor*>(object));
    ASSERT_TRUE(tutor);
    ASSERT_EQ(tutor->GetTips().GetSize(), 2);
    EXPECT_EQ(tutor->GetTips().GetAt(0)->GetActions().GetSize(), 2);
    // Compared as hex text so that a difference can be read in the failure message.
    EXPECT_EQ(Stored(*tutor).toHex(), bytes.toHex());
}

TEST(AssistantTips, AnotherStoreSchemaWritesNothingAndAnotherSchemaReadsNothing)
{
    CAssTipp tip;
    tip.GetActions().Add(new CAssAktion);
    tip.SetStoreSchema(2);
    CMemFile empty;
    {
        CArchive archive(&empty, CArchive::store);
        tip.Serialize(archive);
        archive.Close();
    }
    EXPECT_EQ(empty.GetLength(), 0u);

    // Six bytes: the reader takes the first four, meets a schema it does not handle and stops,
    // which leaves two.
    const QByteArray schema2 = QByteArray::fromHex("02000000"
                                                   "0100");
    CMemFile file(schema2);
    CArchive loading(&file, CArchive::load);
    CAssTipp other;
    other.Serialize(loading);
    char rest[8];
    // Asking for eight bytes returns the two that are left, which shows how far Serialize read.
    EXPECT_EQ(loading.Read(rest, sizeof rest), 2u);
    EXPECT_EQ(other.GetActions().GetSize(), 0);
}

TEST(AssistantTips, FillListAppendsTheActionTextsCutTo128Characters)
{
    CAssTipp tip;
    auto* shortAction = new TextAction("Scannen");
    auto* longAction = new TextAction(QString(200, 'x'));
    tip.GetActions().Add(shortAction);
    tip.GetActions().Add(longAction);
    // No list is set yet, so this call must do nothing; the count of 3 below is the old entry plus
    // two texts from the second call.
    tip.FillList();

    QListWidget list;
    list.addItem("vorher");
    g_pAssistantTipList = &list;
    tip.FillList();
    // The widget is local, so the global pointer is cleared before the widget goes away.
    g_pAssistantTipList = nullptr;
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1)->text(), "Scannen");
    EXPECT_EQ(list.item(2)->text().size(), 128);
    // Each entry carries the pointer of its action, which leads from a chosen entry back to the
    // action.
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).value<void*>(), shortAction);
}

// Returns none when loading ends without an archive exception. A caller that passes a pointer
// receives the tutor; otherwise it is freed inside the try block. The static cast relies on
// ReadObject having checked the class it was given.
CArchiveException::Cause LoadCause(const QByteArray& bytes, std::unique_ptr<CTutor>* tutor = nullptr)
{
    try {
        CMemFile file(bytes);
        CArchive loading(&file, CArchive::load);
        std::unique_ptr<CObject> object(loading.ReadObject(RUNTIME_CLASS(CTutor)));
        if (tutor)
            tutor->reset(static_cast<CTutor*>(object.release()));
    } catch (const CArchiveException& error) {
        return error.m_cause;
    }
    return CArchiveException::none;
}

TEST(AssistantTips, TipStoredTwiceIsRefusedAsBadFormat)
{
    CTutor tutor;
    auto* tip = new CAssTipp;
    tip->GetActions().Add(new CAssAktion);
    tutor.GetTips().Add(tip);
    // The same pointer a second time is stored as a reference to the earlier object, not as a new
    // tip, and loading refuses that.
    tutor.GetTips().Add(tip);
    const QByteArray bytes = Stored(tutor);
    // Takes the second entry out again, so that the tutor holds the tip once when it is destroyed.
    tutor.GetTips().RemoveAt(1);
    EXPECT_EQ(LoadCause(bytes), CArchiveException::badIndex);
}

TEST(AssistantTips, ElementOfAnotherClassIsDroppedAndAnyTruncationFreesWhatWasRead)
{
    CTutor tutor;
    auto* first = new CAssTipp;
    first->GetActions().Add(new CAssAktion);
    first->GetActions().Add(new CAssAktion);
    tutor.GetTips().Add(first);
    // Adding through the base array gets past the typed Add, which puts an action between two
    // tips.
    static_cast<CObArray&>(tutor.GetTips()).Add(new CAssAktion);
    tutor.GetTips().Add(new CAssTipp);
    const QByteArray bytes = Stored(tutor);

    std::unique_ptr<CTutor> read;
    ASSERT_EQ(LoadCause(bytes, &read), CArchiveException::none);
    // Three elements were stored and two remain; the tip behind the dropped action is still read
    // and moves up to index 1.
    ASSERT_EQ(read->GetTips().GetSize(), 2);
    EXPECT_EQ(read->GetTips().GetAt(0)->GetActions().GetSize(), 2);
    // Tries every length from 0 to one byte short of the whole; each cut must end in the
    // end-of-file cause.
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_EQ(LoadCause(bytes.left(length)), CArchiveException::endOfFile) << length;
}

} // namespace
