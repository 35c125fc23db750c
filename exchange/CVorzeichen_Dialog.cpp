/*
 * Builds the form of the sign supplement from a table with two framed groups, one for each sign.
 * Registration at program start ties a creator function to g_FormClass, and the entry's
 * GetFormClass leads to it. Each group has its own pair of radio buttons and its own text field,
 * so the choice for positive values leaves the one for negative values untouched.
 */
#include "exchange/CVorzeichen_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

// Lies in an unnamed namespace, so the other forms can use the same variable name for their own
// descriptors without a clash when linking.
CRuntimeClass g_FormClass{"CVorzeichen_Dialog", 0, 0xFFFF, nullptr, nullptr};

[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CVorzeichen_Dialog(parent); });
    return true;
}();

using E = CVorzeichen;
using D = CVorzeichen_Dialog;

// Each text field is governed by the fixed-text button of its own group: "Groesserwert" by the
// positive one, "Kleinerwert" by the negative one. Crossing them would lock a field according to
// the other sign's choice.
std::vector<FormViewControl> MakeControls()
{
    return {
        FormLabel(5514, {8, 20, 124, 10}, "  Bezeichnung:"),
        FormTextField(D::IDC_BEZEICHNUNG, {132, 20, 220, 10},
                      FormProperty::Text(&E::GetBezeichnung, &E::SetBezeichnung), "CVorzeichen_BEZEICHNUNG",
                      8),
        FormLabel(5510, {8, 40, 124, 10}, "  Spaltenname in Textdatei:"),
        FormColumnNameList(D::IDC_SPALTENNAME, {132, 40, 112, 168},
                           FormProperty::Text(&E::GetSpaltennameInTextdatei, &E::SetSpaltennameInTextdatei)),
        FormWholeNumberField(D::IDC_SPALTE, {132, 56, 112, 10},
                             FormProperty::Int(&E::GetSpalteInTextdatei, &E::SetSpalteInTextdatei),
                             "CVorzeichen_SPALTE_IN_TEXTDATEI"),
        FormLabel(5512, {8, 56, 124, 10}, "  Spalte in Textdatei:"),
        FormGroupBox(D::IDC_POSITIV, {4, 72, 348, 92}, "Bei positivem Wert", 8),
        FormRadioButton(D::IDC_FESTER_WERT_POSITIV, {8, 92, 340, 12}, "fester Wert ",
                        FormProperty::Int(&E::GetFesterWertPositiv, &E::SetFesterWertPositiv), 16),
        FormRadioButton(D::IDC_BETRAG_POSITIV, {8, 140, 340, 12}, "Betrag ",
                        FormProperty::Int(&E::GetBetragPositiv, &E::SetBetragPositiv)),
        FormLabel(5501, {16, 112, 100, 10}, "  Wert:"),
        FormGovernedBy(D::IDC_FESTER_WERT_POSITIV,
                       FormTextField(D::IDC_GROESSERWERT, {120, 112, 224, 10},
                                     FormProperty::Text(&E::GetGroesserwert, &E::SetGroesserwert),
                                     "CVorzeichen_GROESSERWERT", 24)),
        FormGroupBox(D::IDC_NEGATIV, {4, 168, 348, 92}, "Bei negativem Wert", 8),
        FormRadioButton(D::IDC_FESTER_WERT_NEGATIV, {12, 184, 336, 12}, "fester Wert",
                        FormProperty::Int(&E::GetFesterWertNegativ, &E::SetFesterWertNegativ), 16),
        FormRadioButton(D::IDC_BETRAG_NEGATIV, {12, 236, 336, 12}, "Betrag",
                        FormProperty::Int(&E::GetBetragNegativ, &E::SetBetragNegativ)),
        FormLabel(5505, {20, 212, 100, 10}, "  Wert:"),
        FormGovernedBy(D::IDC_FESTER_WERT_NEGATIV,
                       FormTextField(D::IDC_KLEINERWERT, {124, 212, 220, 10},
                                     FormProperty::Text(&E::GetKleinerwert, &E::SetKleinerwert),
                                     "CVorzeichen_KLEINERWERT", 24)),
    };
}

} // namespace

CRuntimeClass* CVorzeichen::GetFormClass()
{
    return &g_FormClass;
}

// Two pairs, each with its fixed-text button first. Listing all four buttons as one group would
// allow only one choice for both signs together.
CVorzeichen_Dialog::CVorzeichen_Dialog(QWidget* parent)
    : CSupplementFormView(
          TemplateId, "FormCVorzeichen.htm", parent, IDC_SPALTENNAME, IDC_SPALTE,
          {{IDC_FESTER_WERT_POSITIV, IDC_BETRAG_POSITIV}, {IDC_FESTER_WERT_NEGATIV, IDC_BETRAG_NEGATIV}})
{
}

// Returns a reference to a static table, so it stays valid after the call and the base class can
// walk it repeatedly without building it again.
const std::vector<FormViewControl>& CVorzeichen_Dialog::Controls() const
{
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
