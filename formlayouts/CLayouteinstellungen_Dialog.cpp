/*
 * Describes the form of the page settings as a list of labels and number fields and makes it
 * available to the program. At program start a factory is registered under the address of a class
 * record; GetFormClass of the entry hands out that same address, which leads from an entry to its
 * form. Each field is bound to a getter and setter pair of CLayouteinstellungen, so the form needs
 * no transfer code of its own.
 */
#include "formlayouts/CLayouteinstellungen_Dialog.h"

#include "tree/FormViewFactory.h"

namespace {

// The record names no create function, so the view can only come from the factory registered
// below. Its address is what identifies the form.
CRuntimeClass g_FormClass{"CLayouteinstellungen_Dialog", 0, 0xFFFF, nullptr, nullptr};

// Nobody reads the variable; it exists so that its initialiser registers the factory during static
// initialisation.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass,
                            [](QWidget* parent) { return new CLayouteinstellungen_Dialog(parent); });
    return true;
}();

using E = CLayouteinstellungen;

// A label at 8,y and its number field at 132,y.
void AddRow(std::vector<FormViewControl>& rows, int labelId, const char* label, int fieldId, int y,
            FormProperty property, const char* key)
{
    rows.push_back(FormLabel(labelId, {8, y, 124, 10}, label));
    // The label spans 124 from 8, so the field starts right at its end, 132. The property is
    // moved, as it is not used again here.
    rows.push_back(FormNumberField(fieldId, {132, y, 112, 10}, std::move(property), key));
}

std::vector<FormViewControl> MakeControls()
{
    std::vector<FormViewControl> rows;
    // Rows lie 16 apart: the first at 20, the second at 36, the seventh at 20 + 6 × 16 = 116. A
    // field's id is one above its label's and must match the IDC_ value in the header.
    AddRow(rows, 5512, "  Abstand oben:", 5513, 20, FormProperty::Double(&E::GetStartY, &E::SetStartY),
           "CLayouteinstellungen_START_Y");
    AddRow(rows, 5510, "  Abstand unten:", 5511, 36,
           FormProperty::Double(&E::GetAbstandUnten, &E::SetAbstandUnten),
           "CLayouteinstellungen_ABSTAND_UNTEN");
    AddRow(rows, 5508, "  Abstand links:", 5509, 52,
           FormProperty::Double(&E::GetAbstandLinks, &E::SetAbstandLinks),
           "CLayouteinstellungen_ABSTAND_LINKS");
    AddRow(rows, 5506, "  Abstand rechts:", 5507, 68,
           FormProperty::Double(&E::GetAbstandRechts, &E::SetAbstandRechts),
           "CLayouteinstellungen_ABSTAND_RECHTS");
    AddRow(rows, 5504, "  Spalteneinzug links:", 5505, 84,
           FormProperty::Double(&E::GetSpalteneinzugLinks, &E::SetSpalteneinzugLinks),
           "CLayouteinstellungen_SPALTENEINZUG_LINKS");
    AddRow(rows, 5502, "  Spalteneinzug rechts:", 5503, 100,
           FormProperty::Double(&E::GetSpalteneinzugRechts, &E::SetSpalteneinzugRechts),
           "CLayouteinstellungen_SPALTENEINZUG_RECHTS");
    AddRow(rows, 5500, "  Zeilenabstand:", 5501, 116,
           FormProperty::Double(&E::GetZeilenabstand, &E::SetZeilenabstand),
           "CLayouteinstellungen_ZEILENABSTAND");
    return rows;
}

} // namespace

CRuntimeClass* LayouteinstellungenFormClass()
{
    return &g_FormClass;
}

CRuntimeClass* CLayouteinstellungen::GetFormClass()
{
    return LayouteinstellungenFormClass();
}

// The help file is the one the entry itself names in GetHelpFileName.
CLayouteinstellungen_Dialog::CLayouteinstellungen_Dialog(QWidget* parent)
    : CDefinitionFormViewOf(TemplateId, "FormCLayouteinstellungen.htm", parent)
{
}

const std::vector<FormViewControl>& CLayouteinstellungen_Dialog::Controls() const
{
    // Built on the first call and then shared by all forms of this class, so the returned
    // reference stays valid.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}
