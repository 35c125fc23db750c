/*
 * Describes the form for line elements and makes it available to the form system. A factory is
 * registered at start-up under the address of g_FormClass, and CFormular_Linie::GetFormClass
 * answers that address, which leads from an element to its view. The view then supplies its
 * controls through Controls().
 */
#include "formlayouts/CFormular_Linie_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

// It has to be one lasting object, because its address is used for registration and for the answer
// of GetFormClass.
CRuntimeClass g_FormClass{"CFormular_Linie_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The lambda is called on the spot, so registration happens during static initialization without a
// call from elsewhere.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CFormular_Linie_Dialog(parent); });
    return true;
}();

using E = CFormular_Linie;

// Rows are in order from top to bottom, not in order of ids: the stroke width (5506) comes after
// y2 (5502). The ids must match the IDC_ values in the header. The stroke width uses the
// whole-number field with FormProperty::Int because its accessors take int, while the coordinates
// use Double. Labels at 8 with width 124 end at 132, where the fields begin.
std::vector<FormViewControl> MakeControls()
{
    return {
        FormLabel(5511, {8, 20, 124, 10}, "  Bezeichnung:"),
        FormTextField(5512, {132, 20, 220, 10},
                      FormProperty::Text(&E::GetBezeichnungValue, &E::SetBezeichnung),
                      "CFormular_Linie_BEZEICHNUNG", 8),
        FormLabel(5509, {8, 40, 124, 10}, "  x:"),
        FormNumberField(5510, {132, 40, 112, 10}, FormProperty::Double(&E::GetX, &E::SetX),
                        "CFormular_Linie_X"),
        FormLabel(5507, {8, 56, 124, 10}, "  y:"),
        FormNumberField(5508, {132, 56, 112, 10}, FormProperty::Double(&E::GetY, &E::SetY),
                        "CFormular_Linie_Y"),
        FormLabel(5503, {8, 72, 124, 10}, "  x2:"),
        FormNumberField(5504, {132, 72, 112, 10}, FormProperty::Double(&E::GetX2, &E::SetX2),
                        "CFormular_Linie_X2"),
        FormLabel(5501, {8, 88, 124, 10}, "  y2:"),
        FormNumberField(5502, {132, 88, 112, 10}, FormProperty::Double(&E::GetY2, &E::SetY2),
                        "CFormular_Linie_Y2"),
        FormLabel(5505, {8, 104, 124, 10}, "  Strichstärke:"),
        FormWholeNumberField(5506, {132, 104, 112, 10},
                             FormProperty::Int(&E::GetStrichstaerke, &E::SetStrichstaerke),
                             "CFormular_Linie_STRICHSTARKE"),
        FormCheckBox(5500, {8, 124, 236, 12}, "Rechteck",
                     FormProperty::Int(&E::GetRechteck, &E::SetRechteck)),
    };
}

} // namespace

CRuntimeClass* FormularLinieFormClass()
{
    return &g_FormClass;
}

// Defined beside the form, so the element's own source needs no knowledge of the dialog.
CRuntimeClass* CFormular_Linie::GetFormClass()
{
    return FormularLinieFormClass();
}

// The base is named without its argument, since inside this class the name already means the
// version for CFormular_Linie. The page name repeats the one in GetHelpFileName.
CFormular_Linie_Dialog::CFormular_Linie_Dialog(QWidget* parent)
    : CDefinitionFormViewOf(TemplateId, "FormCFormular_Linie.htm", parent)
{
}

// A local static is initialized once, at the first call, and then serves all line forms. The rows
// hold no element, so sharing them mixes no data between open forms.
const std::vector<FormViewControl>& CFormular_Linie_Dialog::Controls() const
{
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
