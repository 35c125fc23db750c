/*
 * Describes the edit form of a text element as a table of labels and fields, each field bound to a
 * getter and setter of CFormular_Text. A factory for the form is registered under the address of
 * g_FormClass while the program's statics are initialized. GetFormClass returns that same address,
 * which links an element to the factory that builds its form.
 */
#include "formlayouts/CFormular_Text_Dialog.h"

#include "resources/StringTable.h"
#include "tree/FormViewFactory.h"

namespace {

// The address of this object is the key, not its contents: registration and GetFormClass must both
// use this one instance.
CRuntimeClass g_FormClass{"CFormular_Text_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The flag exists for its initializer, which performs the registration; the value itself is not
// read.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CFormular_Text_Dialog(parent); });
    return true;
}();

using E = CFormular_Text;

std::vector<FormViewControl> MakeControls()
{
    // The ids repeat the IDC_ values of the header as plain numbers, so a change has to be made in
    // both places. Rows are 16 units apart and a label shares its row with its field, except for
    // the text: its label is at 36 and its wide field at 52.
    return {
        FormLabel(5514, {8, 20, 124, 10}, "  Bezeichnung:"),
        FormTextField(5515, {132, 20, 220, 10},
                      FormProperty::Text(&E::GetBezeichnungValue, &E::SetBezeichnung),
                      "CFormular_Text_BEZEICHNUNG", 8),
        FormLabel(5512, {8, 36, 124, 10}, "  Text:"),
        FormTextField(5513, {8, 52, 344, 10}, FormProperty::Text(&E::GetText, &E::SetText),
                      "CFormular_Text_TEXT", 8),
        FormLabel(5510, {8, 68, 124, 10}, "  x:"),
        FormNumberField(5511, {132, 68, 112, 10}, FormProperty::Double(&E::GetX, &E::SetX),
                        "CFormular_Text_X"),
        FormLabel(5508, {8, 84, 124, 10}, "  y:"),
        FormNumberField(5509, {132, 84, 112, 10}, FormProperty::Double(&E::GetY, &E::SetY),
                        "CFormular_Text_Y"),
        FormLabel(5506, {8, 100, 124, 10}, "  Schriftname:"),
        FormTextField(5507, {132, 100, 112, 10}, FormProperty::Text(&E::GetSchriftname, &E::SetSchriftname),
                      "CFormular_Text_SCHRIFTNAME"),
        FormLabel(5504, {8, 116, 124, 10}, "  Schriftgröße:"),
        FormWholeNumberField(5505, {132, 116, 112, 10},
                             FormProperty::Int(&E::GetSchriftgroesse, &E::SetSchriftgroesse),
                             "CFormular_Text_SCHRIFTGROSE"),
        FormLabel(5500, {8, 132, 124, 10}, "  Ausrichtung:"),
        FormDropDownList(5501, {132, 132, 112, 168},
                         FormProperty::Int(&E::GetAusrichtung, &E::SetAusrichtung),
                         {StringTableText(10510), StringTableText(10509), StringTableText(10508)}),
        FormCheckBox(5503, {8, 148, 76, 12}, "fett", FormProperty::Int(&E::GetFett, &E::SetFett)),
        FormCheckBox(5502, {8, 164, 76, 12}, "kursiv", FormProperty::Int(&E::GetKursiv, &E::SetKursiv)),
    };
}

} // namespace

CRuntimeClass* FormularTextFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CFormular_Text::GetFormClass()
{
    return FormularTextFormClass();
}

CFormular_Text_Dialog::CFormular_Text_Dialog(QWidget* parent)
    : CDefinitionFormViewOf(TemplateId, "FormCFormular_Text.htm", parent)
{
}

const std::vector<FormViewControl>& CFormular_Text_Dialog::Controls() const
{
    // Built on the first call and then shared by all forms of this class. That works because the
    // entries hold member pointers of the element class, not the address of a particular element.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
