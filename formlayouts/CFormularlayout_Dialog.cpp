/*
 * Shows a layout's name above a tab control whose single page holds the three font sizes. The
 * page's fields are not children of the tab page but lie over it, so OnPageChange shows or hides
 * them itself. Changing the page stores the form first, and the chosen page is remembered so that
 * SetUpControls can select it again.
 */
#include "formlayouts/CFormularlayout_Dialog.h"

#include "formlayouts/FormLayoutPage.h"
#include "platform/CException.h"
#include "resources/StringTable.h"
#include "tree/FormViewFactory.h"

#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

namespace {

CRuntimeClass g_FormClass{"CFormularlayout_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CFormularlayout_Dialog(parent); });
    return true;
}();

using E = CFormularlayout;

constexpr UINT kFontSizesPageText = 10529;

std::vector<FormViewControl> MakeControls()
{
    // The tab control spans y 40 to 216, and the font-size rows at 68, 84 and 100 lie inside it.
    // Their ids 5500 to 5505 are consecutive, which suits the id loop in OnPageChange.
    return {
        FormLabel(5506, {8, 20, 124, 10}, "  Bezeichnung:"),
        FormTextField(5508, {132, 20, 220, 10}, FormProperty::Text(&E::GetName, &E::SetName),
                      "CFormularlayout_BEZEICHNUNG", 8),
        {.id = 5507, .kind = TemplateKind::TabControl, .place = {8, 40, 344, 176}},
        FormLabel(5504, {12, 68, 124, 10}, "  Schriftgröße:"),
        FormNumberField(5505, {136, 68, 112, 10},
                        FormProperty::Double(&E::GetSchriftgrose, &E::SetSchriftgrose),
                        "CFormularlayout_SCHRIFTGROSE"),
        FormLabel(5502, {12, 84, 124, 10}, "  Schriftgröße Überschrift:"),
        FormNumberField(5503, {136, 84, 112, 10},
                        FormProperty::Double(&E::GetSchriftgroseUberschrift, &E::SetSchriftgroseUberschrift),
                        "CFormularlayout_SCHRIFTGROSE_UBERSCHRIFT"),
        FormLabel(5500, {12, 100, 124, 10}, "  Schriftgröße Tabelle:"),
        FormNumberField(5501, {136, 100, 112, 10},
                        FormProperty::Double(&E::GetSchriftgroseTabelle, &E::SetSchriftgroseTabelle),
                        "CFormularlayout_SCHRIFTGROSE_TABELLE"),
    };
}

} // namespace

CRuntimeClass* FormularlayoutFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CFormularlayout::GetFormClass()
{
    return FormularlayoutFormClass();
}

CFormularlayout_Dialog::CFormularlayout_Dialog(QWidget* parent)
    : CDefinitionFormViewOf(TemplateId, "FormCFormularlayout.htm", parent)
{
}

const std::vector<FormViewControl>& CFormularlayout_Dialog::Controls() const
{
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}

QTabWidget* CFormularlayout_Dialog::GetPageControl() const
{
    // Gives null when the control is missing or is no QTabWidget, hence the checks in the callers.
    return qobject_cast<QTabWidget*>(Control(IDC_PAGECTRL));
}

void CFormularlayout_Dialog::SetUpControls()
{
    QTabWidget* pages = GetPageControl();
    if (!pages)
        return;
    {
        // Adding the first tab and selecting a page would both emit currentChanged. A remembered
        // page that does not exist is ignored by Qt, and the current tab stays.
        const QSignalBlocker blocker(pages);
        pages->addTab(new QWidget, StringTableText(kFontSizesPageText).q());
        pages->setCurrentIndex(GetFormLayoutPage());
    }
    connect(pages, &QTabWidget::currentChanged, this, [this](int page) { OnPageChange(page); });
    // Called by hand because no signal has reached the handler yet; during initialisation this
    // sets the visibility of the fields without storing anything.
    OnPageChange(pages->currentIndex());
}

void CFormularlayout_Dialog::OnPageChange(int page)
{
    if (!GetInitialising()) {
        if (page == GetFormLayoutPage())
            return;
        // The input is stored before the page changes. If that throws, the tab goes back to the
        // remembered page with signals blocked, so this handler is not entered again, and neither
        // visibility nor the remembered page changes.
        try {
            StoreToEntry();
        } catch (const CException&) {
            if (QTabWidget* pages = GetPageControl()) {
                const QSignalBlocker blocker(pages);
                pages->setCurrentIndex(GetFormLayoutPage());
            }
            return;
        }
    }
    for (int id = IDC_FIRST_PAGE_CONTROL; id <= IDC_LAST_PAGE_CONTROL; ++id) {
        if (QWidget* control = Control(id))
            control->setVisible(page == 0);
    }
    SetFormLayoutPage(page);
}

void CFormularlayout_Dialog::AfterLayoutPass(int cx, int cy, QSize& /*extent*/)
{
    QWidget* pages = Control(IDC_PAGECTRL);
    if (!pages)
        return;
    // The frame follows the window with a margin of 8 but its edges never fall below 688 and 352:
    // a width of 900 puts the right edge at 892, a width of 500 leaves it at 688.
    const int right = std::max(cx - 8, 688);
    const int bottom = std::max(cy - 8, 352);
    pages->setGeometry(pages->x(), pages->y(), right - pages->x(), bottom - pages->y());
}
