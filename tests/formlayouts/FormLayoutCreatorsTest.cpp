// Form-layout elements built from clipboard data (the "_xml" format or plain text, through the real
// in-process clipboard) and as new children inserted by a command.

#include "tests/formlayouts/FormLayoutTestTree.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CRahmenelement.h"
#include "formlayouts/FormLayoutClipboardFormats.h"
#include "platform/CException.h"
#include "platform/ClipboardFormats.h"
#include "tree/CDataNote.h"
#include "tree/DefinitionEntryCreators.h"
#include "tree/NewChildGuard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The data the clipboard holds after the text was set there under the format, or as plain text (0).
const QMimeData* PutOnClipboard(const CString& text, UINT format)
{
    // The clipboard takes ownership in setMimeData, so the data is not deleted here.
    auto* data = new QMimeData;
    if (format)
        SetClipboardFormatText(data, format, text);
    else
        data->setText(text.q());
    QGuiApplication::clipboard()->setMimeData(data);
    // The result belongs to the clipboard and is good only until the next text is put there, so
    // callers must not use an earlier pointer after another call.
    return QGuiApplication::clipboard()->mimeData();
}

// Counts constructed minus destroyed objects, so an entry that was never freed leaves it above 0.
int g_LiveThrowingTexts = 0;

// Loads like its base class and then fails, which leaves an entry that is already filled when the
// exception passes through the creator.
class ThrowingText : public CFormular_Text
{
public:
    ThrowingText() { ++g_LiveThrowingTexts; }
    ~ThrowingText() override { --g_LiveThrowingTexts; }
    int LoadFromXml(TiXmlElement* element, CTreeEntry* parent) override
    {
        CFormular_Text::LoadFromXml(element, parent);
        throw CException("Eingabe ungültig");
    }
};

} // namespace

// Both ways must give the same element. It knows its parent but is in no list: the parent's list
// is not even created, and inserting is left to the caller.
TEST(FormLayoutCreatorsTest, AnElementIsBuiltFromItsXmlFormatAndFromPlainText)
{
    // Has to come first, since the source is asked for its registered format below.
    RegisterFormLayoutClipboardFormats();
    CFormular_Text source;
    source.SetBezeichnung(QString::fromUtf8("Łódź"));
    source.SetText("[Bezeichnung]");
    source.SetX(2.5);
    source.SetFett(1);
    TestElementContainer parent;
    // The 0 makes PutOnClipboard offer the same XML as plain text only.
    for (UINT format : {source.GetXmlClipboardFormat(), 0u}) {
        SCOPED_TRACE(format);
        const QMimeData* data = PutOnClipboard(source.ToXmlText(), format);
        // The caller owns the element that is returned.
        std::unique_ptr<CFormular_Text> text(CFormular_Text::CreateFromClipboard(data, &parent));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetBezeichnungValue().q(), QString::fromUtf8("Łódź"));
        EXPECT_EQ(text->GetText(), "[Bezeichnung]");
        EXPECT_EQ(text->GetX(), 2.5);
        EXPECT_EQ(text->GetFett(), 1);
        EXPECT_EQ(text->GetParent(), &parent);
        EXPECT_EQ(text->GetParentObArray(), nullptr);
        EXPECT_EQ(parent.m_Elemente, nullptr);
    }
}

// The class that is asked decides what is built, and it looks for its own element name in the
// text. Where none is found the answer is null, not an empty element.
TEST(FormLayoutCreatorsTest, EachClassReadsOnlyTheFirstElementOfItsOwnName)
{
    CFormular_Linie line;
    line.SetX2(19.0);
    const QMimeData* data = PutOnClipboard(line.ToXmlText(), line.GetXmlClipboardFormat());
    std::unique_ptr<CFormular_Linie> pasted(CFormular_Linie::CreateFromClipboard(data, nullptr));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetX2(), 19.0);
    // The text element finds no element of its name, whether in its own format or in plain text.
    EXPECT_EQ(CFormular_Text::CreateFromClipboard(data, nullptr), nullptr);
    // This replaces the clipboard's content, so the pointer in "data" must not be used from here
    // on.
    EXPECT_EQ(CFormular_Text::CreateFromClipboard(PutOnClipboard(line.ToXmlText(), 0), nullptr), nullptr);

    // "TypeOf" is not read, the root may have any name, and only the first element counts.
    const CString text =
        "<Ablage><Formular_Text TypeOf=\"Formular_Linie\"><Text>erstes</Text></Formular_Text>"
        "<Formular_Text><Text>zweites</Text></Formular_Text></Ablage>";
    std::unique_ptr<CFormular_Text> first(CFormular_Text::CreateFromXmlText(text, "Formular_Text", nullptr));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText(), "erstes");

    struct Made
    {
        const char* name;
        // Returning the base class lets one table hold the creators of all five classes, although
        // each returns its own type.
        std::function<CTreeEntry*(const CString&)> create;
    };
    const Made classes[] = {
        {"Formular_Text",
         [](const CString& t) { return CFormular_Text::CreateFromXmlText(t, "Formular_Text", nullptr); }},
        {"Formular_Linie",
         [](const CString& t) { return CFormular_Linie::CreateFromXmlText(t, "Formular_Linie", nullptr); }},
        {"Formular_Bitmap",
         [](const CString& t) { return CFormular_Bitmap::CreateFromXmlText(t, "Formular_Bitmap", nullptr); }},
        {"Layouteinstellungen",
         [](const CString& t) {
             return CLayouteinstellungen::CreateFromXmlText(t, "Layouteinstellungen", nullptr);
         }},
        {"Rahmenelement",
         [](const CString& t) { return CRahmenelement::CreateFromXmlText(t, "Rahmenelement", nullptr); }},
    };
    for (const Made& made : classes) {
        SCOPED_TRACE(made.name);
        std::unique_ptr<CTreeEntry> entry(
            made.create(QString("<Root><%1 iID=\"4\"/></Root>").arg(made.name)));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetTypeName(), made.name);
        EXPECT_EQ(entry->GetPropertyValue("DataNoteId"), "4");
        // Empty text, text that is no XML, a root without children, a foreign child and a tag left
        // open must all end in null, without an exception.
        for (const char* wrong :
             {"", "kein XML", "<Root/>", "<Root><Formular_Gruppe/></Root>", "<Root><a></Root>"}) {
            SCOPED_TRACE(wrong);
            EXPECT_EQ(made.create(wrong), nullptr);
        }
    }
    // Missing clipboard data, and data that offers no format at all, are also answered with null.
    EXPECT_EQ(CFormular_Text::CreateFromClipboard(nullptr, nullptr), nullptr);
    QMimeData empty;
    EXPECT_EQ(CFormular_Text::CreateFromClipboard(&empty, nullptr), nullptr);
}

TEST(FormLayoutCreatorsTest, FormatZeroAndAFrameElementUnderItsOwnFormat)
{
    CRahmenelement frame;
    // Works on data of its own and leaves the clipboard alone.
    const UINT format = frame.GetXmlClipboardFormat();
    QMimeData data;
    SetClipboardFormatText(&data, format, frame.ToXmlText());
    std::unique_ptr<CRahmenelement> pasted(
        CRahmenelement::CreateFromClipboardFormat(&data, format, "Rahmenelement", nullptr));
    EXPECT_NE(pasted, nullptr);
    // A format that failed to register is treated as not offered.
    EXPECT_EQ(CRahmenelement::CreateFromClipboardFormat(&data, 0, "Rahmenelement", nullptr), nullptr);
}

// The entry is constructed and loaded with "halb" before the exception comes. The creator must
// delete it and still let the exception reach the caller, so the count has to be back at 0.
TEST(FormLayoutCreatorsTest, AnExceptionWhileReadingFreesTheHalfBuiltEntry)
{
    const CString text = "<Root><Formular_Text><Text>halb</Text></Formular_Text></Root>";
    EXPECT_THROW(CreateFromXmlTextAs<ThrowingText>(text, "Formular_Text", nullptr), CException);
    EXPECT_EQ(g_LiveThrowingTexts, 0);
}

// The new element exists from BeginNewEntry on, but it joins the list only when the guard is
// destroyed. Until then the caller can fill it in or cancel.
TEST(FormLayoutCreatorsTest, ANewElementStandsFirstInTheContainersList)
{
    TestLayoutDocument document;
    TestElementContainer* container = document.m_Root;
    CFormular_Linie* existing = container->Add(new CFormular_Linie);
    // Adding the existing line may already have marked the document and sent hints. Both are
    // cleared so that the checks below see only what the new entry causes.
    document.SetModifiedFlag(FALSE);
    document.m_View.m_Hints.clear();

    // Declared outside the block because the element is checked after the guard is gone; by then
    // it is in the container's list.
    CFormular_Text* created = nullptr;
    {
        std::unique_ptr<NewChildGuard> scope =
            CFormular_Text::BeginNewEntry(container, &container->m_Elemente, 0);
        created = static_cast<CFormular_Text*>(scope->GetNewEntry());
        ASSERT_NE(created, nullptr);
        EXPECT_TRUE(document.IsModified());
        EXPECT_NE(created->GetDataNote(), nullptr);
        // Still only the old line, although the document already counts as modified and the new
        // element has its note.
        EXPECT_EQ(container->m_Elemente->GetSize(), 1);
        created->SetText("neu");
    }
    // The guard has ended: the new element is at index 0 and the old line has moved to 1.
    ASSERT_EQ(container->m_Elemente->GetSize(), 2);
    EXPECT_EQ(container->m_Elemente->GetAt(0), created);
    EXPECT_EQ(container->m_Elemente->GetAt(1), existing);
    EXPECT_EQ(created->GetParent(), container);
    EXPECT_EQ(created->GetParentObArray(), container->m_Elemente);
    ASSERT_FALSE(document.m_View.m_Hints.isEmpty());
    EXPECT_EQ(document.m_View.m_Hints.front().kind, "AddChild");
    // The first hint must name the new element itself, so that a view can show the right entry.
    EXPECT_EQ(document.m_View.m_Hints.front().entry, created);

    // A container without a list gets one; a cancelled scope inserts nothing.
    TestElementContainer empty;
    {
        std::unique_ptr<NewChildGuard> scope =
            CLayouteinstellungen::BeginNewEntry(&empty, &empty.m_Elemente, 0);
        // The list is created at the start of the scope and not on insertion, so it stays behind,
        // empty, even after a cancel.
        ASSERT_NE(empty.m_Elemente, nullptr);
        scope->SetCancelled(1);
    }
    EXPECT_EQ(empty.m_Elemente->GetSize(), 0);
    {
        // A guard that is left alone inserts its entry, here into the list that the cancelled
        // scope left behind.
        std::unique_ptr<NewChildGuard> scope = CFormular_Bitmap::BeginNewEntry(&empty, &empty.m_Elemente, 0);
    }
    ASSERT_EQ(empty.m_Elemente->GetSize(), 1);
    EXPECT_NE(dynamic_cast<CFormular_Bitmap*>(empty.m_Elemente->GetAt(0)), nullptr);
}
