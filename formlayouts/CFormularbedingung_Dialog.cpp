/*
 * Builds the form of a group condition from a static table of labels, two text fields and a
 * drop-down, where each field is bound to a getter and setter of CFormularbedingung. At program
 * start a factory is registered under the address of g_FormClass, and GetFormClass returns that
 * same address, which links the entry to its form.
 */
#include "formlayouts/CFormularbedingung_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CFormularbedingung_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass,
                            [](QWidget* parent) { return new CFormularbedingung_Dialog(parent); });
    return true;
}();

using E = CFormularbedingung;

std::vector<FormViewControl> MakeControls()
{
    // The order of the drop-down texts matters: position 0 is "=" and position 1 is "<>", the same
    // numbers the condition uses for equal and different.
    return {
        FormLabel(5504, {8, 20, 124, 10}, "  Text1:"),
        FormTextField(5505, {132, 20, 220, 10}, FormProperty::Text(&E::GetText1, &E::SetText1),
                      "CFormularbedingung_TEXT1", 8),
        FormLabel(5500, {8, 36, 124, 10}, "  Relation:"),
        FormDropDownList(5501, {132, 36, 88, 168}, FormProperty::Int(&E::GetRelation, &E::SetRelation),
                         {"=", "<>"}),
        FormLabel(5502, {8, 52, 124, 10}, "  Text2:"),
        FormTextField(5503, {132, 52, 220, 10}, FormProperty::Text(&E::GetText2, &E::SetText2),
                      "CFormularbedingung_TEXT2", 8),
    };
}

} // namespace

CRuntimeClass* FormularbedingungFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CFormularbedingung::GetFormClass()
{
    return FormularbedingungFormClass();
}

CFormularbedingung_Dialog::CFormularbedingung_Dialog(QWidget* parent)
    : CDefinitionFormViewOf(TemplateId, "FormCFormularbedingung.htm", parent)
{
}

const std::vector<FormViewControl>& CFormularbedingung_Dialog::Controls() const
{
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
