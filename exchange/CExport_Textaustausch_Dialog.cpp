/*
 * Builds the form that edits a rule's two texts and ties it to the entry class. During static
 * initialization a factory is registered under g_FormClass, and GetFormClass returns that same
 * object, so the form can be created from an entry without the caller naming the dialog type. The
 * control table joins each text field to a getter and setter of the rule.
 */
#include "exchange/CExport_Textaustausch_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CExport_Textaustausch_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass,
                            [](QWidget* parent) { return new CExport_Textaustausch_Dialog(parent); });
    return true;
}();

using E = CExport_Textaustausch;
using D = CExport_Textaustausch_Dialog;

std::vector<FormViewControl> MakeControls()
{
    return {
        FormLabel(5502, {8, 20, 124, 10}, "  Suchen nach:"),
        FormTextField(D::IDC_SUCHEN_NACH, {132, 20, 220, 10},
                      FormProperty::Text(&E::GetSuchenNach, &E::SetSuchenNach),
                      "CExport_Textaustausch_SUCHEN_NACH", 8),
        FormLabel(5500, {8, 36, 124, 10}, "  Ersetzen mit:"),
        FormTextField(D::IDC_ERSETZEN_MIT, {132, 36, 220, 10},
                      FormProperty::Text(&E::GetErsetzenMit, &E::SetErsetzenMit),
                      "CExport_Textaustausch_ERSETZEN_MIT", 8),
    };
}

} // namespace

CRuntimeClass* CExport_Textaustausch::GetFormClass()
{
    return &g_FormClass;
}

CExport_Textaustausch_Dialog::CExport_Textaustausch_Dialog(QWidget* parent)
    : CExchangeFormViewOf(TemplateId, "FormCExport_Textaustausch.htm", parent)
{
}

const std::vector<FormViewControl>& CExport_Textaustausch_Dialog::Controls() const
{
    // Built on the first call and then shared by every form of this class.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
