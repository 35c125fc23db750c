/*
 * Describes the number range form as a table of controls and makes the form known to the view
 * factory. During static initialisation a creator function is registered under the address of
 * g_FormClass, and CNummernkreis::GetFormClass returns that same address, which links an entry to
 * its form. The table binds each input control to a getter and setter of the entry; the base class
 * template does the exchange and the radio button handling.
 */
#include "exchange/CNummernkreis_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

// Serves as the key of the registration. It holds no creation function, so the view comes from the
// lambda registered below.
CRuntimeClass g_FormClass{"CNummernkreis_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The variable exists only so that its initialiser runs the registration at program start; its
// value is not read, hence maybe_unused.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CNummernkreis_Dialog(parent); });
    return true;
}();

using E = CNummernkreis;
using D = CNummernkreis_Dialog;

// The labels carry literal ids that fill the gaps between the IDC_ values of the header, so
// together they cover 5500 to 5516 without a duplicate. A new control needs an id outside that
// range.
std::vector<FormViewControl> MakeControls()
{
    return {
        FormLabel(5515, {8, 20, 124, 10}, "  Bezeichnung:"),
        FormTextField(D::IDC_BEZEICHNUNG, {132, 20, 220, 10},
                      FormProperty::Text(&E::GetBezeichnung, &E::SetBezeichnung), "CNummernkreis_BEZEICHNUNG",
                      8),
        FormLabel(5502, {8, 40, 124, 10}, "  Spaltenname in Textdatei:"),
        FormColumnNameList(D::IDC_SPALTENNAME, {132, 40, 112, 168},
                           FormProperty::Text(&E::GetSpaltennameInTextdatei, &E::SetSpaltennameInTextdatei)),
        FormWholeNumberField(D::IDC_SPALTE, {132, 56, 112, 10},
                             FormProperty::Int(&E::GetSpalteInTextdatei, &E::SetSpalteInTextdatei),
                             "CNummernkreis_SPALTE_IN_TEXTDATEI"),
        FormLabel(5504, {8, 56, 124, 10}, "  Spalte in Textdatei:"),
        FormLabel(5513, {8, 76, 124, 10}, "  min-Nummer:"),
        FormWholeNumberField(D::IDC_MIN_NUMMER, {132, 76, 112, 10},
                             FormProperty::Int(&E::GetMinNummer, &E::SetMinNummer),
                             "CNummernkreis_MIN_NUMMER"),
        FormLabel(5511, {8, 92, 124, 10}, "  max-Nummer:"),
        FormWholeNumberField(D::IDC_MAX_NUMMER, {132, 92, 112, 10},
                             FormProperty::Int(&E::GetMaxNummer, &E::SetMaxNummer),
                             "CNummernkreis_MAX_NUMMER"),
        FormGroupBox(D::IDC_UEBERNAHME, {8, 112, 328, 96}, "Übernahme"),
        FormRadioButton(D::IDC_NUMMER_UEBERNEHMEN, {20, 136, 312, 12}, "Nummer übernehmen",
                        FormProperty::Int(&E::GetNummerUebernehmen, &E::SetNummerUebernehmen)),
        FormRadioButton(D::IDC_TEXT_UEBERNEHMEN, {20, 160, 312, 12}, "Text übernehmen",
                        FormProperty::Int(&E::GetTextUebernehmen, &E::SetTextUebernehmen)),
        FormGovernedBy(D::IDC_TEXT_UEBERNEHMEN,
                       FormTextField(D::IDC_WERT, {132, 180, 196, 10},
                                     FormProperty::Text(&E::GetWert, &E::SetWert), "CNummernkreis_WERT", 56)),
        FormLabel(5506, {32, 180, 100, 10}, "  Wert:"),
        FormLabel(5500, {8, 212, 124, 10}, "  Alternativtext:"),
        FormTextField(D::IDC_ALTERNATIVTEXT, {132, 212, 196, 10},
                      FormProperty::Text(&E::GetAlternativtext, &E::SetAlternativtext),
                      "CNummernkreis_ALTERNATIVTEXT", 56),
    };
}

} // namespace

CRuntimeClass* CNummernkreis::GetFormClass()
{
    return &g_FormClass;
}

// The pair names the fixed-text button first. That is the button which governs the "Wert" field,
// so swapping the two would tie the field to the wrong choice.
CNummernkreis_Dialog::CNummernkreis_Dialog(QWidget* parent)
    : CSupplementFormView(TemplateId, "FormCNummernkreis.htm", parent, IDC_SPALTENNAME, IDC_SPALTE,
                          {{IDC_TEXT_UEBERNEHMEN, IDC_NUMMER_UEBERNEHMEN}})
{
}

const std::vector<FormViewControl>& CNummernkreis_Dialog::Controls() const
{
    // Built on the first call and then shared by all views of this class; the rows hold ids and
    // member pointers but no state of a single view.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
