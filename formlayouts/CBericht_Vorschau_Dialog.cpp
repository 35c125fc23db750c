/*
 * Shows a preview entry's plain-text lines in a memo and lets the user change the font height or
 * copy the report. The entry's form class leads through the form factory to this form; SetEntry
 * notes the entry and OnInitialUpdate builds the controls and loads them. Later loads go through
 * ExchangeData into DoDataExchange, which fills the memo only while it is empty. The font buttons
 * change an option shared by the program and, like the copy button, then post the recalculation
 * command.
 */
#include "formlayouts/CBericht_Vorschau_Dialog.h"

#include "files/CScopeGuard.h"
#include "formlayouts/CBericht_Vorschau.h"
#include "options/COptions.h"
#include "platform/RegisteredMessage.h"
#include "resources/StringTable.h"
#include "tree/FormViewFactory.h"
#include "ui/CDataExchange.h"
#include "ui/CMemoEdit.h"
#include "ui/DialogFont.h"
#include "ui/FormTemplateBuilder.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The factory is registered under the address of this object, and the entry's GetFormClass returns
// the same address; that is how an entry finds its form.
CRuntimeClass g_FormClass{"CBericht_Vorschau_Dialog", 0, 0xFFFF, nullptr, nullptr};

// Initialising this variable makes the registration during program start; its value is not used.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass,
                            [](QWidget* parent) { return new CBericht_Vorschau_Dialog(parent); });
    return true;
}();

const char* const kHelpTopic = "FormCBericht_Vorschau.htm";
const char* const kMemoName = "CBericht_Vorschau_PREVIEW";
const char* const kMemoFace = "Courier new";
constexpr int kMemoWeight = 400;

// The places of the template in dialog units.
constexpr TemplatePlace kFontLargerPlace{4, 8, 16, 10};
// The three buttons are 16 units wide at a step of 20 (4, 24, 44), which leaves gaps of 4.
constexpr TemplatePlace kFontSmallerPlace{24, 8, 16, 10};
constexpr TemplatePlace kCopyReportPlace{44, 8, 16, 10};
// Only the starting size; OnSize stretches the memo to the window.
constexpr TemplatePlace kPreviewPlace{4, 24, 420, 100};

enum class ButtonPicture
{
    Larger,
    Smaller,
    Copy
};

// The small pictures of the three buttons: an "A" with a plus or a minus, and two sheets for the copy.
QIcon ButtonIcon(ButtonPicture picture)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    if (picture == ButtonPicture::Copy) {
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(1.5, 1.5, 8, 10));
        // The second sheet is filled white and drawn last, so it covers the corner of the first
        // and the two look stacked.
        painter.drawRect(QRectF(5.5, 4.5, 8, 10));
    } else {
        QFont font("Sans Serif");
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 2, 10, 14), Qt::AlignCenter, "A");
        // This stroke alone is the minus; for the larger font the upright stroke crosses it at
        // (12.5, 5.5) and makes a plus.
        painter.drawLine(QPointF(10, 5.5), QPointF(15, 5.5));
        if (picture == ButtonPicture::Larger)
            painter.drawLine(QPointF(12.5, 3), QPointF(12.5, 8));
    }
    return QIcon(pixmap);
}

QPushButton* MakeButton(QWidget* form, int controlId, UINT toolTipId, ButtonPicture picture,
                        const TemplatePlace& place)
{
    auto* button = new QPushButton(form);
    SetDlgCtrlID(button, controlId);
    button->setToolTip(StringTableText(toolTipId).q());
    button->setIcon(ButtonIcon(picture));
    button->setIconSize(QSize(12, 12));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Qt::white);
    button->setPalette(palette);
    button->setGeometry(MapDialogRect(form, place));
    return button;
}

// The id belongs to the string: whoever handles the command must register exactly the same text to
// get the same number.
UINT RecalculateCommand()
{
    return RegisterWindowMessage("DEVOREVOREDUREDAZER");
}

} // namespace

CRuntimeClass* BerichtVorschauFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CBericht_Vorschau::GetFormClass()
{
    return BerichtVorschauFormClass();
}

CBericht_Vorschau_Dialog::CBericht_Vorschau_Dialog(QWidget* parent) : CBericht_Form(TemplateId, parent) {}

CBericht_Vorschau_Dialog::~CBericht_Vorschau_Dialog() = default;

void CBericht_Vorschau_Dialog::SetEntry(CTreeEntry* entry)
{
    // Null for an entry of another type, which the base class still receives. Set before the base
    // call, so GetOwnEntry already answers with the new entry during it.
    m_Preview = dynamic_cast<CBericht_Vorschau*>(entry);
    CBericht_Form::SetEntry(entry);
}

CTreeEntry* CBericht_Vorschau_Dialog::GetOwnEntry()
{
    return m_Preview;
}

QPushButton* CBericht_Vorschau_Dialog::GetButton(int controlId) const
{
    switch (controlId) {
    case IDC_FONT_LARGER:
        return m_FontLarger;
    case IDC_FONT_SMALLER:
        return m_FontSmaller;
    case IDC_COPY_REPORT:
        return m_CopyReport;
    default:
        return nullptr;
    }
}

// Before OnInitialUpdate the control pointers are null, and a call then changes nothing.
void CBericht_Vorschau_Dialog::SetEditable(bool editable)
{
    for (QPushButton* button : {m_FontLarger, m_FontSmaller, m_CopyReport}) {
        if (button)
            button->setEnabled(editable);
    }
    if (m_Memo)
        m_Memo->SetReadOnly(!editable);
}

void CBericht_Vorschau_Dialog::LoadFromEntry()
{
    if (IsValidPointer(m_Preview))
        m_SecondText = m_Preview->GetSecondText();
    ExchangeData(false);
}

void CBericht_Vorschau_Dialog::RecalculateForm()
{
    if (IsValidPointer(m_Preview)) {
        LoadFromEntry();
        m_Preview->PrepareForDisplay(nullptr, nullptr, 0);
        // The second load picks up whatever the preparation changed in the entry.
        LoadFromEntry();
    }
    ExchangeData(false);
}

void CBericht_Vorschau_Dialog::StoreToEntry()
{
    if (!IsValidPointer(m_Preview))
        return;
    // The memo's text is never stored, so saving the controls cannot fail.
    ExchangeData(true);
    // Compared first, so that merely storing the form does not mark an unchanged entry as changed.
    if (m_SecondText != m_Preview->GetSecondText()) {
        SetEntryChanged(1);
        m_Preview->SetSecondText(m_SecondText);
    }
}

void CBericht_Vorschau_Dialog::DoDataExchange(CDataExchange* dx)
{
    if (dx->m_bSaveAndValidate || !m_Memo || !IsValidPointer(m_Preview))
        return;
    // Text typed into the memo survives a reload this way: after a click on a font button the
    // recalculation finds the memo filled and leaves it alone.
    if (m_Memo->GetWindowText().IsEmpty())
        m_Memo->SetTextLines(*m_Preview->GetPreviewLines());
}

void CBericht_Vorschau_Dialog::OnInitialUpdate()
{
    // A second call must not build a second set of controls.
    if (m_Initialised)
        return;
    SetInitialising(1);
    // Ends the initialising state on every way out, an exception included.
    CScopeGuard endInitialising([this] { SetInitialising(0); });

    m_FontLarger = MakeButton(this, IDC_FONT_LARGER, 10563, ButtonPicture::Larger, kFontLargerPlace);
    m_FontSmaller = MakeButton(this, IDC_FONT_SMALLER, 10564, ButtonPicture::Smaller, kFontSmallerPlace);
    m_CopyReport = MakeButton(this, IDC_COPY_REPORT, 10565, ButtonPicture::Copy, kCopyReportPlace);
    QObject::connect(m_FontLarger, &QPushButton::clicked, this, [this] { OnFontLarger(); });
    QObject::connect(m_FontSmaller, &QPushButton::clicked, this, [this] { OnFontSmaller(); });
    QObject::connect(m_CopyReport, &QPushButton::clicked, this, [this] { OnCopyReport(); });

    m_Memo = new CMemoEdit(this);
    SetDlgCtrlID(m_Memo, IDC_PREVIEW);
    m_Memo->setObjectName(kMemoName);
    m_Memo->setGeometry(MapDialogRect(this, kPreviewPlace));
    if (QPlainTextEdit* editor = m_Memo->PlainTextEdit()) {
        // Each report line stays on one row, so columns lined up with blanks keep their places;
        // long lines are reached by the scroll bar.
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    m_Memo->show();
    SetDlgItemScaledFont(this, IDC_PREVIEW, false);
    // Comes after the scaled dialog font, so that the height from the options is the one that
    // stays.
    ApplyMemoFont();

    // The memo has to exist by now, since loading fills it with the preview lines.
    LoadFromEntry();
    SetReport(IsValidPointer(m_Preview) ? m_Preview->GetReport() : nullptr);
    CBericht_Form::OnInitialUpdate();
    // Set last: OnSize uses all four controls without checking them and relies on this flag to
    // stay away until they exist.
    m_Initialised = true;
}

void CBericht_Vorschau_Dialog::OnSize(UINT /*type*/, int cx, int cy)
{
    if (m_InLayout || !m_Initialised)
        return;
    // Moving the memo can lead to another size message; the flag makes a nested call return at
    // once.
    m_InLayout = true;
    CScopeGuard endLayout([this] { m_InLayout = false; });
    QSize extent(0, 0);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_FontLarger, m_FontSmaller, m_CopyReport, m_Memo}) {
        const QRect place = control->geometry();
        // QRect::right() is the last pixel inside: a control at 4 with width 16 gives 19, so 1 is
        // added to get its outer edge, 20.
        extent = extent.expandedTo(QSize(std::max(0, place.right() + 1), std::max(0, place.bottom() + 1)));
    }
    const QRect memo = m_Memo->geometry();
    const int right = cx - 16;
    const int bottom = std::max(cy - 24, memo.top() + 200);
    // The corner points are inclusive, hence the -1. With cx 800, cy 600 and the memo at (6, 39),
    // right is 784 and bottom 576, so the memo is 778 by 537 pixels. With cy 200, bottom is
    // max(176, 239) = 239 and the height stays at 200.
    m_Memo->setGeometry(QRect(QPoint(memo.left(), memo.top()), QPoint(right - 1, bottom - 1)));
    m_Memo->update();
    extent = extent.expandedTo(QSize(std::max(0, right), bottom));
    m_ScrollSize = extent;
}

void CBericht_Vorschau_Dialog::OnFontLarger()
{
    ChangeFontHeight(FontStep);
}

void CBericht_Vorschau_Dialog::OnFontSmaller()
{
    ChangeFontHeight(-FontStep);
}

void CBericht_Vorschau_Dialog::ChangeFontHeight(int delta)
{
    // The option holds for all previews, so a form opened later starts with this height too. From
    // 12, one click on the larger font gives 14.
    theOptions.Schriftgrose_Berichtvorschau += delta;
    ApplyMemoFont();
    PostCommand(this, RecalculateCommand());
}

void CBericht_Vorschau_Dialog::ApplyMemoFont()
{
    // The stored height is read as a font height: its size in pixels, 0 the font's default size. So
    // a height driven to 0 or below by the smaller-font button never gives a font without a size.
    if (m_Memo)
        m_Memo->SetEditFont(theOptions.Schriftgrose_Berichtvorschau, kMemoWeight, 0, kMemoFace);
}

void CBericht_Vorschau_Dialog::OnCopyReport()
{
    if (IsValidPointer(m_Preview))
        m_Preview->CopyToClipboard();
    PostCommand(this, RecalculateCommand());
}

void CBericht_Vorschau_Dialog::showEvent(QShowEvent* event)
{
    // Set at each showing, so the help topic is this form's again after another form has set its
    // own.
    SetHelpTopic(kHelpTopic);
    CBericht_Form::showEvent(event);
}
