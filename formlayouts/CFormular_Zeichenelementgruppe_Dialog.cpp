/*
 * Supplies the group's form, a single name field, and registers its factory under the address of
 * g_FormClass during static initialization. GetFormClass returns the same address, so the two must
 * stay on one object.
 */
#include "formlayouts/CFormular_Zeichenelementgruppe_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CFormular_Zeichenelementgruppe_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(
        &g_FormClass, [](QWidget* parent) { return new CFormular_Zeichenelementgruppe_Dialog(parent); });
    return true;
}();

using E = CFormular_Zeichenelementgruppe;

std::vector<FormViewControl> MakeControls()
{
    // The field uses GetName and SetName because GetBezeichnung has no matching setter; both
    // getters read the same member. Id 5501 repeats IDC_BEZEICHNUNG.
    return {
        FormLabel(5500, {8, 20, 124, 10}, "  Bezeichnung:"),
        FormTextField(5501, {132, 20, 220, 10}, FormProperty::Text(&E::GetName, &E::SetName),
                      "CFormular_Zeichenelementgruppe_BEZEICHNUNG", 8),
    };
}

} // namespace

CRuntimeClass* FormularZeichenelementgruppeFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CFormular_Zeichenelementgruppe::GetFormClass()
{
    return FormularZeichenelementgruppeFormClass();
}

CFormular_Zeichenelementgruppe_Dialog::CFormular_Zeichenelementgruppe_Dialog(QWidget* parent)
    : CDefinitionFormViewOf(TemplateId, "FormCFormular_Zeichenelementgruppe.htm", parent)
{
}

const std::vector<FormViewControl>& CFormular_Zeichenelementgruppe_Dialog::Controls() const
{
    // Built once and shared, as the entries refer to no particular group.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
