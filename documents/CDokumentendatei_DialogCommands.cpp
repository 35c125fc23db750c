// The document form's commands: the check boxes that write through, renaming and the kept versions.

#include "documents/CDokumentendatei_Dialog.h"

#include "documents/CDokumentendatei.h"
#include "documents/CVersionCtrl.h"
#include "documents/DocumentRename.h"
#include "documents/DocumentVersions.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "tree/CEditEntryScope.h"
#include "ui/CCheckBox.h"
#include "ui/CDateEdit.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

// Two kinds of check box are wired here. Those with dependent fields go through OnScopedCheck, the
// plain flags through OnPlainCheck; each is given the member and the document setter that belong
// to its box.
void CDokumentendatei_Dialog::ConnectCheckBoxes()
{
    using D = CDokumentendatei;
    using F = CDokumentendatei_Dialog;
    // The reference to the held value is kept beyond this call, so it must name a member of the
    // form, never a local variable. With the form as context object Qt drops the connection when
    // the form is destroyed.
    const auto scoped = [this](CCheckBox* box, int& held, int (D::*get)(), void (D::*set)(int),
                               void (F::*apply)(), COleDateTime* date, CDateEdit* dateEdit) {
        connect(box, &QAbstractButton::clicked, this,
                [=, this, &held] { OnScopedCheck(box, held, get, set, apply, date, dateEdit); });
    };
    scoped(m_DatumsangabeBox, m_Datumsangabe, &D::GetDatumsangabe, &D::SetDatumsangabe, &F::ApplyDatumsangabe,
           &m_Datum, m_DatumEdit);
    scoped(m_EingangsdatumsangabeBox, m_Eingangsdatumsangabe, &D::GetEingangsdatumsangabe,
           &D::SetEingangsdatumsangabe, &F::ApplyEingangsdatumsangabe, &m_Eingangsdatum, m_EingangsdatumEdit);
    scoped(m_VerfallsdatumsangabeBox, m_Verfallsdatumsangabe, &D::GetVerfallsdatumsangabe,
           &D::SetVerfallsdatumsangabe, &F::ApplyVerfallsdatumsangabe, &m_Verfallsdatum, m_VerfallsdatumEdit);
    // These two boxes have dependent fields but no date, hence the two null pointers, which make
    // OnScopedCheck stop before it fills in today.
    scoped(m_UberpruftBox, m_uberpruft, &D::Getuberpruft, &D::Setuberpruft, &F::ApplyUberpruft, nullptr,
           nullptr);
    scoped(m_TexterkennungBox, m_wurde_mit_Texterkennung_bearbeitet,
           &D::Getwurde_mit_Texterkennung_bearbeitet, &D::Setwurde_mit_Texterkennung_bearbeitet,
           &F::ApplyTexterkennung, nullptr, nullptr);

    const auto plain = [this](CCheckBox* box, int& held, void (D::*set)(int)) {
        connect(box, &QAbstractButton::clicked, this, [=, this, &held] { OnPlainCheck(box, held, set); });
    };
    plain(m_MarkiertBox, m_markiert, &D::Setmarkiert);
    plain(m_NichtIndizierenBox, m_nicht_automatisch_indizieren, &D::Setnicht_automatisch_indizieren);
    plain(m_NochMalBox, m_noch_mal_uberprufen, &D::Setnoch_mal_uberprufen);
    plain(m_LoschenBox, m_Loschen, &D::SetLoschen);
    plain(m_IndiziertBox, m_ist_automatisch_indiziert_worden, &D::Setist_automatisch_indiziert_worden);
}

void CDokumentendatei_Dialog::OnScopedCheck(CCheckBox* box, int& held, int (CDokumentendatei::*get)(),
                                            void (CDokumentendatei::*set)(int),
                                            void (CDokumentendatei_Dialog::*apply)(), COleDateTime* date,
                                            CDateEdit* dateEdit)
{
    CDokumentendatei* document = m_Document;
    if (!IsValidPointer(document))
        return;
    const int checked = box->GetCheck();
    {
        CEditEntryScope scope(document);
        // Has to be read before the setter runs; afterwards the document would already equal the
        // box and the dependent fields would never be switched.
        const bool changed = (document->*get)() != checked;
        held = checked;
        (document->*set)(checked);
        box->NotifyChange();
        // The apply method enables or disables the dependent fields, which is needed only when the
        // flag really changed. The methods are virtual, so the call through the member pointer
        // reaches an override in a derived form.
        if (changed)
            (this->*apply)();
    }
    // Unticking keeps the date; ticking puts today into the held member and the field. This
    // happens after the block above, so the edit scope has already ended.
    if (!checked || !date || !dateEdit)
        return;
    *date = COleDateTime::GetCurrentTime();
    dateEdit->SetText(FormatDate(*date));
}

// No fields depend on these flags, so there is no edit scope: the value goes to the member and the
// document, and the document then sends its change hint itself.
void CDokumentendatei_Dialog::OnPlainCheck(CCheckBox* box, int& held, void (CDokumentendatei::*set)(int))
{
    CDokumentendatei* document = m_Document;
    if (!IsValidPointer(document))
        return;
    held = box->GetCheck();
    (document->*set)(held);
    document->SendModifyHint(nullptr);
}

void CDokumentendatei_Dialog::ApplyBox(CCheckBox* box, int (CDokumentendatei::*get)(),
                                       void (CDokumentendatei::*set)(int), std::initializer_list<int> fields)
{
    if (!box)
        return;
    const bool bound = IsValidPointer(m_Document);
    // Until the form is set up, a box may not yet show the document's flag, so writing it back
    // could overwrite the real value. Example: flag 1 with the box still empty leaves the flag at
    // 1 and enables the fields.
    if (m_SetUpDone) {
        if (!bound)
            return;
        (m_Document->*set)(box->GetCheck());
    }
    if (!bound)
        return;
    // Taken from the document and not from the box, which gives the right state both before set-up
    // and after the write above.
    const bool enabled = (m_Document->*get)() != 0;
    for (int id : fields) {
        if (QWidget* control = GetDlgItem(this, id))
            control->setEnabled(enabled);
    }
}

// The time has no flag of its own: it is switched together with the date.
void CDokumentendatei_Dialog::ApplyDatumsangabe()
{
    ApplyBox(m_DatumsangabeBox, &CDokumentendatei::GetDatumsangabe, &CDokumentendatei::SetDatumsangabe,
             {IDC_DATUM, IDC_DATUM_LABEL, IDC_ZEIT, IDC_ZEIT_LABEL});
}

void CDokumentendatei_Dialog::ApplyEingangsdatumsangabe()
{
    ApplyBox(m_EingangsdatumsangabeBox, &CDokumentendatei::GetEingangsdatumsangabe,
             &CDokumentendatei::SetEingangsdatumsangabe, {IDC_EINGANGSDATUM, IDC_EINGANGSDATUM_LABEL});
}

void CDokumentendatei_Dialog::ApplyVerfallsdatumsangabe()
{
    ApplyBox(m_VerfallsdatumsangabeBox, &CDokumentendatei::GetVerfallsdatumsangabe,
             &CDokumentendatei::SetVerfallsdatumsangabe, {IDC_VERFALLSDATUM, IDC_VERFALLSDATUM_LABEL});
}

void CDokumentendatei_Dialog::ApplyUberpruft()
{
    ApplyBox(m_UberpruftBox, &CDokumentendatei::Getuberpruft, &CDokumentendatei::Setuberpruft,
             {IDC_UBERPRUFT_VON, IDC_UBERPRUFT_VON_LABEL});
}

void CDokumentendatei_Dialog::ApplyTexterkennung()
{
    ApplyBox(m_TexterkennungBox, &CDokumentendatei::Getwurde_mit_Texterkennung_bearbeitet,
             &CDokumentendatei::Setwurde_mit_Texterkennung_bearbeitet,
             {IDC_TEXTERKENNUNGSDATEI, IDC_TEXTERKENNUNGSDATEI_LABEL});
}

void CDokumentendatei_Dialog::OnUmbenennen()
{
    if (!IsValidPointer(m_Document))
        return;
    // A name typed into the file-name field reaches the document before the click, while the file
    // keeps its name on disk: the rename starts from the file that is there, and the typed name is the
    // new one.
    const CString typed = m_DateinameEdit->GetWindowText();
    // Kept so that the document can get its name back if no file exists under m_NameOnDisk.
    const CString current = m_Document->GetDateiname();
    if (!m_NameOnDisk.IsEmpty() && m_NameOnDisk != current) {
        m_Document->SetDateiname(m_NameOnDisk);
        if (!FileExists(m_Document->GetFullPath()))
            m_Document->SetDateiname(current);
    }
    // Must come after the document is set back to the name on disk. Example: the file is "a.pdf"
    // and "b.pdf" was typed and stored. The document now says "a.pdf" again, so the typed name
    // differs and wins; compared earlier, both would be "b.pdf" and the title field would be used
    // instead.
    const bool fileNameTyped = !typed.IsEmpty() && typed != m_Document->GetDateiname();
    const CString newName = fileNameTyped ? GetTitleOfPath(typed) : m_BezeichnungEdit->GetWindowText();
    CString newPath;
    {
        // The folder's info file written by the rename asks the tree to store the form first: the
        // fields still hold the old names then, and must not undo the rename.
        struct NoStore
        {
            CDokumentendatei_Dialog& form;
            const int previous = form.GetExchanging();
            explicit NoStore(CDokumentendatei_Dialog& f) : form(f) { form.SetExchanging(1); }
            ~NoStore() { form.SetExchanging(previous); }
        } noStore(*this);
        // The outcome is not evaluated here: the lines below read both names back from the
        // document, so the form shows whatever names it has after the call.
        RenameDocumentFile(m_Document, newName, newPath);
    }
    // Both fields show the document as it now is.
    m_NameOnDisk = m_Document->GetDateiname();
    // The members are set before the controls, so an exchange or load set off by SetText meets the
    // new names and not the old ones.
    m_Dateiname = m_NameOnDisk;
    m_Bezeichnung = m_Document->GetBezeichnungText();
    m_BezeichnungEdit->SetText(m_Bezeichnung);
    m_DateinameEdit->SetText(m_Dateiname);
}

// Called by DoDataExchange whenever values go to the controls. The constructor does not create the
// list, so m_Versions can still be null at that time.
void CDokumentendatei_Dialog::FillVersionList()
{
    if (!m_Versions)
        return;
    m_Versions->Fill(IsValidPointer(m_Document) ? m_Document->GetFullPath() : CString());
}

void CDokumentendatei_Dialog::OnOpenVersion()
{
    if (!m_Versions || !IsValidPointer(m_Document))
        return;
    const int number = m_Versions->SelectedNumber();
    // A negative number means that no version is selected; 0 is passed on as a valid one.
    if (number < 0)
        return;
    OpenVersionCopy(m_Document->GetFullPath(), number);
}
