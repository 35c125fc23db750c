#pragma once
// Builds the controls of a form view from its dialog template: each control has an id, a kind and a
// place in dialog units. A dialog unit is a quarter of the template font's average character width
// horizontally and an eighth of its height vertically; the template font is "Segoe UI" 9 points. The
// controls themselves get the program's scaled dialog font (the fixed-pitch one for numbers).

#include "platform/CString.h"

#include <QRect>
#include <QSize>

class QWidget;

enum class TemplateKind
{
    Label,                // static text with a sunken edge, vertically centred
    TextField,            // CNotifyChangeEdit, scrolling horizontally
    NumberField,          // CNumEdit with decimals, right-aligned, fixed-pitch font
    WholeNumberField,     // CNumEdit without decimals, left-aligned, fixed-pitch font
    DropDownList,         // fixed list (QComboBox, not editable)
    EditableDropDownList, // list whose text the user may type (QComboBox, editable)
    CheckBox,             // CCheckBox
    RadioButton,          // QRadioButton
    GroupBox,             // QGroupBox, no tab stop
    ChooseButton,         // small QPushButton without caption
    TabControl,           // QTabWidget; the page controls are its siblings
};

// A place of the template in dialog units.
struct TemplatePlace
{
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// The average character width and the height of the template font on the window's screen.
QSize DialogBaseUnits(const QWidget* window);
// The place in pixels: x·w/4, y·h/8 with the base units w × h.
QRect MapDialogRect(const QWidget* window, const TemplatePlace& place);

// A visible child of the parent with the id, the caption (labels, check and radio buttons, group
// boxes) and the place of the template; the drop-down lists keep the height of their closed field.
// Whether it takes the focus follows the kind; creation order is the tab order.
QWidget* CreateTemplateControl(QWidget* parent, TemplateKind kind, int controlId, const CString& text,
                               const TemplatePlace& place);
// Whether the kind is one of the change-signalling edits (text and number fields).
bool IsEditKind(TemplateKind kind);
bool IsNumberKind(TemplateKind kind);
bool IsListKind(TemplateKind kind);
bool IsButtonKind(TemplateKind kind);
