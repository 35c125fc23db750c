/*
 * Builds and runs the settings dialog. The controls of its eight pages are direct children of the
 * dialog, and a change of tab hides and shows them instead of swapping page widgets. Values go
 * from the COptions object into the m_ members (InitValues), between members and controls in
 * DoDataExchange, and after "Ok" back into the object (StoreValues) and on to the registry. The
 * Office and LibreOffice switches and a picked decimal separator skip this path and reach the
 * object at once. Size messages drive the layout, and m_bInitialised keeps them from touching the
 * settings before the controls are filled.
 */
#include "options/COptions_Dialog.h"

#include "options/COptions.h"
#include "options/ExternalProgramChecks.h"
#include "options/OllamaModelListHook.h"
#include "platform/MessageBox.h"
#include "platform/RegisteredMessage.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"
#include "ui/CCheckBox.h"
#include "ui/CDataExchange.h"
#include "ui/CDirectorySelection.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CNumEdit.h"
#include "ui/CStackedLayout.h"
#include "ui/CTransparentStatic.h"
#include "ui/CVerticalIconTabCtrl.h"
#include "ui/CWin11VisualManager.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/LayoutScale.h"
#include "ui/WindowFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Control ids of the dialog.
enum : int
{
    // An id ties a control to its setting: the exchange looks the control up by the controlId
    // column of the settings list, so an id has to change in both places. The "..." button of a
    // folder edit has no name here but must bear the edit's id plus one (IDC_PROJECTS 1025, button
    // 1026), because BuildPages finds it by that sum. Plain numbers used in BuildPages belong to
    // the same number space.
    IDC_TABS = 1000,
    IDC_LANGUAGE = 1001,
    IDC_SEPARATOR = 1003,
    IDC_MAIL_METHOD = 1005,
    IDC_MAIL_ADDRESS = 1007,
    IDC_REPORT_FONT_SIZE = 1019,
    IDC_DIALOG_FONT_PERCENT = 1022,
    IDC_PROJECTS = 1025,
    IDC_TEMPLATES = 1028,
    IDC_INBOX = 1031,
    IDC_DOCUMENTS = 1034,
    IDC_ALTERNATIVE_DOCUMENTS = 1037,
    IDC_EDITOR = 1042,
    IDC_OCR_FOLDER = 1045,
    IDC_BLACK_WHITE = 1056,
    IDC_GREYSCALE = 1058,
    IDC_COLOUR = 1060,
    IDC_EXTENSIONS = 1062,
    IDC_PREVIEW_EXTENSIONS = 1064,
    IDC_OFFICE = 1067,
    IDC_WORD = 1068,
    IDC_EXCEL = 1069,
    IDC_OUTLOOK = 1070,
    IDC_LIBREOFFICE = 1071,
    IDC_LIBREOFFICE_LABEL = 1072,
    IDC_LIBREOFFICE_PATH = 1073,
    IDC_LIBREOFFICE_BROWSE = 1074,
    IDC_CONVERT_BAT = 1075,
    IDC_OCR_PROGRAM = 1085,
    IDC_OCR_BROWSE = 1086,
    IDC_OCR_ARGUMENTS = 1087,
    IDC_PROMPT_FOLDER = 1093,
    IDC_CANCEL = 1098,
    IDC_OK = 1099,
    IDC_CHECK_CONVERSION = 1100,
    IDC_CONVERSION_STATUS = 1101,
    IDC_CHECK_OCR = 1102,
    IDC_OCR_STATUS = 1103,
    IDC_MODEL = 1111,
    IDC_LOAD_MODELS = 1112,
    IDC_AI_HINT = 1113,
    IDC_AI_AFTER_SCAN = 1114,
    IDC_OCR_AFTER_SCAN = 1115,
};

// The page number is one index used in several places: the PageBuilder argument, the order in the
// stacked layout, the position in tabCaptionIds and the tests for 5 and 6 in OnTabSelChange. A
// page inserted in the middle shifts them all.
const int pageCount = 8;
const int firstIconId = 40200;
const int iconSize = 18;
const UINT tabCaptionIds[pageCount] = {11112, 11113, 11120, 11122, 11123, 11125, 11128, 11132};

const QColor dialogBackground(243, 243, 243);
const QColor separatorLine(224, 224, 224);
const COLORREF controlText = RGB(27, 27, 27);

const char* const libreOfficeDownload = "https://de.libreoffice.org/download/download/";
const char* const tesseractDownload = "https://tesseract-ocr.github.io/tessdoc/Installation.html";
const char* const ollamaDownload = "https://ollama.com/download";

// Keeps size handling from nesting: a size message that arrives while one is handled is dropped.
std::atomic<bool> g_sizing{false};

QColor ToColor(COLORREF color)
{
    // A COLORREF keeps red in its lowest byte, the reverse of Qt's order, so the channels are
    // taken out one by one: RGB(0, 103, 192) becomes #0067c0.
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

void SetTextColour(QWidget* widget, COLORREF colour)
{
    // Works on a copy of the widget's own palette so that its other colours survive. Three roles
    // are set because labels draw with WindowText, text fields with Text and buttons with
    // ButtonText, and the helper serves more than one of these kinds.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToColor(colour));
    palette.setColor(QPalette::Text, ToColor(colour));
    palette.setColor(QPalette::ButtonText, ToColor(colour));
    widget->setPalette(palette);
}

// A flat button with its own face and text colours.
void StyleFlatButton(QPushButton* button, COLORREF face, COLORREF text)
{
    button->setFlat(true);
    button->setAutoFillBackground(true);
    // The style sheet takes precedence over the palette, so a later palette colour would not show
    // on these buttons. The text colour is repeated for the hover state to keep it unchanged under
    // the mouse.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3;"
                       " border-radius: 4px; padding: 2px 8px; }"
                       " QPushButton:hover { color: %2; }")
            .arg(ToColor(face).name(), ToColor(text).name(), ToColor(RGB(208, 208, 208)).name()));
}

// The data exchange of each way a control shows a setting (the last column of the settings list).
// A list index exchanged with its value; loading an index outside the list selects nothing.
void Exchange(OptionExchange::ListIndex, CDataExchange* dx, int controlId, int& value)
{
    // The cast also covers a missing control: value then stays untouched in both directions.
    auto* combo = qobject_cast<QComboBox*>(dx->PrepareCtrl(controlId));
    if (!combo)
        return;
    if (dx->m_bSaveAndValidate) {
        // Without a selected entry this is -1, which the load branch turns back into "nothing
        // selected", so the state survives a round trip.
        value = combo->currentIndex();
        return;
    }
    combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
}

// A tick exchanged with its value; a value the box cannot show counts as unchecked.
void Exchange(OptionExchange::Tick, CDataExchange* dx, int controlId, int& value)
{
    // The correction goes through the reference and so changes the dialog's member too, not just
    // what the box shows. 2 is let through because it is the third state of a check box.
    if (!dx->m_bSaveAndValidate && (value < 0 || value > 2))
        value = 0;
    DDX_Check(dx, controlId, value);
}

// The whole number the field's text begins with ("12,50" gives 12), as the framework reads a number
// field; a text that does not begin with one asks for one and keeps the dialog open.
void Exchange(OptionExchange::LeadingInt, CDataExchange* dx, int controlId, int& value)
{
    QWidget* control = dx->PrepareCtrl(controlId);
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate) {
        SetWindowTextOf(control, IntToStr(value));
        return;
    }
    // Takes an optional sign and the run of digits after it and ignores the rest: " -7 pt" gives
    // -7. An empty text, a lone "+" and "abc" have no digits and fail; "99999999999" has digits
    // but does not fit an int, so toInt clears ok and it fails as well.
    const QString text = GetWindowTextOf(control).q().trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == '-' || text.at(end) == '+'))
        ++end;
    const qsizetype digitsStart = end;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    bool ok = end > digitsStart;
    const int read = ok ? text.left(end).toInt(&ok) : 0;
    if (!ok) {
        AfxMessageBox("Enter an integer.", MB_ICONEXCLAMATION);
        // As in MFC, Fail is expected to leave the function by an exception. If it returned, the
        // assignment below would store 0 in place of the user's last valid number.
        dx->Fail();
    }
    value = read;
}

// The text of an editable list, and that of an edit.
void Exchange(OptionExchange::WindowText, CDataExchange* dx, int controlId, CString& value)
{
    DDX_Text(dx, controlId, value);
}

void Exchange(OptionExchange::TextIfEmpty, CDataExchange* dx, int controlId, CString& value)
{
    DDX_TextIfEmpty(dx, controlId, value);
}

// A percentage with two decimals, read with a point or a comma.
void Exchange(OptionExchange::Percent, CDataExchange* dx, int controlId, double& value)
{
    DDX_Double(dx, controlId, value, 2);
}

bool IsChecked(QWidget* control)
{
    // A missing control or one that is not a button counts as unchecked, so the checks can pass
    // the result of GetDlgItem straight in.
    auto* button = qobject_cast<QAbstractButton*>(control);
    return button && button->isChecked();
}

CString TrimmedWindowText(QWidget* control)
{
    // Blanks around a pasted path are dropped for the program checks only; the stored setting
    // takes its text through Exchange instead.
    return GetWindowTextOf(control).q().trimmed();
}

void SetStatus(QWidget* label, const ProgramCheckVerdict& verdict)
{
    SetWindowTextOf(label, verdict.text);
    label->update();
}

} // namespace

// Builds one page's layout and remembers which controls belong to it.
class COptions_Dialog::PageBuilder
{
public:
    // Lives only while one page is being built. It owns nothing: the controls have the dialog as
    // their Qt parent and are deleted with it. The page number indexes m_PageControls without a
    // test, so it must be below pageCount.
    PageBuilder(COptions_Dialog& dialog, int page) : m_Dialog(dialog), m_Page(page) {}

    template <typename Control>
    Control* Make(int controlId, const CString& text = CString(), bool fixedFont = false)
    {
        // The dialog itself is the parent, not a page widget. That is what lets GetDlgItem find a
        // control on any page and StyleChildren reach them all as direct children.
        auto* control = new Control(&m_Dialog);
        if (controlId != 0)
            SetDlgCtrlID(control, controlId);
        if (!text.IsEmpty())
            SetWindowTextOf(control, text);
        // The font has to be set before the control goes to Item, which measures a caption with
        // the control's font metrics.
        control->setFont(*GetScaledDialogFont(fixedFont));
        // Every control starts hidden and is listed under its page; OnTabSelChange later shows the
        // list of the selected page. A control created without this helper would stay visible on
        // all pages, as the tab control and the two bottom buttons do.
        control->hide();
        m_Dialog.m_PageControls[m_Page].push_back(control);
        return control;
    }

    CTransparentStatic* Label(int controlId, const CString& text)
    {
        return Make<CTransparentStatic>(controlId, text);
    }
    CCheckBox* CheckBox(int controlId, const CString& text) { return Make<CCheckBox>(controlId, text); }
    CNotifyChangeEdit* Edit(int controlId, bool fixedFont = false)
    {
        return Make<CNotifyChangeEdit>(controlId, CString(), fixedFont);
    }
    QPushButton* Button(int controlId, const CString& text) { return Make<QPushButton>(controlId, text); }
    QComboBox* List(int controlId, const QStringList& entries, bool editable = false)
    {
        // An editable list also takes text that is not among its entries; such a text is exchanged
        // as window text, since an index could not express it.
        auto* combo = Make<QComboBox>(controlId);
        combo->setEditable(editable);
        combo->clear();
        combo->addItems(entries);
        return combo;
    }
    QLabel* Link(int controlId, const char* address)
    {
        auto* link = Make<QLabel>(controlId);
        // The address serves as both link target and visible text. The format must be set before
        // Item is called, because Item leaves rich text out of its width calculation; otherwise it
        // would measure the markup as if it were the caption.
        link->setTextFormat(Qt::RichText);
        link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromLatin1(address)));
        link->setOpenExternalLinks(true);
        link->setTextInteractionFlags(Qt::TextBrowserInteraction);
        return link;
    }

    static CLayoutWnd* Item(QWidget* control, int minWidth, int maxWidth, int minHeight, int maxHeight)
    {
        // A one-line caption gets at least the width of its text, so that it is never cut off.
        if (auto* label = qobject_cast<QLabel*>(control);
            label && !label->wordWrap() && label->textFormat() != Qt::RichText) {
            // Text is measured in pixels while layout sizes are given unscaled, so the width is
            // divided by the scale and rounded up. A caption of 298 pixels gives 300 with the
            // reserve of 2, and at a scale of 1.25 that is 240: a range of 140 to 200 becomes 240
            // to 240. A scale of 0 or less counts as 1. Wrapping labels are left out, as their
            // width may be smaller than their text.
            const double scale = GetLayoutScaleFactor(label);
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text()) + 2;
            const int needed = static_cast<int>(std::ceil(textWidth / (scale > 0 ? scale : 1.0)));
            minWidth = std::max(minWidth, needed);
            maxWidth = std::max(maxWidth, needed);
        }
        return new CLayoutWnd(control, minWidth, maxWidth, minHeight, maxHeight);
    }
    static CLayoutLayout* Nested(CAbstractLayout* layout) { return new CLayoutLayout(layout); }

    // An edit (w 140-9999, h 20) beside its "..." button (w 18-24).
    CLayoutLayout* EditWithBrowse(CNotifyChangeEdit* edit, int buttonId, int buttonHeight,
                                  int editHeight = 20)
    {
        // The edit takes the spare width up to 9999 while the button stays between 18 and 24. The
        // button gets no handler here; BuildPages connects it by its id once all pages exist.
        auto* row = new CHorizontalLayout;
        row->AddItem(Item(edit, 140, 9999, editHeight, editHeight));
        row->AddItem(Item(Button(buttonId, "..."), 18, 24, buttonHeight, buttonHeight));
        return Nested(row);
    }

private:
    COptions_Dialog& m_Dialog;
    int m_Page;
};

COptions_Dialog::COptions_Dialog(QWidget* parent) : CGDialogEx(TemplateId, parent)
{
    // What the dialog shows when it has no settings object.
    m_KiOllamaModel = "qwen3:8b";
    // Both values are read by BuildPages when it creates the model list and the after-scan box.
    // InitValues replaces them as soon as SetOptions has supplied an object.
    m_OcrAutoNachScan = 1;
    setWindowTitle("Einstellungen");
    setSizeGripEnabled(true);
    // PageBuilder::Make appends to m_PageControls[page] without growing the outer vector, so the
    // eight lists must exist before the first page is built.
    m_PageControls.resize(pageCount);
}

COptions_Dialog::~COptions_Dialog() = default;

// The settings list is included with a macro that turns each entry into one assignment from the
// getter to the m_ member of the same name. A new setting is therefore copied without a change
// here, provided the dialog has a member for it. With no object the values of the constructor
// remain.
void COptions_Dialog::InitValues()
{
    if (!m_pOptions)
        return;
    const COptions& o = *m_pOptions;
#define VELK_SETTING(kind, name, defaultValue, controlId, exchange) m_##name = o.Get##name();
#include "options/COptionsSettings.def"
}

// Runs after the modal loop has ended with IDOK; the child widgets still exist then because the
// dialog object does. The list is expanded once more, this time into setter calls that convert
// each member to the type of the field.
void COptions_Dialog::StoreValues()
{
    if (!m_pOptions)
        return;
    // These two ticks are read straight from their boxes, and before the setters below run, so
    // that the members hold what is on screen. If the box cannot be found, the member keeps its
    // value.
    if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_OCR_AFTER_SCAN)))
        m_OcrAutoNachScan = box->isChecked() ? 1 : 0;
    if (auto* box = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_AI_AFTER_SCAN)))
        m_KiAutoNachScan = box->isChecked() ? 1 : 0;

    COptions& o = *m_pOptions;
#define VELK_SETTING(kind, name, defaultValue, controlId, exchange)                                          \
    o.Set##name(OptionKind::kind::Type(m_##name));
#include "options/COptionsSettings.def"
}

// The conversion switches and a separator chosen from the list were written at once and stay: the
// cancel writes nothing back.
void COptions_Dialog::OnCancel()
{
    CGDialogEx::OnCancel();
}

BOOL COptions_Dialog::OnInitDialog()
{
    // Must come before BuildPages, which reads the model name and the two after-scan flags while
    // it creates their controls.
    InitValues();
    m_Layout.SetMargins(8, 8, 8, 8);

    // The tab control first, so that the pages' controls lie above its panel.
    m_pTabs = new CVerticalIconTabCtrl(this);
    SetDlgCtrlID(m_pTabs, IDC_TABS);

    BuildPages();
    SetUpTabControl();
    SetUpButtons();

    // The base class call follows the creation of the controls because, as in MFC, it loads them
    // through DoDataExchange; a control made later would miss its value.
    CGDialogEx::OnInitDialog();

    StyleChildren();
    ApplyWin11TitleBar(this);
    // Set only after the boxes have been loaded. The two Sync methods write the state of their
    // boxes into the settings, and a size message handled earlier would store the still empty
    // boxes as 0.
    m_bInitialised = true;
    // StyleChildren has just given every label the normal text colour, the three status labels
    // included, so their state colours have to be put back.
    UpdateStatusColours();
    return TRUE;
}

void COptions_Dialog::BuildPages()
{
    auto* stacked = new CStackedLayout;
    // The order matches the codes of StorageFormatExtension: index 0 is JPG, 1 TIF, 2 PDF and 3
    // PNG. Reordering the entries would change the meaning of stored numbers.
    const QStringList fileKinds{"JPG-Datei", "TIF-Datei", "PDF-Datei", "PNG-Datei"};

    // Page 0 "Allgemein".
    {
        PageBuilder b(*this, 0);
        auto* page = new CVerticalLayout;
        page->SetMargins(8, 8, 8, 8);
        page->AddItem(new CLayoutSpace(16));
        auto* grid = new CGridLayout;
        grid->AddItem(b.Item(b.Label(1002, "Sprache"), 140, 200, 20, 20));
        grid->AddItem(b.Item(b.List(IDC_LANGUAGE, {"Deutsch", "English", "Francais"}), 80, 140, 18, 18));
        grid->NewRow();
        grid->AddItem(b.Item(b.Label(1004, "Dezimaltrennzeichen"), 140, 200, 20, 20));
        QComboBox* separator = b.List(IDC_SEPARATOR, {",", "."}, true);
        grid->AddItem(b.Item(separator, 60, 180, 20, 20));
        grid->NewRow();
        grid->AddItem(b.Item(b.Label(1006, "E-Mail-Versand mit"), 140, 200, 20, 20));
        grid->AddItem(
            b.Item(b.List(IDC_MAIL_METHOD, {LoadResString(11110), LoadResString(11111)}), 140, 9999, 20, 20));
        grid->NewRow();
        grid->AddItem(b.Item(b.Label(1008, "E-Mail-Adresse (zum Senden)"), 140, 200, 20, 20));
        grid->AddItem(b.Item(b.Edit(IDC_MAIL_ADDRESS), 140, 9999, 20, 20));
        grid->NewRow();
        grid->AddItem(
            b.Item(b.CheckBox(1011, "Leertaste im Projektbaum markiert Dokument/Ordner"), 140, 9999, 20, 20));
        grid->NewRow();
        grid->AddItem(
            b.Item(b.CheckBox(1012, "Beim Kopieren den Text mit Fixfont ausrichten"), 140, 9999, 20, 20));
        page->AddItem(b.Nested(grid));
        stacked->AddItem(b.Nested(page));
        // Qt sends activated only when the user picks an entry, not when the exchange fills the
        // list, so loading the dialog writes nothing into the settings. A separator that is merely
        // typed waits for "Ok".
        connect(separator, &QComboBox::activated, this, [this] { OnDecimalSeparatorChosen(); });
    }

    // Page 1 "Ansicht".
    {
        PageBuilder b(*this, 1);
        auto* page = new CVerticalLayout;
        page->AddItem(new CLayoutSpace(16));
        auto box = [&](int id, const char* text) {
            page->AddItem(b.Item(b.CheckBox(id, text), 80, 500, 20, 20));
        };
        box(1013, "Microsoft-Webviewer verwenden");
        box(1014, "nur aktuelle Ordner anzeigen");
        page->AddItem(new CLayoutSpace(12));
        box(1015, "Scandatum im Kalender anzeigen");
        box(1016, "Eingangsdatum im Kalender anzeigen");
        page->AddItem(new CLayoutSpace(12));
        box(1017, "Mit 'Zoom auf Seitenbreite' starten");
        page->AddItem(new CLayoutSpace(12));
        box(1018, "Bei Springen zum Suchergebnis den Projektbaum 'einklappen'");
        page->AddItem(new CLayoutSpace(12));
        auto* grid = new CGridLayout;
        grid->AddItem(b.Item(b.Label(1020, "Schriftgröße Berichtvorschau"), 140, 200, 20, 20));
        grid->AddItem(b.Item(b.Make<CNumEdit>(IDC_REPORT_FONT_SIZE, CString(), true), 60, 60, 20, 20));
        grid->NewRow();
        grid->AddItem(b.Item(b.Label(1021, "Schriftgröße in Dialoge:"), 140, 200, 20, 20));
        auto* row = new CHorizontalLayout;
        row->AddItem(b.Item(b.Make<CNumEdit>(IDC_DIALOG_FONT_PERCENT, CString(), true), 90, 90, 18, 18));
        row->AddItem(b.Item(b.Label(1023, "  %"), 80, 100, 20, 20));
        // The stretch takes the spare width of the cell, so the percent sign stays next to its
        // field when the dialog grows.
        row->AddItem(new CLayoutStretch);
        grid->AddItem(b.Nested(row));
        page->AddItem(b.Nested(grid));
        stacked->AddItem(b.Nested(page));
    }

    // Page 2 "Verzeichnis".
    {
        PageBuilder b(*this, 2);
        auto* page = new CVerticalLayout;
        page->AddItem(new CLayoutSpace(16));
        auto folderRow = [&](CGridLayout* grid, int labelId, const char* text, int editId) {
            grid->AddItem(b.Item(b.Label(labelId, text), 200, 200, 20, 20));
            // The button id is derived from the edit's id. The loop at the end of BuildPages uses
            // the same sum to connect it, so a row with any other button id would have a dead
            // button.
            grid->AddItem(b.EditWithBrowse(b.Edit(editId, true), editId + 1, 18));
            grid->NewRow();
        };
        auto* first = new CGridLayout;
        first->SetMargins(0, 24, 0, 0);
        folderRow(first, 1024, "Verzeichnis Projekte", IDC_PROJECTS);
        folderRow(first, 1027, "Vorlagenverzeichnis", IDC_TEMPLATES);
        folderRow(first, 1030, "Eingangsverzeichnis", IDC_INBOX);
        page->AddItem(b.Nested(first));
        auto* second = new CGridLayout;
        second->SetMargins(0, 24, 0, 0);
        folderRow(second, 1033, "Dokumentenverzeichnis", IDC_DOCUMENTS);
        folderRow(second, 1036, "alternatives Dokumentenverzeichnis", IDC_ALTERNATIVE_DOCUMENTS);
        page->AddItem(b.Nested(second));
        stacked->AddItem(b.Nested(page));
    }

    // Page 3 "Erfassen".
    {
        PageBuilder b(*this, 3);
        auto* page = new CVerticalLayout;
        page->AddItem(new CLayoutSpace(16));
        auto* grid = new CGridLayout;
        grid->AddItem(b.Item(b.Label(1043, "Bearbeiter"), 140, 140, 20, 20));
        grid->AddItem(b.Item(b.Edit(IDC_EDITOR), 140, 9999, 20, 20));
        grid->NewRow();
        grid->AddItem(b.Item(b.Label(1044, "Texterkennungsverzeichnis"), 140, 140, 20, 20));
        grid->AddItem(b.EditWithBrowse(b.Edit(IDC_OCR_FOLDER, true), 1046, 18));
        grid->NewRow();
        const std::pair<int, const char*> boxes[] = {
            {1047, "Beim Erfassen Datum setzen"},
            {1048, "Neue Dokumente vorne einfügen"},
            {1049, "Beim Öffnen neue Dokumente suchen"},
            {1050, "Keine Rückfrage beim Löschen mit Bilddatei"},
            {1051, "Enter im Verzeichnisbaum ersetzt Bilddatei"},
            {1052, "Bei parallelen Ordner Name per Dialog erfassen"},
            {1053, "Drag & Drop erlauben"},
            {1054, "Nicht vorhandene Dokumente aus Projektbaum entfernen"},
        };
        for (const auto& [id, text] : boxes) {
            grid->AddItem(b.Item(b.CheckBox(id, text), 140, 9999, 20, 20));
            grid->NewRow();
        }
        page->AddItem(b.Nested(grid));
        page->AddItem(new CLayoutSpace(12));
        page->AddItem(b.Item(b.Label(1055, "Speicheroptionen"), 80, 100, 20, 20));
        auto* formats = new CGridLayout;
        formats->AddItem(b.Item(b.Label(1057, "Schwarzweiß"), 140, 140, 20, 20));
        formats->AddItem(b.Item(b.List(IDC_BLACK_WHITE, {"TIF-Datei", "PDF-Datei"}), 80, 140, 18, 18));
        formats->NewRow();
        formats->AddItem(b.Item(b.Label(1059, "Graustufen"), 140, 140, 20, 20));
        formats->AddItem(b.Item(b.List(IDC_GREYSCALE, fileKinds), 80, 140, 18, 18));
        formats->NewRow();
        formats->AddItem(b.Item(b.Label(1061, "Farbe"), 140, 140, 20, 20));
        formats->AddItem(b.Item(b.List(IDC_COLOUR, fileKinds), 80, 140, 18, 18));
        page->AddItem(b.Nested(formats));
        stacked->AddItem(b.Nested(page));
    }

    // Page 4 "Dateiformate".
    {
        PageBuilder b(*this, 4);
        auto* page = new CVerticalLayout;
        page->AddItem(new CLayoutSpace(16));
        page->AddItem(b.Item(b.Label(1065, "Erweiterungen von Dokumenten, die in Vorschau angezeigt werden:"),
                             80, 100, 20, 20));
        page->AddItem(b.Item(b.Make<CMemoEdit>(IDC_PREVIEW_EXTENSIONS), 600, 9999, 200, 400));
        page->AddItem(new CLayoutSpace(8));
        page->AddItem(
            b.Item(b.Label(1063, "Erweiterungen von Dokumenten, die verwaltet werden:"), 80, 100, 20, 20));
        page->AddItem(b.Item(b.Make<CMemoEdit>(IDC_EXTENSIONS), 600, 9999, 200, 400));
        stacked->AddItem(b.Nested(page));
    }

    // Page 5 "Konvertierung".
    {
        PageBuilder b(*this, 5);
        auto* page = new CVerticalLayout;
        page->AddItem(new CLayoutSpace(16));
        page->AddItem(b.Item(
            b.Label(
                1066,
                "Einstellungen für das automatische Erstellen einer PDF-Datei für die Dokumentenvorschau."),
            80, 100, 20, 20));
        CCheckBox* office = b.CheckBox(IDC_OFFICE, "Microsoft-Office-Dokumente für Preview konvertieren");
        page->AddItem(b.Item(office, 80, 500, 20, 20));
        auto* kinds = new CVerticalLayout;
        // The indent shows the dependence: the three boxes can be used only while the Office box
        // above is ticked, which SyncOfficeConversion enforces. The path block further down
        // depends in the same way on the LibreOffice box.
        kinds->SetMargins(24, 0, 0, 0);
        CCheckBox* word = b.CheckBox(IDC_WORD, "Word-Dokumente für Preview konvertieren");
        CCheckBox* excel = b.CheckBox(IDC_EXCEL, "Excel-Dokumente für Preview konvertieren");
        CCheckBox* outlook = b.CheckBox(IDC_OUTLOOK, "Outlook-Msg-Dateien für Preview konvertieren");
        for (CCheckBox* box : {word, excel, outlook})
            kinds->AddItem(b.Item(box, 80, 500, 20, 20));
        page->AddItem(b.Nested(kinds));
        CCheckBox* libreOffice = b.CheckBox(IDC_LIBREOFFICE, "LibreOffice-Dokumente konvertieren");
        page->AddItem(b.Item(libreOffice, 80, 500, 20, 20));
        auto* pathBlock = new CVerticalLayout;
        pathBlock->SetMargins(24, 0, 0, 0);
        auto* pathGrid = new CGridLayout;
        pathGrid->AddItem(b.Item(b.Label(IDC_LIBREOFFICE_LABEL, "Libre-Office"), 140, 140, 20, 20));
        CNotifyChangeEdit* path = b.Edit(IDC_LIBREOFFICE_PATH, true);
        pathGrid->AddItem(b.EditWithBrowse(path, IDC_LIBREOFFICE_BROWSE, 20));
        pathBlock->AddItem(b.Nested(pathGrid));
        page->AddItem(b.Nested(pathBlock));
        CCheckBox* convertBat = b.CheckBox(IDC_CONVERT_BAT, "Konvertieren mit Convert-Bat-Datei");
        page->AddItem(b.Item(convertBat, 80, 500, 20, 20));
        page->AddItem(new CLayoutSpace(10));
        QPushButton* check = b.Button(IDC_CHECK_CONVERSION, "Prüfen");
        StyleFlatButton(check, RGB(238, 244, 250), RGB(0, 62, 117));
        page->AddItem(b.Item(check, 110, 140, 28, 28));
        page->AddItem(new CLayoutSpace(6));
        auto* status = b.Make<QLabel>(IDC_CONVERSION_STATUS);
        // Wrapping lets a verdict of several lines fit the reserved height of 64 to 80. It is set
        // before Item so that the label keeps the given minimum width and is not sized for its
        // text.
        status->setWordWrap(true);
        status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        page->AddItem(b.Item(status, 140, 9999, 64, 80));
        page->AddItem(new CLayoutSpace(6));
        auto* download = new CHorizontalLayout;
        auto* downloadLabel = b.Make<QLabel>(1116, "Download LibreOffice:");
        downloadLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        download->AddItem(b.Item(downloadLabel, 140, 140, 20, 20));
        download->AddItem(b.Item(b.Link(1117, libreOfficeDownload), 140, 9999, 20, 20));
        page->AddItem(b.Nested(download));
        stacked->AddItem(b.Nested(page));

        // clicked is sent for user actions and not for setChecked, so filling the boxes from the
        // settings does not start these handlers. These two boxes get handlers of their own
        // because they also switch other controls; the remaining boxes only renew the verdict.
        connect(office, &QAbstractButton::clicked, this, [this] { OnOfficeConversionClicked(); });
        connect(libreOffice, &QAbstractButton::clicked, this, [this] { OnLibreOfficeConversionClicked(); });
        for (CCheckBox* box : {word, excel, outlook, convertBat})
            connect(box, &QAbstractButton::clicked, this, [this] { CheckConversionSettings(this, false); });
        // Every change of the text counts, typed, deleted, pasted or set by the file picker.
        connect(path->LineEdit(), &QLineEdit::textChanged, this,
                [this] { CheckConversionSettings(this, false); });
        // The button is the one caller on this page that passes true for full. Typing and ticking
        // pass false, since they would otherwise start the full check on every keystroke.
        connect(check, &QPushButton::clicked, this, [this] { CheckConversionSettings(this, true); });
    }

    // Page 6 "Texterkennung".
    {
        PageBuilder b(*this, 6);
        auto* page = new CVerticalLayout;
        page->AddItem(new CLayoutSpace(16));
        auto* grid = new CGridLayout;
        grid->AddItem(b.Item(b.Label(1084, "Texterkennung 'tesseract'"), 140, 140, 20, 20));
        CNotifyChangeEdit* program = b.Edit(IDC_OCR_PROGRAM, true);
        grid->AddItem(b.EditWithBrowse(program, IDC_OCR_BROWSE, 20));
        grid->NewRow();
        grid->AddItem(b.Item(b.Label(1088, "Parameter_tesseract"), 140, 140, 20, 20));
        CNotifyChangeEdit* arguments = b.Edit(IDC_OCR_ARGUMENTS);
        grid->AddItem(b.Item(arguments, 140, 9999, 20, 20));
        page->AddItem(b.Nested(grid));
        page->AddItem(new CLayoutSpace(8));
        auto* afterScan = b.Make<QCheckBox>(
            IDC_OCR_AFTER_SCAN, "Nach dem Scannen automatisch eine Texterkennung im Hintergrund durchführen");
        // Set before the click handler is connected and taken from the member InitValues has
        // filled, or from the constructor's value if there is no settings object.
        afterScan->setChecked(m_OcrAutoNachScan != 0);
        page->AddItem(b.Item(afterScan, 140, 9999, 22, 24));
        page->AddItem(new CLayoutSpace(12));
        QPushButton* check = b.Button(IDC_CHECK_OCR, "Prüfen");
        StyleFlatButton(check, RGB(238, 244, 250), RGB(0, 62, 117));
        page->AddItem(b.Item(check, 110, 140, 28, 28));
        page->AddItem(new CLayoutSpace(8));
        auto* status = b.Make<QLabel>(IDC_OCR_STATUS);
        status->setWordWrap(true);
        status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        page->AddItem(b.Item(status, 140, 9999, 64, 80));
        page->AddItem(new CLayoutSpace(6));
        auto* download = new CHorizontalLayout;
        auto* downloadLabel = b.Make<QLabel>(1118, "Download Tesseract:");
        downloadLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        download->AddItem(b.Item(downloadLabel, 140, 140, 20, 20));
        download->AddItem(b.Item(b.Link(1119, tesseractDownload), 140, 9999, 20, 20));
        page->AddItem(b.Nested(download));
        stacked->AddItem(b.Nested(page));

        // Program path and arguments are judged together, so a change of either renews the
        // verdict. textChanged also reports text set by code, which means that loading the fields
        // runs the quick check too.
        for (CNotifyChangeEdit* edit : {program, arguments})
            connect(edit->LineEdit(), &QLineEdit::textChanged, this,
                    [this] { CheckOcrSettings(this, false); });
        connect(afterScan, &QAbstractButton::clicked, this, [this] { CheckOcrSettings(this, false); });
        connect(check, &QPushButton::clicked, this, [this] { CheckOcrSettings(this, true); });
    }

    // Page 7 "KI".
    {
        PageBuilder b(*this, 7);
        auto* page = new CVerticalLayout;
        page->AddItem(new CLayoutSpace(16));
        auto* grid = new CGridLayout;
        grid->AddItem(b.Item(b.Label(1092, "KI-Prompt-Verzeichnis"), 140, 140, 20, 20));
        auto* folderRow = new CHorizontalLayout;
        folderRow->AddItem(b.Item(b.Edit(IDC_PROMPT_FOLDER, true), 140, 9999, 20, 20));
        QPushButton* browse = b.Button(1094, "...");
        browse->setToolTip("KI-Prompt-Verzeichnis auswählen");
        folderRow->AddItem(b.Item(browse, 18, 24, 18, 18));
        grid->AddItem(b.Nested(folderRow));
        grid->NewRow();
        grid->AddItem(b.Item(b.Label(1110, "Ollama-Modell"), 140, 140, 20, 20));
        auto* modelRow = new CHorizontalLayout;
        QComboBox* models = b.List(IDC_MODEL, {}, true);
        // Pressing Enter after typing a model name must not add it to the list, which is meant to
        // hold the names the server reported. The size policy in the next line keeps one long name
        // from widening the whole page.
        models->setInsertPolicy(QComboBox::NoInsert);
        models->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The saved model is the only entry until OnModelsLoaded fills the list, so opening the
        // page needs no answer from the server. The text is set as well, because the edit field
        // and not the index is the value of an editable list.
        if (!m_KiOllamaModel.IsEmpty()) {
            models->addItem(m_KiOllamaModel.q());
            models->setEditText(m_KiOllamaModel.q());
        }
        modelRow->AddItem(b.Item(models, 140, 9999, 22, 22));
        modelRow->AddItem(new CLayoutSpace(6));
        QPushButton* load = b.Button(IDC_LOAD_MODELS, "Prüfen / Laden");
        modelRow->AddItem(b.Item(load, 110, 130, 24, 24));
        grid->AddItem(b.Nested(modelRow));
        page->AddItem(b.Nested(grid));
        auto* hint = b.Make<QLabel>(
            IDC_AI_HINT,
            "Hinweis: Klicken Sie auf 'Prüfen / Laden', um installierte Ollama-Modelle abzurufen.");
        // Must stand before Item is called: without wrapping, the width of the whole sentence
        // would become the minimum width of the label and with it of the dialog.
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        page->AddItem(b.Item(hint, 140, 9999, 36, 48));
        auto* afterScan = b.Make<QCheckBox>(
            IDC_AI_AFTER_SCAN, "Nach dem Scannen automatisch KI-Analyse im Hintergrund ausführen");
        afterScan->setChecked(m_KiAutoNachScan != 0);
        page->AddItem(b.Item(afterScan, 140, 9999, 22, 24));
        page->AddItem(new CLayoutSpace(8));
        auto* download = new CHorizontalLayout;
        auto* downloadLabel = b.Make<QLabel>(1120, "Download Ollama:");
        downloadLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        download->AddItem(b.Item(downloadLabel, 140, 140, 20, 20));
        download->AddItem(b.Item(b.Link(1121, ollamaDownload), 140, 9999, 20, 20));
        page->AddItem(b.Nested(download));
        stacked->AddItem(b.Nested(page));

        connect(load, &QPushButton::clicked, this, [this] { OnLoadModels(); });
    }

    // The "..." buttons.
    for (int editId : {IDC_PROJECTS, IDC_TEMPLATES, IDC_INBOX, IDC_DOCUMENTS, IDC_ALTERNATIVE_DOCUMENTS,
                       IDC_OCR_FOLDER, IDC_PROMPT_FOLDER}) {
        // Runs after all pages are built, since the buttons are found by id across pages. The
        // lambda copies editId; a reference to the loop variable would be dangling by the time of
        // the click.
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(editId + 1)))
            connect(button, &QPushButton::clicked, this, [this, editId] { BrowseFolder(editId); });
    }
    if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(IDC_LIBREOFFICE_BROWSE)))
        connect(button, &QPushButton::clicked, this, [this] {
            // The filter is a sequence of caption and pattern pairs separated by bars and ended by
            // two of them. The first pair matches the exact program name, the second any file name
            // containing it.
            BrowseFile(IDC_LIBREOFFICE_PATH, "Libre-Office (soffice)|soffice|SOffice (soffice)|*soffice*||");
        });
    if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(IDC_OCR_BROWSE)))
        connect(button, &QPushButton::clicked, this, [this] {
            BrowseFile(IDC_OCR_PROGRAM,
                       "Texterkennung 'tesseract' (tesseract)|tesseract|Tesseract (tesseract)|*tesseract*||");
        });

    // The tab control fills the whole area as the frame, and the pages are placed inside it by the
    // two insets. The insets come from the tab control's own constants, so a changed tab width
    // moves the pages along with it.
    stacked->SetFrameItem(new CLayoutWnd(m_pTabs, 120, 9999, 80, 9999));
    stacked->SetTopLeftInset(SIZE{CVerticalIconTabCtrl::PageLeft, CVerticalIconTabCtrl::PageTop});
    stacked->SetBottomRightInset(SIZE{CVerticalIconTabCtrl::PageRight, CVerticalIconTabCtrl::PageBottom});
    m_Layout.AddItem(new CLayoutSpace(16));
    m_Layout.AddItem(new CLayoutLayout(stacked));
}

void COptions_Dialog::SetUpTabControl()
{
    m_pTabs->setFont(*GetScaledDialogFont(false));
    m_pTabs->LoadIcons(firstIconId, pageCount, iconSize, this);
    m_pTabs->SetItemSize(38, 204);
    // The third argument is the icon's index, which here equals the tab's index; captions and
    // icons have to be kept in the same order.
    for (int index = 0; index < pageCount; ++index)
        m_pTabs->InsertItem(index, LoadResString(tabCaptionIds[index]), index);
    // The signal is connected only after the first tab has been chosen, so the first display
    // cannot depend on it. That is why OnTabSelChange is called by hand at the end; without this
    // call every page would stay hidden.
    m_pTabs->setCurrentIndex(0);
    // Puts the tab control below its siblings. It covers the same area as the page controls and
    // would otherwise be able to hide them and take their mouse clicks.
    m_pTabs->lower();
    connect(m_pTabs, &QTabBar::currentChanged, this, [this] { OnTabSelChange(); });
    OnTabSelChange();
}

void COptions_Dialog::SetUpButtons()
{
    auto* cancel = new QPushButton("Abbrechen", this);
    SetDlgCtrlID(cancel, IDC_CANCEL);
    auto* ok = new QPushButton("Ok", this);
    SetDlgCtrlID(ok, IDC_OK);
    for (QPushButton* button : {cancel, ok}) {
        button->setFont(*GetScaledDialogFont(false));
        // Push buttons in a Qt dialog are auto-default from the start and become the Enter key's
        // target when they get the focus; these two are taken out of that.
        button->setAutoDefault(false);
    }
    StyleFlatButton(cancel, RGB(251, 251, 251), RGB(27, 27, 27));
    StyleFlatButton(ok, RGB(0, 103, 192), RGB(255, 255, 255));
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });

    // The leading stretch pushes both buttons to the right edge. The row lands below the pages
    // because BuildPages has already added them to m_Layout, so the order of the two calls in
    // OnInitDialog decides the position.
    auto* row = new CHorizontalLayout;
    row->AddItem(new CLayoutStretch);
    row->AddItem(new CLayoutWnd(cancel, 92, 128, 30, 30));
    row->AddItem(new CLayoutSpace(8));
    row->AddItem(new CLayoutWnd(ok, 92, 128, 30, 30));
    m_Layout.AddItem(new CLayoutSpace(8));
    m_Layout.AddItem(new CLayoutLayout(row));
}

void COptions_Dialog::StyleChildren()
{
    // Direct children only, so that the inner parts of composite controls, such as the line edit
    // within an edit, keep what their owner gave them. The tests run on each child's type, which
    // makes a new control take the common look without an entry here.
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const int id = GetDlgCtrlID(child);
        // The tab control, the flat buttons and the model button keep their own look. They get
        // neither the theme nor the dark text; for the "Ok" button, dark text would replace white
        // on blue.
        const bool ownLook = id == IDC_TABS || id == IDC_CANCEL || id == IDC_OK ||
                             id == IDC_CHECK_CONVERSION || id == IDC_CHECK_OCR || id == IDC_LOAD_MODELS;
        if (!ownLook)
            ApplyExplorerTheme(child);
        if (auto* label = dynamic_cast<CTransparentStatic*>(child))
            label->SetBackgroundColor(RGB(255, 255, 255));
        if (auto* box = dynamic_cast<CCheckBox*>(child))
            box->SetBackgroundColor(RGB(255, 255, 255));
        // Edits and lists white with dark text; labels and buttons dark text on what lies below them.
        if (auto* edit = dynamic_cast<CNotifyChangeEdit*>(child)) {
            edit->SetFieldBkColor(RGB(255, 255, 255));
            edit->SetFieldTextColor(controlText);
        } else if (qobject_cast<QComboBox*>(child)) {
            QPalette palette = child->palette();
            palette.setColor(QPalette::Base, Qt::white);
            palette.setColor(QPalette::Text, ToColor(controlText));
            child->setPalette(palette);
        } else if (!ownLook && (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child))) {
            SetTextColour(child, controlText);
        }
    }
}

// One routine for both directions: dx->m_bSaveAndValidate decides whether the controls are filled
// or read. Each entry of the settings list becomes one call, and the empty tag object built from
// its last column selects the Exchange overload. The calls run in the order of the list, so a
// field that fails keeps the later ones from being read.
void COptions_Dialog::DoDataExchange(CDataExchange* dx)
{
    OnCommand(ID_DIALOG_RELAYOUT);
    CGDialogEx::DoDataExchange(dx);

#define VELK_SETTING(kind, name, defaultValue, controlId, exchange)                                          \
    Exchange(OptionExchange::exchange{}, dx, controlId, m_##name);
#include "options/COptionsSettings.def"
}

std::vector<int> COptions_Dialog::GetPageControlIds(int page) const
{
    std::vector<int> ids;
    // A page number outside the range gives an empty list. Otherwise the ids come in the order in
    // which the controls were created.
    if (page < 0 || page >= static_cast<int>(m_PageControls.size()))
        return ids;
    for (const QWidget* control : m_PageControls[page])
        ids.push_back(GetDlgCtrlID(control));
    return ids;
}

void COptions_Dialog::OnTabSelChange()
{
    // Also works before the tab control exists, when page 0 is assumed. An index of -1, meaning no
    // current tab, hides all pages and shows none.
    const int selected = m_pTabs ? m_pTabs->currentIndex() : 0;
    for (const std::vector<QWidget*>& page : m_PageControls)
        for (QWidget* control : page)
            control->hide();
    if (selected >= 0 && selected < static_cast<int>(m_PageControls.size()))
        for (QWidget* control : m_PageControls[selected])
            control->show();
    // The verdict is renewed on each visit to the page, with the quick form so that changing tabs
    // stays fast. The numbers 5 and 6 are the pages built as "Konvertierung" and "Texterkennung".
    if (selected == 5)
        CheckConversionSettings(this, false);
    if (selected == 6)
        CheckOcrSettings(this, false);
    // The size has not changed, but OnSize is the place where the layout is applied, so a size
    // message is sent to position the controls just shown.
    SendSizeMessage(SIZE_RESTORED, width(), height());
}

void COptions_Dialog::OnSize(UINT type, int cx, int cy)
{
    // Swaps false for true in one step; if the flag was already true, this call came from within
    // another size pass and ends here. The flag is shared by all objects of this class, not held
    // per dialog.
    bool expected = false;
    if (!g_sizing.compare_exchange_strong(expected, true))
        return;
    // Resets the flag on every way out, the early return below and exceptions included. A flag
    // left at true would stop all further layout.
    struct GiveBack
    {
        ~GiveBack() { g_sizing.store(false); }
    } giveBack;

    CGDialogEx::OnSize(type, cx, cy);
    // The base class has seen the message by now; only the own layout is skipped. Before
    // initialisation the boxes do not yet hold the settings, and a minimised or empty window has
    // no useful size to lay out.
    if (!m_bInitialised || !isVisible() || type == SIZE_MINIMIZED || isMinimized() || cx <= 0 || cy <= 0)
        return;
    // Every layout pass brings the two switches and their dependent controls in line with the
    // boxes. The click handlers rely on this: they only call Relayout and leave the write to the
    // settings to these two calls.
    SyncOfficeConversion();
    SyncLibreOfficeConversion();
    UpdateMinimumSize();
    // Raising the minimum size may have enlarged the dialog just now, and the size message for
    // that was dropped by the guard. Taking the larger of the reported and the current size lets
    // this pass cover the final area.
    RECT rect{0, 0, qMax(cx, width()), qMax(cy, height())};
    m_Layout.SetRect(this, &rect);
    update();
}

void COptions_Dialog::UpdateMinimumSize()
{
    // The minimum is computed anew in each pass, since captions, fonts and scale can change it.
    // Values of 0 or less become 0, because Qt does not accept a negative minimum.
    const int minWidth = m_Layout.GetMinWidth(this);
    const int minHeight = m_Layout.GetMinHeight(this);
    setMinimumSize(minWidth > 0 ? minWidth : 0, minHeight > 0 ? minHeight : 0);
}

void COptions_Dialog::Relayout()
{
    // Asks for a layout pass at the present size. Called from inside OnSize it has no effect, as
    // the nested message is dropped.
    SendSizeMessage(SIZE_RESTORED, width(), height());
}

void COptions_Dialog::showEvent(QShowEvent* event)
{
    CGDialogEx::showEvent(event);
    FirstPlacement();
}

void COptions_Dialog::FirstPlacement()
{
    // Runs once, at the first show after initialisation; m_bPlaced then protects a size or
    // position the user has chosen if the dialog is hidden and shown again.
    if (!m_bInitialised || m_bPlaced || !isVisible())
        return;
    m_bPlaced = true;

    // Picks the preferred size as far as the layout allows. With 860 preferred, a range of 700 to
    // 9999 gives 860, 700 to 800 gives 800, and a minimum of 900 gives 900. A minimum below 1
    // means that the layout has no demand, so the preference stands. A maximum smaller than the
    // minimum is raised to it.
    auto clientExtent = [](int minimum, int maximum, int preferred) {
        if (minimum < 1)
            return preferred;
        if (minimum <= preferred)
            return qMin(qMax(maximum, minimum), preferred);
        return minimum;
    };
    int clientWidth = clientExtent(m_Layout.GetMinWidth(this), m_Layout.GetMaxWidth(this), 860);
    int clientHeight = clientExtent(m_Layout.GetMinHeight(this), m_Layout.GetMaxHeight(this), 620);
    // Width and height of title bar and borders. The layout and resize count without the frame,
    // the fit on the screen counts with it, so this is added before the clamping and taken off
    // again afterwards.
    const QSize frameExtra = frameGeometry().size() - size();

    QWidget* reference = GetMainWindow();
    if (!reference)
        reference = this;
    const QRect referenceRect = reference->frameGeometry();
    QRect workArea;
    // The work area leaves out the taskbar. If the reference window has no screen, the full area
    // of the primary screen serves instead; with no screen at all the rectangle stays empty, the
    // size is not limited and the position is 0, 0.
    if (QScreen* screen = reference->screen())
        workArea = screen->availableGeometry();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        workArea = primary->geometry();

    int windowWidth = clientWidth + frameExtra.width();
    int windowHeight = clientHeight + frameExtra.height();
    int x = 0;
    int y = 0;
    if (!workArea.isEmpty()) {
        const int workRight = workArea.x() + workArea.width();
        const int workBottom = workArea.y() + workArea.height();
        // The size is limited before the position is computed. Only then does moving the window
        // back from the right or bottom edge keep it from sticking out on the opposite side.
        windowWidth = qMin(windowWidth, workArea.width());
        windowHeight = qMin(windowHeight, workArea.height());
        // Centres on the reference window by averaging the free space: left edge plus right edge
        // minus the own width, halved. A reference at 100 with width 1000 and a dialog 900 wide
        // gives (100 + 1100 - 900) / 2 = 150, so both centres lie at 600. The result is then held
        // within the work area, first on the left and then on the right.
        x = qMax((referenceRect.x() + referenceRect.x() + referenceRect.width() - windowWidth) / 2,
                 workArea.x());
        if (x + windowWidth > workRight)
            x = workRight - windowWidth;
        y = qMax((referenceRect.y() + referenceRect.y() + referenceRect.height() - windowHeight) / 2,
                 workArea.y());
        if (y + windowHeight > workBottom)
            y = workBottom - windowHeight;
    }
    clientWidth = windowWidth - frameExtra.width();
    clientHeight = windowHeight - frameExtra.height();
    resize(clientWidth, clientHeight);
    move(x, y);
    SyncOfficeConversion();
    SyncLibreOfficeConversion();
    Relayout();
    update();
}

void COptions_Dialog::SyncOfficeConversion()
{
    // Here the box is the source and the setting follows. The test of m_bInitialised matters most:
    // a box not yet loaded is unchecked and would overwrite a stored 1.
    auto* office = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_OFFICE));
    if (!office || !m_bInitialised || !m_pOptions)
        return;
    // Written into the settings at once, so it stays when the dialog is cancelled later.
    m_pOptions->SetMicrosoft_Office_fur_Preview_konvertieren(office->isChecked() ? 1 : 0);
    const bool enabled = m_pOptions->GetMicrosoft_Office_fur_Preview_konvertieren() != 0;
    // The dependent boxes are only disabled and keep their ticks, so the user's choice returns
    // when the Office box is ticked again.
    for (int id : {IDC_WORD, IDC_EXCEL, IDC_OUTLOOK})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(enabled);
}

void COptions_Dialog::SyncLibreOfficeConversion()
{
    // Same scheme as for Office. Label, path and browse button depend on this box, while the box
    // for the batch file does not and stays usable.
    auto* libreOffice = qobject_cast<QAbstractButton*>(GetDlgItem(IDC_LIBREOFFICE));
    if (!libreOffice || !m_bInitialised || !m_pOptions)
        return;
    m_pOptions->SetLibreOffice_Dokumente_konvertieren(libreOffice->isChecked() ? 1 : 0);
    const bool enabled = m_pOptions->GetLibreOffice_Dokumente_konvertieren() != 0;
    for (int id : {IDC_LIBREOFFICE_LABEL, IDC_LIBREOFFICE_PATH, IDC_LIBREOFFICE_BROWSE})
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(enabled);
}

void COptions_Dialog::OnOfficeConversionClicked()
{
    // The verdict comes first so that it is renewed even when the comparison below ends the
    // handler.
    CheckConversionSettings(this, false);
    auto* office = dynamic_cast<CCheckBox*>(GetDlgItem(IDC_OFFICE));
    if (!office || office->GetCheck() == m_Microsoft_Office_fur_Preview_konvertieren)
        return;
    // The member is updated by hand because the exchange runs only later; it also serves as the
    // last known state for the comparison above. The setting itself is written during Relayout,
    // through OnSize and SyncOfficeConversion.
    m_Microsoft_Office_fur_Preview_konvertieren = office->GetCheck();
    office->NotifyChange();
    Relayout();
    repaint();
}

void COptions_Dialog::OnLibreOfficeConversionClicked()
{
    CheckConversionSettings(this, false);
    auto* libreOffice = dynamic_cast<CCheckBox*>(GetDlgItem(IDC_LIBREOFFICE));
    if (!libreOffice || libreOffice->GetCheck() == m_LibreOffice_Dokumente_konvertieren)
        return;
    // Follows the Office handler: the member first, then the layout pass, which writes the setting
    // and enables or disables the path controls.
    m_LibreOffice_Dokumente_konvertieren = libreOffice->GetCheck();
    libreOffice->NotifyChange();
    Relayout();
    repaint();
}

void COptions_Dialog::OnDecimalSeparatorChosen()
{
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(IDC_SEPARATOR));
    if (!list)
        return;
    const int index = list->currentIndex();
    if (index != m_nLastSeparatorIndex)
        m_nLastSeparatorIndex = index;
    // A negative index means that the field holds typed text rather than an entry. Such text is
    // left to the exchange at "Ok".
    if (index < 0)
        return;
    const CString chosen = list->itemText(index);
    // The list has already put the entry into its field; the entry shown before is the held value.
    if (chosen == m_Dezimaltrennzeichen)
        return;
    list->setEditText(chosen.q());
    m_Dezimaltrennzeichen = chosen;
    if (!m_pOptions)
        return;
    // Set at once, so the parent can redraw with it; it stays when the dialog is cancelled.
    m_pOptions->SetDezimaltrennzeichen(chosen);
    if (GetParentWindow())
        ::PostCommand(GetParentWindow(), RegisterWindowMessage("DEVOREVOREDUREDAZER"), 0);
}

void COptions_Dialog::OnLoadModels()
{
    // The flag refuses a second request while one is running. Both controls are needed to show the
    // answer, so without them no request is started.
    if (m_bLoadingModels || !GetDlgItem(IDC_AI_HINT) || !GetDlgItem(IDC_MODEL))
        return;
    // The server may take seconds to answer: the dialog stays usable meanwhile, and the button waits.
    m_bLoadingModels = true;
    if (QWidget* button = GetDlgItem(IDC_LOAD_MODELS))
        button->setEnabled(false);
    RunOllamaListModelsInBackground(this,
                                    [this](bool found, const CStringArray& names, const CString& error) {
                                        OnModelsLoaded(found, names, error);
                                    });
}

void COptions_Dialog::OnModelsLoaded(bool found, const CStringArray& names, const CString& error)
{
    // Flag and button are released before anything is examined, so another attempt is possible
    // after each outcome, a failure included.
    m_bLoadingModels = false;
    if (QWidget* button = GetDlgItem(IDC_LOAD_MODELS))
        button->setEnabled(true);
    QWidget* hint = GetDlgItem(IDC_AI_HINT);
    auto* list = qobject_cast<QComboBox*>(GetDlgItem(IDC_MODEL));
    if (!hint || !list)
        return;
    if (!found) {
        // On failure the list is left as it was, and the saved or typed model name is not lost
        // because the server is down.
        SetAiCheckState(-1);
        SetWindowTextOf(hint, CString("Fehler: ") + error);
        hint->repaint();
        return;
    }
    // Taken now rather than at the press, so that what the user typed while waiting is kept.
    const QString typed = list->currentText().trimmed();
    // Clearing an editable list empties its text field too, which is why the text was saved
    // beforehand.
    list->clear();
    for (const CString& name : names)
        list->addItem(name.q());
    if (!typed.isEmpty()) {
        // The comparison is exact, including case. If "qwen3:8b" is in the field and was reported,
        // its entry is selected; a name that was not reported is put back as free text, since Qt
        // makes the first entry added to an empty list current and shows it. Only with an empty
        // field does the first reported model become the choice.
        const int index = list->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            list->setCurrentIndex(index);
        else
            list->setEditText(typed);
    } else if (!names.IsEmpty()) {
        list->setCurrentIndex(0);
    }
    // Reaching the server without any model is neither an error nor a success, so it gets state 0
    // and the middle colour, together with a hint on how to install one.
    if (names.IsEmpty()) {
        SetAiCheckState(0);
        SetWindowTextOf(
            hint, "Ollama erreichbar, aber noch keine Modelle installiert (z. B. 'ollama pull qwen3:8b').");
    } else {
        SetAiCheckState(1);
        CString text;
        text.Format("OK: Ollama erreichbar (%d Modelle geladen).", names.GetSize());
        SetWindowTextOf(hint, text);
    }
    hint->repaint();
}

void COptions_Dialog::BrowseFolder(int editId)
{
    QWidget* edit = GetDlgItem(editId);
    if (!edit)
        return;
    CDirectorySelection selection(edit, CString());
    selection.Browse();
}

void COptions_Dialog::BrowseFile(int editId, const CString& filter)
{
    // The edit reports the new path, which runs the quick check of its page.
    if (QWidget* edit = GetDlgItem(editId))
        BrowseFileForEdit(edit, filter, false);
}

// Shared code for the three checks: below 0 an error in red, 0 a warning in amber, 1 success in
// green. Any other number means that there is no result and gives the normal text colour.
COLORREF COptions_Dialog::StatusTextColor(int state)
{
    if (state < 0)
        return RGB(180, 32, 32);
    if (state == 0)
        return RGB(157, 93, 0);
    if (state == 1)
        return RGB(16, 124, 16);
    return controlText;
}

void COptions_Dialog::SetConversionCheckState(int state)
{
    // The state is kept and not just shown, because StyleChildren overwrites label colours and
    // UpdateStatusColours must be able to restore them.
    m_nConversionCheckState = state;
    UpdateStatusColours();
}

void COptions_Dialog::SetOcrCheckState(int state)
{
    m_nOcrCheckState = state;
    UpdateStatusColours();
}

void COptions_Dialog::SetAiCheckState(int state)
{
    m_nAiCheckState = state;
    UpdateStatusColours();
}

void COptions_Dialog::UpdateStatusColours()
{
    // Colours all three labels from the stored states. It can be repeated at any time without side
    // effects, and a label that does not exist is passed over.
    const std::pair<int, int> labels[] = {
        {IDC_CONVERSION_STATUS, m_nConversionCheckState},
        {IDC_OCR_STATUS, m_nOcrCheckState},
        {IDC_AI_HINT, m_nAiCheckState},
    };
    for (const auto& [id, state] : labels)
        if (QWidget* label = GetDlgItem(id))
            SetTextColour(label, StatusTextColor(state));
}

void COptions_Dialog::paintEvent(QPaintEvent*)
{
    // Paints only what lies behind the child controls: grey for the dialog, then white for the
    // page panel, which begins PanelLeft to the right of the tab control's edge and so leaves the
    // tab strip grey.
    QPainter painter(this);
    painter.fillRect(rect(), dialogBackground);
    if (m_pTabs) {
        const QRect tabs = m_pTabs->geometry();
        const QRect panel(tabs.x() + CVerticalIconTabCtrl::PanelLeft, tabs.y(),
                          tabs.width() - CVerticalIconTabCtrl::PanelLeft, tabs.height());
        if (panel.width() > 4 && panel.height() > 4)
            painter.fillRect(panel, Qt::white);
    }
    if (QWidget* ok = GetDlgItem(IDC_OK)) {
        // The line is tied to the button and follows it at each resize, 8 pixels above it and 12
        // in from either side. With the button at 560 and a width of 860 it runs from 12 to 847 at
        // height 552. Before the first layout y can be negative, and no line is drawn.
        const int y = ok->geometry().y() - 8;
        if (y > 0) {
            painter.setPen(separatorLine);
            painter.drawLine(12, y, width() - 12 - 1, y);
        }
    }
}

bool ShowOptionsDialog(COptions& options)
{
    COptions_Dialog dialog;
    // Must precede Create, so that the object is known when OnInitDialog copies the settings into
    // the members.
    dialog.SetOptions(&options);
    dialog.Create(COptions_Dialog::TemplateId, nullptr);
    const INT_PTR result = dialog.DoModal();
    // Any other result leaves without StoreValues and without a registry write. The values written
    // at once during the dialog then stay in the object in memory.
    if (result == IDOK) {
        dialog.StoreValues();
        // Written at once, so that a later crash does not take the change with it.
        if (!SaveOptionsToRegistry(options))
            AfxMessageBox("Die Einstellungen konnten nicht gespeichert werden.", MB_OK | MB_ICONERROR);
        // True says that the user confirmed. It is returned after a failed write as well, since
        // the object already holds the new values and the caller has to act on them.
        return true;
    }
    return false;
}

// Judges what is on screen, not the members or the settings, because edits reach those only at
// "Ok". That makes it possible to run on each keystroke. Without a dialog or status label it does
// nothing; full is handed on to CheckConversion and is true only for a press of the check button.
void CheckConversionSettings(COptions_Dialog* dialog, bool full)
{
    QWidget* status = dialog ? dialog->GetDlgItem(IDC_CONVERSION_STATUS) : nullptr;
    if (!status)
        return;
    ConversionCheckInput input;
    input.microsoftOffice = IsChecked(dialog->GetDlgItem(IDC_OFFICE));
    input.word = IsChecked(dialog->GetDlgItem(IDC_WORD));
    input.excel = IsChecked(dialog->GetDlgItem(IDC_EXCEL));
    input.outlook = IsChecked(dialog->GetDlgItem(IDC_OUTLOOK));
    input.libreOffice = IsChecked(dialog->GetDlgItem(IDC_LIBREOFFICE));
    input.libreOfficePath = TrimmedWindowText(dialog->GetDlgItem(IDC_LIBREOFFICE_PATH));
    input.convertBat = IsChecked(dialog->GetDlgItem(IDC_CONVERT_BAT));
    const ProgramCheckVerdict verdict = CheckConversion(input, full);
    // State and text come from the same verdict and are set together, so that a colour never
    // stands beside the text of an earlier check.
    dialog->SetConversionCheckState(verdict.state);
    SetStatus(status, verdict);
}

// Counterpart for text recognition, with the same timing and the same handling of a missing dialog
// or label. Path and arguments are read in their current form from the two edits.
void CheckOcrSettings(COptions_Dialog* dialog, bool full)
{
    QWidget* status = dialog ? dialog->GetDlgItem(IDC_OCR_STATUS) : nullptr;
    if (!status)
        return;
    OcrCheckInput input;
    input.programPath = TrimmedWindowText(dialog->GetDlgItem(IDC_OCR_PROGRAM));
    input.arguments = TrimmedWindowText(dialog->GetDlgItem(IDC_OCR_ARGUMENTS));
    const ProgramCheckVerdict verdict = CheckOcr(input, full);
    dialog->SetOcrCheckState(verdict.state);
    SetStatus(status, verdict);
}

bool COptions::ShowDialog()
{
    // Works on the object it is called on, which need not be theOptions; after "Ok" the fields of
    // this object are what goes into the registry section.
    return ShowOptionsDialog(*this);
}
