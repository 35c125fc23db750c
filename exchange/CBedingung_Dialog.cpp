/*
 * Describes the two controls of the condition form, bound to the accessors of CBedingung, and
 * registers the form's factory during static initialization. The address of g_FormClass links the
 * two: the factory is registered under it and GetFormClass returns it.
 */
#include "exchange/CBedingung_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CBedingung_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CBedingung_Dialog(parent); });
    return true;
}();

using E = CBedingung;

std::vector<FormViewControl> MakeControls()
{
    FormViewControl relation = FormDropDownList(CBedingung_Dialog::IDC_BEZIEHUNG, {4, 20, 44, 168},
                                                FormProperty::Text(&E::GetBeziehung, &E::SetBeziehung),
                                                {"=", "<", ">", ">=", "<=", "<>"});
    // Switches the list to one that also takes typed text, so Beziehung can hold a relation
    // outside these six.
    relation.kind = TemplateKind::EditableDropDownList;
    return {
        relation,
        FormTextField(CBedingung_Dialog::IDC_WERT, {48, 20, 112, 10},
                      FormProperty::Text(&E::GetWert, &E::SetWert), "CBedingung_WERT"),
    };
}

} // namespace

CRuntimeClass* CBedingung::GetFormClass()
{
    return &g_FormClass;
}

CBedingung_Dialog::CBedingung_Dialog(QWidget* parent)
    : CExchangeFormViewOf(TemplateId, "FormCBedingung.htm", parent)
{
}

const std::vector<FormViewControl>& CBedingung_Dialog::Controls() const
{
    // Built on the first call and shared by all forms, so it must hold no state of a single form.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
