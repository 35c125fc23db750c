/*
 * Makes ready-to-use child controls for panes. Each function checks the parent before creating
 * anything, sets up what is particular to its kind of control and passes it to Finish for the id,
 * font and display. The parent owns the result through Qt's object tree, so callers need not
 * delete it.
 */
#include "ui/ControlCreation.h"

#include "ui/CNotifyChangeEdit.h"
#include "ui/DialogFont.h"
#include "ui/ResourcePictures.h"
#include "ui/WindowFunctions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

namespace {

const char* const flatFaceStyle = "background-color: #E0E0E0; border: none; padding: 2px 6px;";

// Qt keeps a child hidden when it is added to a parent already on screen, hence the explicit
// show(). The template returns the concrete type, which spares callers a cast.
template <class Control> Control* Finish(Control* control, int controlId)
{
    SetDlgCtrlID(control, controlId);
    SetMessageFont(control);
    control->show();
    return control;
}

} // namespace

QPushButton* CreateFlatButton(QWidget* parent, int controlId, const CString& text, int pictureId)
{
    if (!parent)
        return nullptr;
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(flatFaceStyle);
    QImage picture;
    // If the picture cannot be rendered, the button stays usable with its text alone.
    if (pictureId != 0 && RenderSvgResource(pictureId, 16, picture))
        button->setIcon(QIcon(QPixmap::fromImage(picture)));
    return Finish(button, controlId);
}

QToolButton* CreateMenuButton(QWidget* parent, int controlId, const CString& text,
                              QMenu* (*menuFactory)(QWidget*))
{
    if (!parent || !menuFactory)
        return nullptr;
    auto* button = new QToolButton(parent);
    // The button is made first because the factory receives it as its argument. When no menu comes
    // back, the button is deleted so that no empty child remains in the parent.
    QMenu* menu = menuFactory(button);
    if (!menu) {
        delete button;
        return nullptr;
    }
    button->setText(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(flatFaceStyle);
    button->setMenu(menu);
    // In this mode only the arrow part opens the menu; a click on the rest of the button triggers
    // the button itself.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return Finish(button, controlId);
}

QCheckBox* CreateCheckButton(QWidget* parent, int controlId, const CString& text)
{
    if (!parent)
        return nullptr;
    auto* check = new QCheckBox(text, parent);
    check->setFocusPolicy(Qt::StrongFocus);
    return Finish(check, controlId);
}

QComboBox* CreateDropDownList(QWidget* parent, int controlId)
{
    if (!parent)
        return nullptr;
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    return Finish(list, controlId);
}

CNotifyChangeEdit* CreateEditControl(QWidget* parent, int controlId, const CString& text, int optionFlag,
                                     COLORREF background)
{
    if (!parent)
        return nullptr;
    auto* edit = new CNotifyChangeEdit(parent, true);
    edit->SetKeepsOneLine(true);
    edit->SetReportPlusKey(optionFlag);
    edit->SetFieldBkColor(background);
    edit->SetText(text);
    return Finish(edit, controlId);
}
