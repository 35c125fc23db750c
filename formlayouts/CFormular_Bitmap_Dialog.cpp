#include "formlayouts/CFormular_Bitmap_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

// Both pointers are null, so this description cannot create a view itself; the factory registered
// below does that.
CRuntimeClass g_FormClass{"CFormular_Bitmap_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The initializer runs for its side effect, during static initialization. It stands after
// g_FormClass, whose address it registers, and the bool exists only to trigger the call.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass,
                            [](QWidget* parent) { return new CFormular_Bitmap_Dialog(parent); });
    return true;
}();

using E = CFormular_Bitmap;

// Builds the rows that tie each control to a getter and setter of the element. The ids must agree
// with the IDC_ values in the header. A field starts where its label ends: 8 + 124 = 132. The
// Breite row is indented by 24, so its field starts at 32 + 124 = 156. That row names its members
// one by one in order to set governedBy to 5502, the id of the check box, which makes the width
// depend on it.
std::vector<FormViewControl> MakeControls()
{
    return {
        FormLabel(5511, {8, 20, 124, 10}, "  Bezeichnung:"),
        FormTextField(5512, {132, 20, 220, 10},
                      FormProperty::Text(&E::GetBezeichnungValue, &E::SetBezeichnung),
                      "CFormular_Bitmap_BEZEICHNUNG", 8),
        FormLabel(5509, {8, 36, 124, 10}, "  Dateiname:"),
        FormTextField(5510, {132, 36, 112, 10}, FormProperty::Text(&E::GetDateiname, &E::SetDateiname),
                      "CFormular_Bitmap_DATEINAME"),
        FormLabel(5507, {8, 56, 124, 10}, "  x:"),
        FormNumberField(5508, {132, 56, 112, 10}, FormProperty::Double(&E::GetX, &E::SetX),
                        "CFormular_Bitmap_X"),
        FormLabel(5505, {8, 72, 124, 10}, "  y:"),
        FormNumberField(5506, {132, 72, 112, 10}, FormProperty::Double(&E::GetY, &E::SetY),
                        "CFormular_Bitmap_Y"),
        FormLabel(5503, {8, 88, 124, 10}, "  Höhe:"),
        FormNumberField(5504, {132, 88, 112, 10}, FormProperty::Double(&E::GetHoehe, &E::SetHoehe),
                        "CFormular_Bitmap_HOHE"),
        FormCheckBox(5502, {8, 104, 264, 12}, "nicht isometrisch",
                     FormProperty::Int(&E::GetNichtIsometrisch, &E::SetNichtIsometrisch)),
        FormLabel(5500, {32, 124, 124, 10}, "  Breite:"),
        {.id = 5501,
         .kind = TemplateKind::NumberField,
         .place = {156, 124, 112, 10},
         .property = FormProperty::Double(&E::GetBreite, &E::SetBreite),
         .key = "CFormular_Bitmap_BREITE",
         .governedBy = 5502},
    };
}

} // namespace

// Gives other files the address of the description, which is itself local to this one.
CRuntimeClass* FormularBitmapFormClass()
{
    return &g_FormClass;
}

// Answers the same address the factory was registered with, linking the element to its view.
CRuntimeClass* CFormular_Bitmap::GetFormClass()
{
    return FormularBitmapFormClass();
}

// The page name is the one CFormular_Bitmap::GetHelpFileName answers, so the two have to be
// changed together.
CFormular_Bitmap_Dialog::CFormular_Bitmap_Dialog(QWidget* parent)
    : CDefinitionFormViewOf(TemplateId, "FormCFormular_Bitmap.htm", parent)
{
}

// The list is built on the first call and shared by all views of this class. This works because
// the rows refer to member functions and not to a particular element; the returned reference stays
// valid after a view is closed.
const std::vector<FormViewControl>& CFormular_Bitmap_Dialog::Controls() const
{
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
