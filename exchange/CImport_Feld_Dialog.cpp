/*
 * Builds the form that edits an import field's target name and its source column. The factory
 * registered under g_FormClass creates the form for the class object that GetFormClass returns.
 * The base class fills the list of column names during set-up and shows the number when a name is
 * chosen.
 */
#include "exchange/CImport_Feld_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CImport_Feld_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CImport_Feld_Dialog(parent); });
    return true;
}();

using E = CImport_Feld;
using D = CImport_Feld_Dialog;

// The base class finds the list and the number field by the two ids given to its constructor, so
// IDC_SPALTENNAME and IDC_SPALTE must stay on these two rows.
std::vector<FormViewControl> MakeControls()
{
    return {
        FormTextField(D::IDC_IMPORTNAME, {132, 20, 112, 10},
                      FormProperty::Text(&E::GetImportname, &E::SetImportname), "CImport_Feld_IMPORTNAME"),
        FormLabel(5505, {8, 20, 124, 10}, "  Importname:"),
        FormLabel(5501, {8, 36, 124, 10}, "  Spaltenname in Textdatei:"),
        FormColumnNameList(D::IDC_SPALTENNAME, {132, 36, 112, 168},
                           FormProperty::Text(&E::GetSpaltennameInTextdatei, &E::SetSpaltennameInTextdatei)),
        FormWholeNumberField(D::IDC_SPALTE, {132, 52, 112, 10},
                             FormProperty::Int(&E::GetSpalteInTextdatei, &E::SetSpalteInTextdatei),
                             "CImport_Feld_SPALTE_IN_TEXTDATEI"),
        FormLabel(5503, {8, 52, 124, 10}, "  Spalte in Textdatei:"),
    };
}

} // namespace

CRuntimeClass* CImport_Feld::GetFormClass()
{
    return &g_FormClass;
}

// The form of an import field sets no help topic: the one of the form shown before stays.
CImport_Feld_Dialog::CImport_Feld_Dialog(QWidget* parent)
    : CImportColumnFormView(TemplateId, nullptr, parent, IDC_SPALTENNAME, IDC_SPALTE)
{
}

const std::vector<FormViewControl>& CImport_Feld_Dialog::Controls() const
{
    // One table serves all forms of this class, since it holds accessors and places but no values
    // of an entry.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
