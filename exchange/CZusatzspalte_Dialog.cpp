/*
 * Describes the form of an additional column as a table of controls and makes the form known to
 * the view factory. GetFormClass answers the same runtime class object under which the factory was
 * registered, which is how an entry leads to its form. The controls reach the entry through getter
 * and setter pairs.
 */
#include "exchange/CZusatzspalte_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

// Its address is the key; it has no creator function, as the registered factory makes the form.
CRuntimeClass g_FormClass{"CZusatzspalte_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The variable exists so that its initialiser registers the factory during static initialisation.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CZusatzspalte_Dialog(parent); });
    return true;
}();

using E = CZusatzspalte;
using D = CZusatzspalte_Dialog;

std::vector<FormViewControl> MakeControls()
{
    return {
        FormLabel(5502, {8, 20, 124, 10}, "  Spaltenname in Textdatei:"),
        FormColumnNameList(D::IDC_SPALTENNAME, {132, 20, 112, 168},
                           FormProperty::Text(&E::GetSpaltennameInTextdatei, &E::SetSpaltennameInTextdatei)),
        FormWholeNumberField(D::IDC_SPALTE, {132, 36, 112, 10},
                             FormProperty::Int(&E::GetSpalteInTextdatei, &E::SetSpalteInTextdatei),
                             "CZusatzspalte_SPALTE_IN_TEXTDATEI"),
        FormLabel(5504, {8, 36, 124, 10}, "  Spalte in Textdatei:"),
        FormLabel(5500, {8, 52, 124, 10}, "  Prefix:"),
        FormTextField(D::IDC_PREFIX, {132, 52, 112, 10}, FormProperty::Text(&E::GetPrefix, &E::SetPrefix),
                      "CZusatzspalte_PREFIX"),
    };
}

} // namespace

CRuntimeClass* CZusatzspalte::GetFormClass()
{
    return &g_FormClass;
}

CZusatzspalte_Dialog::CZusatzspalte_Dialog(QWidget* parent)
    : CImportColumnFormView(TemplateId, "FormCZusatzspalte.htm", parent, IDC_SPALTENNAME, IDC_SPALTE)
{
}

const std::vector<FormViewControl>& CZusatzspalte_Dialog::Controls() const
{
    // Built at the first call and shared by all forms of this class, so it must hold nothing that
    // belongs to one form.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
