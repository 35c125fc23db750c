/*
 * Supplies the search text form: its control table, its radio button pair and its registration
 * with the view factory. An entry hands out the address of g_FormClass as its form class, and the
 * creator function registered under that address makes the view. From then on the base class
 * template works through the table returned by Controls to move values between the screen and the
 * entry.
 */
#include "exchange/CSuchtext_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

CRuntimeClass g_FormClass{"CSuchtext_Dialog", 0, 0xFFFF, nullptr, nullptr};

// Runs during static initialisation, so it should rely on nothing that other source files
// initialise dynamically, as their order is not fixed.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CSuchtext_Dialog(parent); });
    return true;
}();

using E = CSuchtext;
using D = CSuchtext_Dialog;

// The order of the rows matters for the radio buttons, because the base class collects their
// handlers in table order. FormGovernedBy makes the "Wert" field writable only while "anderen Text
// übernehmen" is checked.
std::vector<FormViewControl> MakeControls()
{
    return {
        FormLabel(5513, {8, 20, 124, 10}, "  Bezeichnung:"),
        FormTextField(D::IDC_BEZEICHNUNG, {132, 20, 220, 10},
                      FormProperty::Text(&E::GetBezeichnung, &E::SetBezeichnung), "CSuchtext_BEZEICHNUNG", 8),
        FormLabel(5504, {8, 40, 124, 10}, "  Spaltenname in Textdatei:"),
        FormColumnNameList(D::IDC_SPALTENNAME, {132, 40, 112, 168},
                           FormProperty::Text(&E::GetSpaltennameInTextdatei, &E::SetSpaltennameInTextdatei)),
        FormWholeNumberField(D::IDC_SPALTE, {132, 56, 112, 10},
                             FormProperty::Int(&E::GetSpalteInTextdatei, &E::SetSpalteInTextdatei),
                             "CSuchtext_SPALTE_IN_TEXTDATEI"),
        FormLabel(5506, {8, 56, 124, 10}, "  Spalte in Textdatei:"),
        FormLabel(5500, {8, 76, 124, 10}, "  Suchtext:"),
        FormTextField(D::IDC_SUCHTEXT, {132, 76, 112, 10},
                      FormProperty::Text(&E::GetSuchtext, &E::SetSuchtext), "CSuchtext_SUCHTEXT_"),
        FormGroupBox(D::IDC_UEBERNAHME, {8, 96, 328, 96}, "Übernahme"),
        FormRadioButton(D::IDC_GESUCHTEN_TEXT, {20, 120, 312, 12}, "gesuchten Text übernehmen",
                        FormProperty::Int(&E::GetGesuchtenTextUebernehmen, &E::SetGesuchtenTextUebernehmen)),
        FormRadioButton(D::IDC_ANDEREN_TEXT, {20, 144, 312, 12}, "anderen Text übernehmen",
                        FormProperty::Int(&E::GetAnderenTextUebernehmen, &E::SetAnderenTextUebernehmen)),
        FormGovernedBy(D::IDC_ANDEREN_TEXT,
                       FormTextField(D::IDC_WERT, {132, 164, 196, 10},
                                     FormProperty::Text(&E::GetWert, &E::SetWert), "CSuchtext_WERT", 56)),
        FormLabel(5508, {32, 164, 100, 10}, "  Wert:"),
        FormLabel(5502, {8, 196, 124, 10}, "  Alternativtext:"),
        FormTextField(D::IDC_ALTERNATIVTEXT, {132, 196, 196, 10},
                      FormProperty::Text(&E::GetAlternativtext, &E::SetAlternativtext),
                      "CSuchtext_ALTERNATIVTEXT", 56),
    };
}

} // namespace

// Has to return the registered object itself: a second descriptor with the same name would have
// another address and would not be the registered key.
CRuntimeClass* CSuchtext::GetFormClass()
{
    return &g_FormClass;
}

// Besides the pair, the base class receives the ids of the column name list and the column number
// field, which belong together as two ways to state the column.
CSuchtext_Dialog::CSuchtext_Dialog(QWidget* parent)
    : CSupplementFormView(TemplateId, "FormCSuchtext.htm", parent, IDC_SPALTENNAME, IDC_SPALTE,
                          {{IDC_ANDEREN_TEXT, IDC_GESUCHTEN_TEXT}})
{
}

const std::vector<FormViewControl>& CSuchtext_Dialog::Controls() const
{
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
