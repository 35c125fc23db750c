/*
 * Builds the form of an export definition from a table whose rows tie a control id and a place to
 * a getter and setter of CExport. A static initialiser registers the form's factory under
 * g_FormClass, and CExport::GetFormClass returns that same record, which is how a definition leads
 * to its form. The table is made on the first call of Controls and then shared by later forms.
 * Once the values are loaded, AfterInitialLoad asks the tree for the captions of the three extra
 * options and relabels or hides their check boxes.
 */
#include "exchange/CExport_Dialog.h"

#include "exchange/CGetExportExtraoption.h"
#include "resources/StringTable.h"
#include "tree/FormViewFactory.h"

#include <QAbstractButton>

namespace {

// The address is what counts: the registration below and CExport::GetFormClass must both use this
// one object.
CRuntimeClass g_FormClass{"CExport_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The initialiser exists for its side effect, registering the factory during static
// initialisation; nothing reads the value. The new form gets the caller's widget as its parent,
// and by Qt's rules a parent deletes its children.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass, [](QWidget* parent) { return new CExport_Dialog(parent); });
    return true;
}();

using E = CExport;
using D = CExport_Dialog;

// Makes a row depend on the check box that starts the program. It takes and returns the row by
// value, so it can wrap a row right inside the list in MakeControls.
FormViewControl Governed(FormViewControl row)
{
    row.governedBy = D::IDC_PROGRAMM_STARTEN;
    return row;
}

// Runs once, from Controls. The string table is therefore read when a form first needs its rows,
// not during static initialisation.
std::vector<FormViewControl> MakeControls()
{
    // Built ahead of the list, like the start check box, because a member has to be changed after
    // the helper has filled the row.
    FormViewControl separator =
        FormDropDownList(D::IDC_TRENNZEICHEN, {128, 40, 140, 168},
                         FormProperty::Text(&E::GetTrennzeichen, &E::SetTrennzeichen),
                         {StringTableText(10092), StringTableText(10094), StringTableText(10121)});
    // The helper yields a plain drop-down list; the editable kind lets a separator be typed that
    // is not among the three offered.
    separator.kind = TemplateKind::EditableDropDownList;
    FormViewControl start =
        FormCheckBox(D::IDC_PROGRAMM_STARTEN, {4, 124, 348, 12}, "Programm nach Export starten",
                     FormProperty::Int(&E::GetProgrammNachExportStarten, &E::SetProgrammNachExportStarten));
    start.rightMargin = 8;
    // Places are x, y, width and height, and neighbours in a line abut: the file label ends at 4 +
    // 124 = 128, where the button begins, and the button ends at 128 + 20 = 148, where the text
    // field begins. Moving one means moving the others.
    return {
        FormLabel(5515, {4, 24, 124, 10}, "  Dateiname:"),
        {.id = D::IDC_CHOOSE_FILE,
         .kind = TemplateKind::ChooseButton,
         .place = {128, 24, 20, 10},
         .access = FormAccess::Enable},
        FormTextField(D::IDC_DATEINAME, {148, 24, 204, 10},
                      FormProperty::Text(&E::GetDateiname, &E::SetDateiname), "CExport_DATEINAME", 8),
        FormLabel(5512, {4, 40, 124, 10}, "  Trennzeichen:"),
        separator,
        FormCheckBox(D::IDC_KOPFZEILE, {4, 58, 332, 12}, "Kopfzeile erstellen",
                     FormProperty::Int(&E::GetKopfzeileErstellen, &E::SetKopfzeileErstellen)),
        FormCheckBox(D::IDC_BEI_JEDEM_SPEICHERN, {4, 76, 332, 12},
                     "bei jedem Speichern des Projektes exportieren",
                     FormProperty::Int(&E::GetBeiJedemSpeichern, &E::SetBeiJedemSpeichern)),
        FormCheckBox(D::IDC_ANFUEHRUNGSSTRICHE, {4, 94, 332, 12}, "Textfelder mit Anführungsstrichen",
                     FormProperty::Int(&E::GetTextfelderMitAnfuehrungsstrichen,
                                       &E::SetTextfelderMitAnfuehrungsstrichen)),
        start,
        FormLabel(5507, {8, 144, 124, 10}, "  Programm:"),
        Governed(
            {.id = D::IDC_CHOOSE_PROGRAM, .kind = TemplateKind::ChooseButton, .place = {132, 144, 20, 10}}),
        Governed(FormTextField(D::IDC_PROGRAMM, {152, 144, 196, 10},
                               FormProperty::Text(&E::GetProgramm, &E::SetProgramm), "CExport_PROGRAMM", 16)),
        Governed(FormCheckBox(
            D::IDC_WARTEN, {8, 160, 232, 12}, "Warten nach Programmausführung",
            FormProperty::Int(&E::GetWartenNachProgrammausfuehrung, &E::SetWartenNachProgrammausfuehrung))),
        FormCheckBox(D::IDC_EXTRA1, {8, 182, 332, 12}, "Extra1",
                     FormProperty::Int(&E::GetExtra1, &E::SetExtra1)),
        FormCheckBox(D::IDC_EXTRA2, {8, 202, 332, 12}, "Extra2",
                     FormProperty::Int(&E::GetExtra2, &E::SetExtra2)),
        FormCheckBox(D::IDC_EXTRA3, {8, 222, 332, 12}, "Extra3",
                     FormProperty::Int(&E::GetExtra3, &E::SetExtra3)),
    };
}

} // namespace

// Defined here and not with the rest of CExport because g_FormClass is visible in this file only.
CRuntimeClass* CExport::GetFormClass()
{
    return &g_FormClass;
}

CExport_Dialog::CExport_Dialog(QWidget* parent) : CExchangeFormViewOf(TemplateId, "FormCExport.htm", parent)
{
}

// The rows hold member function pointers of CExport and no particular definition, so one table
// serves all instances. The reference stays valid after the form is gone.
const std::vector<FormViewControl>& CExport_Dialog::Controls() const
{
    static const std::vector<FormViewControl> controls = MakeControls();
    return controls;
}

// Pairs each choose button with the text field beside it. The ids must be those of rows in
// MakeControls.
const std::vector<FormChooser>& CExport_Dialog::Choosers() const
{
    static const std::vector<FormChooser> choosers = {
        {IDC_CHOOSE_FILE, IDC_DATEINAME, ChooserKind::TextFile},
        {IDC_CHOOSE_PROGRAM, IDC_PROGRAMM, ChooserKind::Program},
    };
    return choosers;
}

// Follows the form from top to bottom. IDC_WARTEN is not in the list; it is the check box that is
// itself governed by another one.
std::vector<int> CExport_Dialog::InitialCheckBoxOrder() const
{
    return {IDC_KOPFZEILE,
            IDC_BEI_JEDEM_SPEICHERN,
            IDC_ANFUEHRUNGSSTRICHE,
            IDC_PROGRAMM_STARTEN,
            IDC_EXTRA1,
            IDC_EXTRA2,
            IDC_EXTRA3};
}

// The request lives on the stack and is read right after SendRequest, so the answers must be in it
// when that call returns. If nothing fills in a caption, the three options disappear.
void CExport_Dialog::AfterInitialLoad()
{
    CGetExportExtraoption request;
    SendRequest(&request);
    const std::pair<int, CString> captions[] = {
        {IDC_EXTRA1, request.GetExtra1()},
        {IDC_EXTRA2, request.GetExtra2()},
        {IDC_EXTRA3, request.GetExtra3()},
    };
    for (const auto& [id, caption] : captions) {
        // The cast gives null both for a missing control and for one that is no button, so the
        // next test covers both.
        auto* box = qobject_cast<QAbstractButton*>(Control(id));
        if (!box)
            continue;
        // Hiding does not change the check state: an extra option already set in the definition
        // still goes into the export requests.
        if (caption.IsEmpty())
            box->hide();
        else
            box->setText(caption.q());
    }
}
