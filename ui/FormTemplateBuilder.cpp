/*
 * Turns one entry of a dialog template into a visible widget: the kind picks the widget class,
 * then id, font and pixel rectangle follow in that order. Places are measured with a template font
 * fixed here, not with the font the controls get, so the user's font size does not shift them. The
 * kind predicates choose the fixed-pitch font and the height rule for lists.
 */
#include "ui/FormTemplateBuilder.h"

#include "ui/CCheckBox.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CNumEdit.h"
#include "ui/DialogFont.h"
#include "ui/LayoutGeometry.h"
#include "ui/WindowFunctions.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Edits, lists, choose buttons and tab controls ignore the text. A kind without a case here ends
// in null, which CreateTemplateControl passes on to its caller.
QWidget* NewControl(QWidget* parent, TemplateKind kind, const CString& text)
{
    switch (kind) {
    case TemplateKind::Label: {
        auto* label = new QLabel(text.q(), parent);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    }
    case TemplateKind::TextField:
        return new CNotifyChangeEdit(parent);
    case TemplateKind::NumberField: {
        auto* edit = new CNumEdit(parent);
        edit->SetRightAligned(true);
        return edit;
    }
    case TemplateKind::WholeNumberField: {
        auto* edit = new CNumEdit(parent);
        edit->SetDecimals(0);
        return edit;
    }
    case TemplateKind::DropDownList:
    case TemplateKind::EditableDropDownList: {
        auto* list = new QComboBox(parent);
        list->setEditable(kind == TemplateKind::EditableDropDownList);
        // By default Enter in an editable list would add the typed text as a new entry.
        list->setInsertPolicy(QComboBox::NoInsert);
        return list;
    }
    case TemplateKind::CheckBox: {
        auto* box = new CCheckBox(parent);
        box->setText(text.q());
        return box;
    }
    case TemplateKind::RadioButton:
        return new QRadioButton(text.q(), parent);
    case TemplateKind::GroupBox: {
        auto* group = new QGroupBox(text.q(), parent);
        group->setFocusPolicy(Qt::NoFocus);
        return group;
    }
    case TemplateKind::ChooseButton: {
        auto* button = new QPushButton(parent);
        // An auto-default button in a dialog can be pressed by Enter.
        button->setAutoDefault(false);
        return button;
    }
    case TemplateKind::TabControl:
        return new QTabWidget(parent);
    }
    return nullptr;
}

} // namespace

QSize DialogBaseUnits(const QWidget* window)
{
    QFont font(QStringList{"Segoe UI"});
    font.setPointSize(9);
    const QFontMetrics metrics(font, window);
    const int extent = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Averages over the 52 letters and rounds half up: an extent of 390 gives 15, and (15 + 1) / 2
    // is 8 for an average of 7.5.
    return QSize((extent / 26 + 1) / 2, metrics.height());
}

// Maps both edges and takes the size from their difference, so neighbouring places meet. With
// units 7 wide, x 1 and cx 2 run from pixel 2 to 5, and a place at x 3 starts at 5 too; a width
// scaled alone would round 3.5 up to 4 and overlap it by one.
QRect MapDialogRect(const QWidget* window, const TemplatePlace& place)
{
    const QSize units = DialogBaseUnits(window);
    const int left = MulDiv(place.x, units.width(), 4);
    const int top = MulDiv(place.y, units.height(), 8);
    const int right = MulDiv(place.x + place.cx, units.width(), 4);
    const int bottom = MulDiv(place.y + place.cy, units.height(), 8);
    return QRect(left, top, right - left, bottom - top);
}

QWidget* CreateTemplateControl(QWidget* parent, TemplateKind kind, int controlId, const CString& text,
                               const TemplatePlace& place)
{
    if (!parent)
        return nullptr;
    QWidget* control = NewControl(parent, kind, text);
    if (!control)
        return nullptr;
    // The id has to be set first, because SetDlgItemScaledFont finds the control by it.
    SetDlgCtrlID(control, controlId);
    if (kind != TemplateKind::TabControl)
        SetDlgItemScaledFont(parent, controlId, IsNumberKind(kind));
    QRect rect = MapDialogRect(parent, place);
    // The size hint depends on the font, so it is read only after the font was set; the template's
    // height is dropped for lists.
    if (IsListKind(kind))
        rect.setHeight(control->sizeHint().height());
    control->setGeometry(rect);
    if (kind == TemplateKind::Label)
        control->setFocusPolicy(Qt::NoFocus);
    // A child added to a parent that is already on screen stays hidden until it is shown itself.
    control->show();
    return control;
}

bool IsEditKind(TemplateKind kind)
{
    return kind == TemplateKind::TextField || IsNumberKind(kind);
}

bool IsNumberKind(TemplateKind kind)
{
    return kind == TemplateKind::NumberField || kind == TemplateKind::WholeNumberField;
}

bool IsListKind(TemplateKind kind)
{
    return kind == TemplateKind::DropDownList || kind == TemplateKind::EditableDropDownList;
}

bool IsButtonKind(TemplateKind kind)
{
    return kind == TemplateKind::CheckBox || kind == TemplateKind::RadioButton ||
           kind == TemplateKind::ChooseButton;
}
