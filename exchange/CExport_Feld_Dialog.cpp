/*
 * Builds the form of an export field from a table of rows, each binding a control to a getter and
 * setter of CExport_Feld. The factory is registered under g_FormClass during static
 * initialisation, and CExport_Feld::GetFormClass returns the same record. Two check boxes govern
 * the inputs for the length limit and the fixed text.
 */
#include "exchange/CExport_Feld_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CExport_Feld_Dialog", 0, 0xFFFF, nullptr, nullptr};

// Only the registration matters; the variable gives the lambda a moment to run before a form is
// requested.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CExport_Feld_Dialog(parent); });
    return true;
}();

using E = CExport_Feld;
using D = CExport_Feld_Dialog;

std::vector<FormViewControl> MakeControls()
{
    // With the limit on, a count of 30 cuts a value of 35 characters to its first 30; zero or a
    // negative count leaves it empty.
    FormViewControl count = FormWholeNumberField(
        D::IDC_ANZAHL_ZEICHEN, {144, 100, 112, 10},
        FormProperty::Int(&E::GetAnzahlZeichen, &E::SetAnzahlZeichen), "CExport_Feld_ANZAHL_ZEICHEN");
    count.governedBy = D::IDC_BEGRENZEN;
    // WriteLineValue puts this text in after the cut, so the count above does not shorten it.
    FormViewControl text = FormTextField(D::IDC_EXPORTTEXT, {140, 148, 324, 10},
                                         FormProperty::Text(&E::GetExporttext, &E::SetExporttext),
                                         "CExport_Feld_EXPORTTEXT", 16);
    text.governedBy = D::IDC_VORGEBEN;
    return {
        FormTextField(D::IDC_FELDNAME, {132, 20, 112, 10},
                      FormProperty::Text(&E::GetFeldname, &E::SetFeldname), "CExport_Feld_FELDNAME"),
        FormLabel(5510, {8, 20, 124, 10}, "  Name:"),
        FormLabel(5507, {8, 36, 124, 10}, "  Exportname:"),
        FormTextField(D::IDC_EXPORTNAME, {132, 36, 112, 10},
                      FormProperty::Text(&E::GetExportname, &E::SetExportname), "CExport_Feld_EXPORTNAME"),
        FormCheckBox(D::IDC_EXPORTIEREN, {8, 52, 236, 12}, "exportieren",
                     FormProperty::Int(&E::GetExportieren, &E::SetExportieren)),
        FormCheckBox(D::IDC_BEGRENZEN, {8, 76, 252, 12}, "Zeichenanzahl begrenzen",
                     FormProperty::Int(&E::GetZeichenanzahlBegrenzen, &E::SetZeichenanzahlBegrenzen)),
        FormLabel(5503, {20, 100, 124, 10}, "  Anzahl Zeichen:"),
        count,
        FormCheckBox(D::IDC_VORGEBEN, {8, 124, 460, 12}, "Exportinhalt vorgeben",
                     FormProperty::Int(&E::GetExportinhaltVorgeben, &E::SetExportinhaltVorgeben)),
        text,
        FormLabel(5500, {16, 148, 124, 10}, "  Exporttext:"),
    };
}

} // namespace

// Has to stand in this file, where g_FormClass is visible.
CRuntimeClass* CExport_Feld::GetFormClass()
{
    return &g_FormClass;
}

CExport_Feld_Dialog::CExport_Feld_Dialog(QWidget* parent) : CExchangeFormViewOf(TemplateId, nullptr, parent)
{
}

const std::vector<FormViewControl>& CExport_Feld_Dialog::Controls() const
{
    // Made on first use and kept for later forms; the rows refer to no particular field.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
