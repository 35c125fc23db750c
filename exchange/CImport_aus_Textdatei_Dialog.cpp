/*
 * Builds the form for a text file import from a table in which a row ties a control to a getter
 * and setter of the entry. The entry hands out g_FormClass through GetFormClass, and the factory
 * is registered under the address of that same object, so the two must go on using one object. The
 * rows, the chooser pairs and the list of check boxes refer to each other by control id alone; an
 * id changed in one has to be changed in the others.
 */
#include "exchange/CImport_aus_Textdatei_Dialog.h"

#include "resources/StringTable.h"
#include "tree/FormViewFactory.h"

namespace {

// Holds no creator function, so the form cannot be made from the class itself; the factory
// registered below makes it.
CRuntimeClass g_FormClass{"CImport_aus_Textdatei_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The registration runs as a side effect of initializing this constant, during static
// initialization. Nothing reads the value.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass,
                            [](QWidget* parent) { return new CImport_aus_Textdatei_Dialog(parent); });
    return true;
}();

using E = CImport_aus_Textdatei;
using D = CImport_aus_Textdatei_Dialog;

// Takes the row by value and returns the changed copy, so it can wrap a helper's result or a
// braced row in the middle of the list. The label of the program row is left ungoverned.
FormViewControl Governed(FormViewControl row)
{
    row.governedBy = D::IDC_PROGRAMM_STARTEN;
    return row;
}

std::vector<FormViewControl> MakeControls()
{
    // The helper fills the row as a plain drop-down; the kind is overwritten afterwards so that
    // the text can also be edited.
    FormViewControl separator =
        FormDropDownList(D::IDC_TRENNZEICHEN, {128, 36, 140, 168},
                         FormProperty::Text(&E::GetTrennzeichen, &E::SetTrennzeichen),
                         {StringTableText(10092), StringTableText(10094), StringTableText(10121)});
    separator.kind = TemplateKind::EditableDropDownList;
    FormViewControl start =
        FormCheckBox(D::IDC_PROGRAMM_STARTEN, {4, 96, 348, 12}, "Programm vor Import starten",
                     FormProperty::Int(&E::GetProgrammVorImportStarten, &E::SetProgrammVorImportStarten));
    start.rightMargin = 16;
    // Places read left, top, width, height. In the file row the label ends at 4 + 124 = 128, where
    // the button starts, and the button ends at 128 + 20 = 148, where the text field starts, so a
    // changed width moves its neighbours.
    return {
        FormLabel(5513, {4, 20, 124, 10}, "  Dateiname:"),
        {.id = D::IDC_CHOOSE_FILE,
         .kind = TemplateKind::ChooseButton,
         .place = {128, 20, 20, 10},
         .access = FormAccess::Enable},
        FormTextField(D::IDC_DATEINAME, {148, 20, 200, 10},
                      FormProperty::Text(&E::GetDateiname, &E::SetDateiname),
                      "CImport_aus_Textdatei_DATEINAME", 24),
        FormLabel(5509, {4, 36, 124, 10}, "  Trennzeichen:"),
        separator,
        FormCheckBox(D::IDC_KOPFZEILE, {4, 54, 296, 12}, "Textdatei enthält eine Kopfzeile",
                     FormProperty::Int(&E::GetKopfzeile, &E::SetKopfzeile)),
        FormCheckBox(D::IDC_IMMER_BEIM_OEFFNEN, {4, 74, 296, 12},
                     "immer beim Öffnen des Projektes importieren",
                     FormProperty::Int(&E::GetImmerBeimOeffnen, &E::SetImmerBeimOeffnen)),
        start,
        FormLabel(5504, {8, 116, 124, 10}, "  Programm:"),
        Governed(
            {.id = D::IDC_CHOOSE_PROGRAM, .kind = TemplateKind::ChooseButton, .place = {132, 116, 20, 10}}),
        Governed(FormTextField(D::IDC_PROGRAMM, {152, 116, 196, 10},
                               FormProperty::Text(&E::GetProgramm, &E::SetProgramm),
                               "CImport_aus_Textdatei_PROGRAMM", 24)),
        Governed(FormCheckBox(
            D::IDC_WARTEN, {8, 132, 232, 12}, "Warten nach Programmausführung",
            FormProperty::Int(&E::GetWartenNachProgrammausfuehrung, &E::SetWartenNachProgrammausfuehrung))),
        FormCheckBox(D::IDC_DATEI_LOESCHEN, {4, 154, 296, 12}, "Datei nach Import löschen",
                     FormProperty::Int(&E::GetDateiNachImportLoeschen, &E::SetDateiNachImportLoeschen)),
        FormCheckBox(D::IDC_OBEN_EINFUEGEN, {4, 174, 296, 12}, "Oben einfügen",
                     FormProperty::Int(&E::GetObenEinfuegen, &E::SetObenEinfuegen)),
    };
}

} // namespace

// Defined here rather than with the entry's other methods because g_FormClass is visible in this
// file only.
CRuntimeClass* CImport_aus_Textdatei::GetFormClass()
{
    return &g_FormClass;
}

CImport_aus_Textdatei_Dialog::CImport_aus_Textdatei_Dialog(QWidget* parent)
    : CExchangeFormViewOf(TemplateId, "FormCImport_aus_Textdatei.htm", parent)
{
}

const std::vector<FormViewControl>& CImport_aus_Textdatei_Dialog::Controls() const
{
    // Built on the first call and shared by later forms, so the separator texts stay as the string
    // table gave them then.
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}

const std::vector<FormChooser>& CImport_aus_Textdatei_Dialog::Choosers() const
{
    static const std::vector<FormChooser> choosers = {
        {IDC_CHOOSE_FILE, IDC_DATEINAME, ChooserKind::TextFile},
        {IDC_CHOOSE_PROGRAM, IDC_PROGRAMM, ChooserKind::Program},
    };
    return choosers;
}

// The handler of the wait check box is not run on opening: it only follows its governing box.
std::vector<int> CImport_aus_Textdatei_Dialog::InitialCheckBoxOrder() const
{
    // A new check box whose handler has to run on opening needs its id here as well as a row in
    // the table.
    return {IDC_KOPFZEILE, IDC_IMMER_BEIM_OEFFNEN, IDC_PROGRAMM_STARTEN, IDC_DATEI_LOESCHEN,
            IDC_OBEN_EINFUEGEN};
}
