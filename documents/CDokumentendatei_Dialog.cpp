/*
 * Shows a document's values in a form and carries edits back to it. Data passes through held
 * members in two steps: LoadFromEntry copies document to members and DoDataExchange moves members
 * to controls; on the way back the exchange runs first, and StoreToEntry then writes only the
 * members that differ from the document. The constructor builds the controls and numbers them,
 * since the exchange, the fonts and the enabling of dependent fields find them by id. An
 * "exchanging" state marks the time in which the fields are being filled. The form is made through
 * a factory registered at program start.
 */
#include "documents/CDokumentendatei_Dialog.h"

#include "documents/ActiveKeywordEdit.h"
#include "documents/CDokumentendatei.h"
#include "documents/CVersionCtrl.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "resources/StringTable.h"
#include "tree/FormViewFactory.h"
#include "ui/CCheckBox.h"
#include "ui/CDataExchange.h"
#include "ui/CDateEdit.h"
#include "ui/CMemoEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DataExchange.h"
#include "ui/DialogFont.h"
#include "ui/HelpTopic.h"
#include "ui/WindowFunctions.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// The one record for this form class: the factory registration and DokumentendateiFormClass both
// use its address, so it must stay a single object with static lifetime.
CRuntimeClass g_FormClass{"CDokumentendatei_Dialog", 0, 0xFFFF, nullptr, nullptr};

// The registration is a side effect of initialising this constant, whose value nobody reads. It
// has to stay below g_FormClass, because statics of one source file are initialised in the order
// they are written.
[[maybe_unused]] const bool g_FactoryRegistered = [] {
    RegisterFormViewFactory(&g_FormClass,
                            [](QWidget* parent) { return new CDokumentendatei_Dialog(parent); });
    return true;
}();

// Returns the control so that it can be created, numbered and stored in one expression. The id has
// to be set before the font, because the font call finds the control through its parent and that
// id.
template <class Control> Control* WithId(Control* control, int id, bool fixedPitch = false)
{
    SetDlgCtrlID(control, id);
    if (QWidget* parent = control->parentWidget())
        SetDlgItemScaledFont(parent, id, fixedPitch);
    return control;
}

CCheckBox* CheckBox(QWidget* parent, int id, const char* text)
{
    auto* box = WithId(new CCheckBox(parent), id);
    box->setText(QString::fromUtf8(text));
    return box;
}

// No pointer is kept for a label; code that needs one later, such as ApplyBox, looks it up by its
// id.
void Label(QWidget* parent, int id, const char* text)
{
    CTransparentStatic::CreateText(parent, id, CString(QString::fromUtf8(text)));
    SetDlgItemScaledFont(parent, id, false);
}

QPushButton* Button(QWidget* parent, int id, const char* text, UINT toolTip)
{
    auto* button = WithId(new QPushButton(QString::fromUtf8(text), parent), id);
    // Inside a dialog Qt would otherwise let Enter press an auto-default button, and a rename
    // could start while the user is typing in a field.
    button->setAutoDefault(false);
    button->setToolTip(StringTableText(toolTip).q());
    return button;
}

// A text field keeps what it shows; the document only learns of changes through StoreToEntry.
bool SameText(const CString& a, const CString& b)
{
    return a.Compare(b) == 0;
}

// An empty date field over a document without that date is no change; without this every document
// that lacks one of its dates would count as edited each time the form is left.
bool SameDate(const COleDateTime& a, const COleDateTime& b)
{
    // With at least one invalid date the answer is settled here: two missing dates are equal,
    // while a date entered over none, or one that was cleared, is a difference. DateTimeEquals
    // therefore only sees valid dates.
    if (!IsDateValid(a) || !IsDateValid(b))
        return !IsDateValid(a) && !IsDateValid(b);
    return DateTimeEquals(a, b);
}

} // namespace

CRuntimeClass* DokumentendateiFormClass()
{
    return &g_FormClass;
}

// A member of the document class, defined beside the form: this return value is what ties a
// document to the form that shows it.
CRuntimeClass* CDokumentendatei::GetFormClass()
{
    return DokumentendateiFormClass();
}

CDokumentendatei_Dialog::CDokumentendatei_Dialog(QWidget* parent) : CTreeFormView(TemplateId, parent)
{
    // An invalid date stands for "no date" throughout the form, so the four dates start that way
    // until LoadFromEntry brings in the document's own.
    SetDateInvalid(m_Datum);
    SetDateInvalid(m_Eingangsdatum);
    SetDateInvalid(m_Verfallsdatum);
    SetDateInvalid(m_Scandatum);

    Label(this, IDC_BEZEICHNUNG_LABEL, "Bezeichnung");
    m_BezeichnungEdit = WithId(new CNotifyChangeEdit(this), IDC_BEZEICHNUNG);
    Label(this, IDC_DATEINAME_LABEL, "Dateiname");
    m_DateinameEdit = WithId(new CNotifyChangeEdit(this), IDC_DATEINAME);
    Label(this, IDC_RENAME_CELL, "    ");
    m_Umbenennen = Button(this, IDC_UMBENENNEN, "Umbenennen", 12525);
    m_Pages = WithId(new QTabWidget(this), IDC_PAGECTRL);
    m_Pages->setObjectName("Pagectrl");

    Label(this, IDC_KEYWORT_LABEL, "Schlüsselbegriffe (mit Semikolon getrennt):");
    m_KeywortEdit = WithId(new CNotifyChangeEdit(this), IDC_KEYWORT);
    m_DatumsangabeBox = CheckBox(this, IDC_DATUMSANGABE, "Datumsangabe");
    Label(this, IDC_DATUM_LABEL, "Datum");
    m_DatumEdit = WithId(new CDateEdit(this), IDC_DATUM, true);
    Label(this, IDC_ZEIT_LABEL, "Zeit");
    m_ZeitEdit = WithId(new CNotifyChangeEdit(this), IDC_ZEIT, true);
    m_EingangsdatumsangabeBox = CheckBox(this, IDC_EINGANGSDATUMSANGABE, "Eingangsdatumsangabe");
    Label(this, IDC_EINGANGSDATUM_LABEL, "Eingangsdatum");
    m_EingangsdatumEdit = WithId(new CDateEdit(this), IDC_EINGANGSDATUM, true);
    m_VerfallsdatumsangabeBox = CheckBox(this, IDC_VERFALLSDATUMSANGABE, "Verfallsdatumsangabe");
    Label(this, IDC_VERFALLSDATUM_LABEL, "Verfallsdatum");
    m_VerfallsdatumEdit = WithId(new CDateEdit(this), IDC_VERFALLSDATUM, true);
    m_MarkiertBox = CheckBox(this, IDC_MARKIERT, "markiert");
    Label(this, IDC_KOMMENTAR_LABEL, "Kommentar");
    m_KommentarEdit = WithId(new CMemoEdit(this), IDC_KOMMENTAR);

    Label(this, IDC_SCANDATUM_LABEL, "Scan-Datum");
    m_ScandatumEdit = WithId(new CDateEdit(this), IDC_SCANDATUM, true);
    m_NichtIndizierenBox = CheckBox(this, IDC_NICHT_INDIZIEREN, "nicht automatisch indizieren");

    m_Oeffnen = Button(this, IDC_OEFFNEN, "Öffnen", 12528);

    m_NochMalBox = CheckBox(this, IDC_NOCH_MAL_UBERPRUFEN, "noch mal überprüfen");
    m_UberpruftBox = CheckBox(this, IDC_UBERPRUFT, "überprüft");
    Label(this, IDC_UBERPRUFT_VON_LABEL, "Überprüft von");
    m_UberpruftVonEdit = WithId(new CNotifyChangeEdit(this), IDC_UBERPRUFT_VON);
    m_LoschenBox = CheckBox(this, IDC_LOSCHEN, "Löschen");
    m_IndiziertBox = CheckBox(this, IDC_AUTOMATISCH_INDIZIERT, "ist automatisch indiziert worden");
    m_TexterkennungBox = CheckBox(this, IDC_TEXTERKENNUNG, "wurde mit Texterkennung bearbeitet");
    Label(this, IDC_TEXTERKENNUNGSDATEI_LABEL, "Texterkennungsdatei");
    m_TexterkennungsdateiEdit = WithId(new CNotifyChangeEdit(this), IDC_TEXTERKENNUNGSDATEI);

    connect(m_Umbenennen, &QPushButton::clicked, this, [this] { OnUmbenennen(); });
    connect(m_Oeffnen, &QPushButton::clicked, this, [this] { OnOpenVersion(); });
    // Has to come after all check boxes and date fields are created, because the connections copy
    // these pointers as they are at this moment.
    ConnectCheckBoxes();
}

CDokumentendatei_Dialog::~CDokumentendatei_Dialog()
{
    // The registered keyword field may by now belong to another form, so it is cleared only when
    // it is this form's own. The child controls still exist here, as Qt deletes them after this
    // body has run.
    if (GetActiveKeywordEdit() == m_KeywortEdit)
        SetActiveKeywordEdit(nullptr);
}

void CDokumentendatei_Dialog::SetEntry(CTreeEntry* entry)
{
    CTreeFormView::SetEntry(entry);
    // An entry of another class leaves m_Document null. That is why the methods that use the
    // document check the pointer first.
    m_Document = dynamic_cast<CDokumentendatei*>(entry);
}

// Fills the held members only; the controls change with the next DoDataExchange towards them.
void CDokumentendatei_Dialog::LoadFromEntry()
{
    CDokumentendatei* document = m_Document;
    if (!IsValidPointer(document))
        return;
    m_Bezeichnung = document->GetBezeichnungText();
    // A name the form itself stored (typed into the field) does not move the file; any other new name
    // does, when its file is there.
    const CString dateiname = document->GetDateiname();
    // The comparison needs the previous m_Dateiname, so it must stand before the assignment below.
    // Example: the file is "a.pdf" and the user types "b.pdf". StoreToEntry gives the document
    // "b.pdf", which m_Dateiname already holds, so the next load sees no new name and m_NameOnDisk
    // stays "a.pdf". OnUmbenennen relies on that to find the file.
    if (m_NameOnDisk.IsEmpty() || (dateiname != m_Dateiname && FileExists(document->GetFullPath())))
        m_NameOnDisk = dateiname;
    m_Dateiname = dateiname;
    m_Keywort = document->GetKeywort();
    m_Datum = document->GetDatum();
    m_Zeit = document->GetZeit();
    m_Datumsangabe = document->GetDatumsangabe();
    m_Eingangsdatum = document->GetEingangsdatum();
    m_Eingangsdatumsangabe = document->GetEingangsdatumsangabe();
    m_Verfallsdatum = document->GetVerfallsdatum();
    m_Verfallsdatumsangabe = document->GetVerfallsdatumsangabe();
    m_markiert = document->Getmarkiert();
    m_Kommentar = document->GetKommentar();
    m_Scandatum = document->GetScandatum();
    m_nicht_automatisch_indizieren = document->Getnicht_automatisch_indizieren();
    m_noch_mal_uberprufen = document->Getnoch_mal_uberprufen();
    m_Uberpruft_von = document->GetUberpruft_von();
    m_uberpruft = document->Getuberpruft();
    m_Loschen = document->GetLoschen();
    m_ist_automatisch_indiziert_worden = document->Getist_automatisch_indiziert_worden();
    m_Texterkennungsdatei = document->GetTexterkennungsdatei();
    m_wurde_mit_Texterkennung_bearbeitet = document->Getwurde_mit_Texterkennung_bearbeitet();
}

// Works from the held members and not from the controls, so text typed since the last saving
// exchange is not included. Each value is compared with the document first; leaving an unedited
// form therefore neither calls a setter nor marks the entry as changed.
void CDokumentendatei_Dialog::StoreToEntry()
{
    CDokumentendatei* document = m_Document;
    if (!IsValidPointer(document))
        return;
    // The three helpers differ only in how they compare: text through SameText, flags directly,
    // dates through SameDate. The getter and setter passed in must belong to the same value, since
    // the getter decides whether the setter runs.
    const auto text = [&](const CString& held, CString (CDokumentendatei::*get)(),
                          void (CDokumentendatei::*set)(const CString&)) {
        if (SameText(held, (document->*get)()))
            return;
        SetEntryChanged(1);
        (document->*set)(held);
    };
    // A clicked check box has already put its state into both the member and the document, so it
    // normally compares equal here and is not stored a second time.
    const auto flag = [&](int held, int (CDokumentendatei::*get)(), void (CDokumentendatei::*set)(int)) {
        if (held == (document->*get)())
            return;
        SetEntryChanged(1);
        (document->*set)(held);
    };
    const auto date = [&](const COleDateTime& held, COleDateTime (CDokumentendatei::*get)(),
                          void (CDokumentendatei::*set)(const COleDateTime&)) {
        if (SameDate(held, (document->*get)()))
            return;
        SetEntryChanged(1);
        (document->*set)(held);
    };
    using D = CDokumentendatei;
    text(m_Bezeichnung, &D::GetBezeichnungText, &D::SetBezeichnungText);
    text(m_Dateiname, &D::GetDateiname, &D::SetDateiname);
    text(m_Keywort, &D::GetKeywort, &D::SetKeywort);
    flag(m_Datumsangabe, &D::GetDatumsangabe, &D::SetDatumsangabe);
    date(m_Datum, &D::GetDatum, &D::SetDatum);
    text(m_Zeit, &D::GetZeit, &D::SetZeit);
    flag(m_Eingangsdatumsangabe, &D::GetEingangsdatumsangabe, &D::SetEingangsdatumsangabe);
    date(m_Eingangsdatum, &D::GetEingangsdatum, &D::SetEingangsdatum);
    flag(m_Verfallsdatumsangabe, &D::GetVerfallsdatumsangabe, &D::SetVerfallsdatumsangabe);
    date(m_Verfallsdatum, &D::GetVerfallsdatum, &D::SetVerfallsdatum);
    flag(m_markiert, &D::Getmarkiert, &D::Setmarkiert);
    text(m_Kommentar, &D::GetKommentar, &D::SetKommentar);
    date(m_Scandatum, &D::GetScandatum, &D::SetScandatum);
    flag(m_nicht_automatisch_indizieren, &D::Getnicht_automatisch_indizieren,
         &D::Setnicht_automatisch_indizieren);
    flag(m_noch_mal_uberprufen, &D::Getnoch_mal_uberprufen, &D::Setnoch_mal_uberprufen);
    flag(m_uberpruft, &D::Getuberpruft, &D::Setuberpruft);
    text(m_Uberpruft_von, &D::GetUberpruft_von, &D::SetUberpruft_von);
    flag(m_Loschen, &D::GetLoschen, &D::SetLoschen);
    flag(m_ist_automatisch_indiziert_worden, &D::Getist_automatisch_indiziert_worden,
         &D::Setist_automatisch_indiziert_worden);
    flag(m_wurde_mit_Texterkennung_bearbeitet, &D::Getwurde_mit_Texterkennung_bearbeitet,
         &D::Setwurde_mit_Texterkennung_bearbeitet);
    text(m_Texterkennungsdatei, &D::GetTexterkennungsdatei, &D::SetTexterkennungsdatei);
}

// Moves all values in one direction, chosen by dx->m_bSaveAndValidate: controls to members when it
// is set, members to controls otherwise. A new field needs its line here as well as in
// LoadFromEntry and StoreToEntry.
void CDokumentendatei_Dialog::DoDataExchange(CDataExchange* dx)
{
    // A nested call returns without moving anything. If a control's change notice asked for an
    // exchange while the fields are being filled, it would otherwise read some new and some old
    // values back into the members.
    if (m_InExchange)
        return;
    m_InExchange = 1;
    const int wasExchanging = GetExchanging();
    SetExchanging(1);
    // Puts both marks back on every way out, an exception included. The earlier exchanging value
    // is restored instead of 0, because a caller may have set it already: entered with 1, the form
    // leaves with 1 and the caller's protection holds.
    struct Restore
    {
        CDokumentendatei_Dialog* form;
        int exchanging;
        ~Restore()
        {
            form->SetExchanging(exchanging);
            form->m_InExchange = 0;
        }
    } restore{this, wasExchanging};

    DDX_TextIfEmpty(dx, IDC_BEZEICHNUNG, m_Bezeichnung);
    DDX_TextIfEmpty(dx, IDC_DATEINAME, m_Dateiname);
    DDX_TextIfEmpty(dx, IDC_KEYWORT, m_Keywort);
    DDX_Check(dx, IDC_DATUMSANGABE, m_Datumsangabe);
    DDX_Date(dx, IDC_DATUM, m_Datum);
    DDX_Time(dx, IDC_ZEIT, m_Zeit);
    DDX_Check(dx, IDC_EINGANGSDATUMSANGABE, m_Eingangsdatumsangabe);
    DDX_Date(dx, IDC_EINGANGSDATUM, m_Eingangsdatum);
    DDX_Check(dx, IDC_VERFALLSDATUMSANGABE, m_Verfallsdatumsangabe);
    DDX_Date(dx, IDC_VERFALLSDATUM, m_Verfallsdatum);
    DDX_Check(dx, IDC_MARKIERT, m_markiert);
    DDX_TextIfEmpty(dx, IDC_KOMMENTAR, m_Kommentar);
    DDX_Date(dx, IDC_SCANDATUM, m_Scandatum);
    DDX_Check(dx, IDC_NICHT_INDIZIEREN, m_nicht_automatisch_indizieren);
    // The version list is output only: it is rebuilt when values go to the controls, and there is
    // nothing to take back from it when saving.
    if (!dx->m_bSaveAndValidate)
        FillVersionList();
    DDX_Check(dx, IDC_NOCH_MAL_UBERPRUFEN, m_noch_mal_uberprufen);
    DDX_Check(dx, IDC_UBERPRUFT, m_uberpruft);
    DDX_TextIfEmpty(dx, IDC_UBERPRUFT_VON, m_Uberpruft_von);
    DDX_Check(dx, IDC_LOSCHEN, m_Loschen);
    DDX_Check(dx, IDC_AUTOMATISCH_INDIZIERT, m_ist_automatisch_indiziert_worden);
    DDX_Check(dx, IDC_TEXTERKENNUNG, m_wurde_mit_Texterkennung_bearbeitet);
    DDX_TextIfEmpty(dx, IDC_TEXTERKENNUNGSDATEI, m_Texterkennungsdatei);
}

void CDokumentendatei_Dialog::SetEditable(bool editable)
{
    // The casts give all elements of the braced list one type, without which the loop would not
    // compile. Read-only is a separate state from the enabled state that ApplyBox sets, so locking
    // the form and switching off dependent fields do not overwrite each other.
    for (CNotifyChangeEdit* edit :
         {m_BezeichnungEdit, m_DateinameEdit, m_KeywortEdit, static_cast<CNotifyChangeEdit*>(m_DatumEdit),
          m_ZeitEdit, static_cast<CNotifyChangeEdit*>(m_EingangsdatumEdit),
          static_cast<CNotifyChangeEdit*>(m_VerfallsdatumEdit),
          static_cast<CNotifyChangeEdit*>(m_KommentarEdit), static_cast<CNotifyChangeEdit*>(m_ScandatumEdit),
          m_UberpruftVonEdit, m_TexterkennungsdateiEdit})
        edit->SetReadOnly(!editable);
    // Check boxes are disabled, whereas the text fields above stay enabled and are only made
    // read-only. The buttons and the page control are left as they are.
    for (CCheckBox* box : {m_DatumsangabeBox, m_EingangsdatumsangabeBox, m_VerfallsdatumsangabeBox,
                           m_MarkiertBox, m_NichtIndizierenBox, m_NochMalBox, m_UberpruftBox, m_LoschenBox,
                           m_IndiziertBox, m_TexterkennungBox})
        box->setEnabled(editable);
}

void CDokumentendatei_Dialog::SetTitleDateComment(const CString& title, const COleDateTime& date,
                                                  const CString& comment)
{
    m_BezeichnungEdit->SetText(title);
    m_KommentarEdit->SetText(comment);
    // Without a valid date only title and comment are taken over; the date field and its check box
    // keep what they show.
    if (date.GetStatus() != COleDateTime::valid)
        return;
    m_DatumEdit->SetText(FormatDate(date));
    m_DatumsangabeBox->SetCheck(1);
    OnSize(0, 0, 0);
}

void CDokumentendatei_Dialog::SetKeywords(const CString& keywords)
{
    m_KeywortEdit->SetText(keywords);
}

// Reads the control and not m_Keywort, so a caller that extends the list also gets keywords typed
// since the last exchange.
CString CDokumentendatei_Dialog::GetKeywords() const
{
    return m_KeywortEdit->GetWindowText();
}

void CDokumentendatei_Dialog::showEvent(QShowEvent* event)
{
    // Set on every show and not once in the constructor, since another form may have set its own
    // topic in the meantime.
    SetHelpTopic("FormCDokumentendatei.htm");
    CTreeFormView::showEvent(event);
}
