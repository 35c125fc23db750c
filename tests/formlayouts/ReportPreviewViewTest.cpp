// The form of a report preview: the memo filled from the selected entry's report only while it is empty,
// the font buttons on the stored font height, the copy as rich text and plain text, the print command
// into the report form, and the preview's answers to the print and save-as-text visitors.

#include "tests/formlayouts/LayoutTestProject.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFormLayoutsHost.h"

#include "formlayouts/CBericht_Vorschau.h"
#include "formlayouts/CBericht_Vorschau_Dialog.h"
#include "formlayouts/CSetup_Bericht.h"
#include "formlayouts/CspBerichtDrucken.h"
#include "formlayouts/CspBerichtTextSpeichern.h"
#include "options/COptions.h"
#include "reports/CBericht.h"
#include "tree/CXMLExport.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/FormViewFactory.h"
#include "ui/CMemoEdit.h"
#include "ui/HelpTopic.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An ancestor that fills every report offered to it with its current line and answers the question
// for an error text.
class ReportingHolder : public TestLayoutHolder
{
public:
    // Takes each request climbing up from the preview. Both casts are tried in turn, and the
    // request then goes on to TestLayoutHolder whatever they found, so the base class keeps giving
    // its own answers.
    int AcceptToTop(CToTop* request) override
    {
        if (auto* setup = dynamic_cast<CSetup_Bericht*>(request)) {
            // Counted before the line is looked at, so an offer counts even if nothing is added to
            // the report.
            ++m_Offers;
            // With an empty m_Line the report stays as the entry offered it. The copy test uses
            // this to get a report without text.
            if (!m_Line.IsEmpty())
                setup->GetReport()->AddText(m_Line, 0, 0, 0);
        }
        if (auto* error = dynamic_cast<CBerichtsErrorText*>(request))
            error->SetErrorText(m_ErrorText);
        return TestLayoutHolder::AcceptToTop(request);
    }

    // Number of times a report was offered for filling. The tests use it to tell a real refill
    // from a mere reload of the form.
    int m_Offers = 0;
    CString m_Line;
    CString m_ErrorText;
};

// Flattens the export into one list, so that a single comparison covers names, values and their
// order: "<name" for a start, "name=text" for a value, "name>" for an end.
class RecordingWriter : public CXMLExportWriter
{
public:
    void WriteValue(const CString& name, const CString& text) override
    {
        m_Lines << name.q() + "=" + text.q();
    }
    void BeginElement(const CString& name) override { m_Lines << "<" + name.q(); }
    void EndElement(const CString& name) override { m_Lines << name.q() + ">"; }

    QStringList m_Lines;
};

// Holds one preview below a ReportingHolder. OpenForm builds the form on demand, because some
// tests must select the entry first and others need no form at all.
class ReportPreviewView : public ::testing::Test
{
protected:
    // Declared before the holder, so it is constructed first and still exists while the holder and
    // the form layouts are destroyed.
    TestFormLayoutsHost m_FormLayoutsHost;
    void SetUp() override
    {
        ASSERT_TRUE(m_Folder.isValid());
        // theOptions is shared by the whole process. The font buttons write to it, so each test
        // starts from 16 and TearDown puts the earlier height back.
        m_SavedHeight = theOptions.Schriftgrose_Berichtvorschau;
        theOptions.Schriftgrose_Berichtvorschau = 16;
        m_Preview = m_Holder.Add(new CBericht_Vorschau);
    }
    // Runs even if the assertion in SetUp fails, which is why m_SavedHeight has a start value. The
    // sendCommand hook may hold a reference to a local variable of the finished test body, so it
    // must not outlive the test.
    void TearDown() override
    {
        theOptions.Schriftgrose_Berichtvorschau = m_SavedHeight;
        SetCurrentTreeEntry(nullptr);
        m_FormLayoutsHost.sendCommand = nullptr;
    }

    // The form as the project tree opens it for the selected entry.
    std::unique_ptr<CBericht_Vorschau_Dialog> OpenForm()
    {
        // The class comes from the entry itself, so a wrong GetFormClass shows up here as a failed
        // cast.
        std::unique_ptr<CTreeFormView> form(CreateFormView(m_Preview->GetFormClass(), nullptr));
        auto* preview = dynamic_cast<CBericht_Vorschau_Dialog*>(form.get());
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return nullptr;
        // Released only after the cast has succeeded: on the early return above, the first pointer
        // still owns the form and deletes it.
        form.release();
        std::unique_ptr<CBericht_Vorschau_Dialog> dialog(preview);
        // The entry is set before the first update. These calls between them fill the memo, as the
        // tests read the report's text right after OpenForm without loading it themselves.
        dialog->SetEntry(m_Preview);
        dialog->OnInitialUpdate();
        Resize(*dialog, QSize(900, 600));
        return dialog;
    }
    // The size message as the project tree sends it to the form it shows.
    static void Resize(QWidget& form, const QSize& size)
    {
        // Qt holds back the resize event of a widget that is not yet shown. The event is therefore
        // sent by hand, and sendEvent returns only after the form has handled it.
        form.resize(size);
        QResizeEvent resize(size, size);
        QApplication::sendEvent(&form, &resize);
    }
    QString MemoText(CBericht_Vorschau_Dialog& dialog) const { return dialog.GetMemo()->GetWindowText().q(); }
    QString PathOf(const char* name) const { return m_Folder.filePath(name); }

    // QTemporaryDir replaces the XXXXXX with a unique name and removes the folder with its
    // contents when the fixture is destroyed.
    QTemporaryDir m_Folder{TestEnvironment::TemporaryRoot() + "/preview-XXXXXX"};
    ReportingHolder m_Holder;
    CBericht_Vorschau* m_Preview = nullptr;
    int m_SavedHeight = 16;
};

} // namespace

// Follows two texts that part ways: the report, renewed by each OnSelect, and the memo, which
// takes the report's text only when it has none of its own.
TEST_F(ReportPreviewView, SelectionRefillsTheReportButTheMemoKeepsItsFirstText)
{
    m_Holder.m_Line = "Erste Auswertung";
    m_Preview->OnSelect();
    auto dialog = OpenForm();
    ASSERT_NE(dialog, nullptr);
    // Still one offer after opening: only OnSelect asks the ancestors, the form just reads what is
    // there.
    EXPECT_EQ(m_Holder.m_Offers, 1);
    EXPECT_TRUE(MemoText(*dialog).contains("Erste Auswertung"));
    // The same object, not an equal one: a refill of the entry's report is at once visible to the
    // form.
    EXPECT_EQ(dialog->GetReport(), m_Preview->GetReport());

    // Selected again: the report is reset and filled anew, the memo keeps what it showed.
    m_Holder.m_Line = "Zweite Auswertung";
    m_Preview->OnSelect();
    // Both ways of refreshing the form are tried on a memo that has text. Neither may replace it,
    // and neither may cause a further offer.
    dialog->LoadFromEntry();
    dialog->RecalculateForm();
    EXPECT_EQ(m_Holder.m_Offers, 2);
    EXPECT_TRUE(MemoText(*dialog).contains("Erste Auswertung"));
    CStringArray lines;
    // The memo cannot show what the report now holds, so the report is rendered directly. The
    // missing first line proves that OnSelect emptied the report before filling it.
    m_Preview->GetReport()->RenderTextLines(&lines, 0);
    QString rendered;
    for (int i = 0; i < lines.GetSize(); ++i)
        rendered += lines.GetAt(i).q() + "\n";
    EXPECT_TRUE(rendered.contains("Zweite Auswertung"));
    EXPECT_FALSE(rendered.contains("Erste Auswertung"));

    // What the user typed is not stored; an emptied memo is filled again.
    dialog->GetMemo()->SetWindowText("getippt");
    dialog->StoreToEntry();
    EXPECT_EQ(dialog->GetEntryChanged(), 0);
    dialog->GetMemo()->SetWindowText("");
    // The report has held the second line since the second OnSelect, so the emptied memo gets that
    // one and not the line it showed at first.
    dialog->LoadFromEntry();
    EXPECT_TRUE(MemoText(*dialog).contains("Zweite Auswertung"));
}

TEST_F(ReportPreviewView, FormPlacesItsControlsAndFollowsTheEditPermission)
{
    auto dialog = OpenForm();
    ASSERT_NE(dialog, nullptr);
    QPushButton* larger = dialog->GetButton(CBericht_Vorschau_Dialog::IDC_FONT_LARGER);
    QPushButton* smaller = dialog->GetButton(CBericht_Vorschau_Dialog::IDC_FONT_SMALLER);
    QPushButton* copy = dialog->GetButton(CBericht_Vorschau_Dialog::IDC_COPY_REPORT);
    ASSERT_TRUE(larger && smaller && copy);
    // Template order from left to right: larger, smaller, copy, one row above the memo.
    EXPECT_LT(larger->x(), smaller->x());
    EXPECT_LT(smaller->x(), copy->x());
    EXPECT_EQ(larger->y(), copy->y());
    // QRect::bottom() is y + height - 1, so the memo may start directly below the button row but
    // not overlap it.
    EXPECT_GT(dialog->GetMemo()->y(), larger->geometry().bottom());
    EXPECT_EQ(dialog->GetMemo()->objectName(), QString("CBericht_Vorschau_PREVIEW"));
    EXPECT_FALSE(larger->toolTip().isEmpty());

    // The memo reaches to 16 pixels before the right edge and 24 before the bottom, at least 200 high.
    const int top = dialog->GetMemo()->y();
    // The second size forces the minimum height: top + 100 - 24 gives top + 76, which is less than
    // top + 200, so the memo ends 100 pixels below the window's edge.
    for (const QSize size : {QSize(900, 600), QSize(500, top + 100)}) {
        SCOPED_TRACE(size.height());
        Resize(*dialog, size);
        const QRect memo = dialog->GetMemo()->geometry();
        // QRect::right() names the last pixel inside, hence the + 1. A width of 900 gives 884, a
        // width of 500 gives 484.
        EXPECT_EQ(memo.right() + 1, size.width() - 16);
        EXPECT_EQ(memo.bottom() + 1, std::max(size.height() - 24, top + 200));
        // Where the memo is taller than the window, its lower part can be reached only by
        // scrolling, so the scroll range has to include it.
        EXPECT_GE(dialog->GetScrollSize().height(), memo.bottom() + 1);
    }

    dialog->SetEditable(false);
    EXPECT_FALSE(larger->isEnabled() || smaller->isEnabled() || copy->isEnabled());
    EXPECT_TRUE(dialog->GetMemo()->IsReadOnly());
    dialog->SetEditable(true);
    EXPECT_TRUE(larger->isEnabled() && smaller->isEnabled() && copy->isEnabled());
    EXPECT_FALSE(dialog->GetMemo()->IsReadOnly());

    // The topic is global and may still hold a value from elsewhere. Emptied first, it can only
    // come from showing the form.
    SetHelpTopic("");
    dialog->show();
    EXPECT_TRUE(GetHelpTopic().q().endsWith("FormCBericht_Vorschau.htm"));
}

TEST_F(ReportPreviewView, FontButtonsMoveTheStoredHeightWithoutBound)
{
    auto dialog = OpenForm();
    ASSERT_NE(dialog, nullptr);
    QPushButton* larger = dialog->GetButton(CBericht_Vorschau_Dialog::IDC_FONT_LARGER);
    QPushButton* smaller = dialog->GetButton(CBericht_Vorschau_Dialog::IDC_FONT_SMALLER);
    // Reads the font afresh on each call, because a copy taken before a click would keep the old
    // size.
    const auto memoFont = [&] { return dialog->GetMemo()->PlainTextEdit()->font(); };
    EXPECT_EQ(memoFont().pixelSize(), 16);
    // QFont::family() gives the family that was asked for, so this holds even where the font is
    // not installed.
    EXPECT_EQ(memoFont().family(), QString("Courier new"));

    struct Step
    {
        QPushButton* button;
        int clicks;
        int height;
        int pixels; // 0: the font's default size
    };
    // Each step starts from the height the one before it left, and a click moves it by 2: 16, 18,
    // 16, then eight clicks down to 0, -2, three more to -8, four up to 0. A negative height is
    // shown by its absolute value, so -8 gives 8 pixels.
    const Step steps[] = {{larger, 1, 18, 18}, {smaller, 1, 16, 16}, {smaller, 8, 0, 0},
                          {smaller, 1, -2, 2}, {smaller, 3, -8, 8},  {larger, 4, 0, 0}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.height);
        for (int i = 0; i < step.clicks; ++i)
            QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(theOptions.Schriftgrose_Berichtvorschau, step.height);
        const QFont font = memoFont();
        // A font sized in points reports a pixel size of -1, so the default may show itself in
        // either unit.
        if (step.pixels > 0) {
            EXPECT_EQ(font.pixelSize(), step.pixels);
        } else {
            // Qt gets no size of 0 or below: the font keeps a real default size.
            EXPECT_TRUE(font.pixelSize() > 0 || font.pointSizeF() > 0);
        }
    }
}

TEST_F(ReportPreviewView, CopyButtonOffersRichTextAndPlainTextAndAnEmptyReportClearsTheClipboard)
{
    m_Holder.m_Line = "Summe 12,50 €";
    m_Preview->OnSelect();
    auto dialog = OpenForm();
    ASSERT_NE(dialog, nullptr);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Known old content, so that a click that copies nothing cannot pass as a copy.
    clipboard->setText("alter Inhalt");
    QTest::mouseClick(dialog->GetButton(CBericht_Vorschau_Dialog::IDC_COPY_REPORT), Qt::LeftButton);
    // The mime data belongs to the clipboard and may become invalid when its content changes, so
    // it is read completely before the next setText.
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat("text/rtf"));
    EXPECT_TRUE(data->data("text/rtf").startsWith("{\\rtf"));
    EXPECT_TRUE(data->hasText());
    EXPECT_TRUE(data->text().contains("Summe 12,50 €"));
    EXPECT_TRUE(data->text().endsWith("\n"));

    m_Holder.m_Line.Empty();
    // The refill adds no line this time, which leaves the report empty. The memo is not touched
    // here, so the cleared clipboard shows that the copy goes by the report.
    m_Preview->OnSelect();
    clipboard->setText("alter Inhalt");
    QTest::mouseClick(dialog->GetButton(CBericht_Vorschau_Dialog::IDC_COPY_REPORT), Qt::LeftButton);
    EXPECT_TRUE(clipboard->text().isEmpty());
}

TEST_F(ReportPreviewView, PrintCommandsGoToTheReportFormWhichPrintsTheEntrysReport)
{
    m_Holder.m_Line = "Gedruckte Auswertung";
    m_Preview->OnSelect();
    auto dialog = OpenForm();
    ASSERT_NE(dialog, nullptr);

    // Without a printer the report form says so: the command reached it.
    qputenv("CUPS_SERVER", PathOf("keine-cups.sock").toUtf8());
    // With a printer present the two commands below would have a real device to work with, so the
    // test stops here rather than go on.
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull())
        << "a printer is still found with CUPS_SERVER pointing nowhere";
    {
        ScriptedMessageBoxes boxes;
        // A result of true means that the command was handled. Both commands end in the same
        // message, so two equal texts are expected.
        EXPECT_TRUE(dialog->OnCommand(CBericht_Form::kPrintCommand, 0));
        EXPECT_TRUE(dialog->OnCommand(CBericht_Form::kPrintDirectCommand, 0));
        EXPECT_EQ(boxes.Texts(), (QStringList{"kein Drucker gefunden", "kein Drucker gefunden"}));
    }

    // Onto a PDF printer the form prints the report the entry filled.
    const QString path = PathOf("vorschau.pdf");
    // Writing a PDF needs no installed printer, so this part works although CUPS has just been
    // made unreachable.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(path);
    ASSERT_TRUE(dialog->PrintTo(printer, false));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_GE(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.getAllText(0).text().contains("Gedruckte Auswertung"));
}

TEST_F(ReportPreviewView, VisitorsPrintAndSaveOnlyForTheCurrentEntry)
{
    m_Holder.m_Line = "Größe 12,50";
    m_Holder.m_ErrorText = "kein Projekt";
    m_Preview->OnSelect();
    UINT printed = 0;
    m_FormLayoutsHost.sendCommand = [&](UINT command) { printed = command; };
    const QString path = PathOf("bericht.txt");
    {
        // The old content is longer than the new report, so bytes left over from it would show
        // after the save. The block closes the file before it is read back.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt, viel länger als der neue Bericht\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    }
    const QByteArray oldBytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Not the current entry: neither visitor does anything but tell the user, with the ancestor's text.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        // A new recorder for each round, so that each visitor has to give exactly one message of
        // its own.
        ScriptedMessageBoxes boxes;
        CspBerichtDrucken print;
        CspBerichtTextSpeichern saveText{CString(path)};
        // The two visitors have different types, and the conditional needs a common one. Casting
        // one side to the base class is enough.
        m_Preview->Accept(save ? static_cast<CSpider*>(&saveText) : &print);
        // The fixed sentence comes first, then the text that ReportingHolder gave to the error
        // request.
        EXPECT_EQ(boxes.Texts(), QStringList{"Bericht konnte nicht markiert werden. kein Projekt"});
    }
    EXPECT_EQ(printed, 0u);
    QFile unchanged(path);
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), oldBytes);
    unchanged.close();

    // The only thing that changes between refusal and success: the same entry now also is the
    // selected one.
    SetCurrentTreeEntry(m_Preview);
    ScriptedMessageBoxes boxes;
    CspBerichtDrucken print;
    m_Preview->Accept(&print);
    // The print visitor does not print by itself but sends a command to the host, which the hook
    // catches here.
    EXPECT_EQ(printed, 57607u);

    CspBerichtTextSpeichern saveText{CString(path)};
    m_Preview->Accept(&saveText);
    EXPECT_EQ(boxes.Count(), 0);
    CStringArray lines;
    // Built from the same rendering the file should hold: UTF-8, with one line feed after each
    // line, the last one included.
    m_Preview->GetReport()->RenderTextLines(&lines, 0);
    QByteArray expected;
    for (int i = 0; i < lines.GetSize(); ++i)
        expected += lines.GetAt(i).q().toUtf8() + "\n";
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_EQ(bytes, expected);
    // Two empty results would also be equal, so the text itself is looked for. Its umlaut and
    // sharp s check the encoding.
    EXPECT_TRUE(bytes.contains(QString("Größe 12,50").toUtf8()));
    EXPECT_FALSE(bytes.contains("\r"));
    // The file took the place of the old one: nothing else is left in the folder.
    EXPECT_EQ(QDir(m_Folder.path()).entryList(QDir::Files), QStringList{"bericht.txt"});

    // A folder that does not exist: the user is told, nothing is written.
    CspBerichtTextSpeichern nowhere(CString(PathOf("fehlt/bericht.txt")));
    m_Preview->Accept(&nowhere);
    // The recorder is the one that counted 0 after the two successful visits, so this message
    // belongs to the missing folder alone.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().front().contains("konnte nicht geschrieben werden"));
}

TEST_F(ReportPreviewView, XmlExportWritesThePageNumbersAndTheDataNote)
{
    // The page count is set to a known 3, while the current page is asked from the report when the
    // expected list is built.
    m_Preview->GetReport()->SetPageCount(3);
    RecordingWriter writer;
    CXMLExport visitor(&writer);
    EXPECT_EQ(m_Preview->Accept(&visitor), 1);
    const QStringList expected = {
        "<Bericht_Vorschau", QString("Seite=%1").arg(m_Preview->GetReport()->GetCurrentPage()),
        "Seiten=3",          "DataNoteId=-",
        "Bericht_Vorschau>",
    };
    // Comparing the whole list also fails on an additional value or a changed order, not only on a
    // missing line.
    EXPECT_EQ(writer.m_Lines, expected);
}
