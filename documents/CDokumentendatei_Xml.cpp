// The XML form of a document file, its clipboard formats and its paste operations.

#include "documents/CDokumentendatei.h"

#include "documents/DocumentClipboard.h"
#include "documents/WiedervorlageLink.h"
#include "files/DateText.h"
#include "platform/CException.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeEntryClipboard.h"
#include "tree/TreeEntryXml.h"
#include "tree/XmlValues.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace {

// One name serves as clipboard format, as element name of the follow-on pages and as the element
// looked for when pasting. It must stand above g_FormatsRegistered, whose initializer already
// reads it while the library loads.
const CString kTypeName = "Dokumentendatei";
const CString kResubmissionList = "Wiedervorlage";

// Both start as constant zeros before any initializer runs, so the numbers stored by the
// registration below are not overwritten later. Zero means not registered, and CanPasteByFormat
// tests for it.
UINT g_TypeFormat = 0;
UINT g_XmlFormat = 0;

// The formats are names every later registration maps to the same numbers; registering them when the
// library loads makes them known before the start-up registers the others.
[[maybe_unused]] const bool g_FormatsRegistered = (CDokumentendatei::RegisterClipboardFormats(), true);

const QMimeData* ClipboardData()
{
    // Qt's clipboard needs a GUI application; in a console or test process there is none, and the
    // caller gets null. The returned data belong to the clipboard and must not be kept or deleted.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

} // namespace

void CDokumentendatei::RegisterClipboardFormats()
{
    g_TypeFormat = RegisterClipboardFormat(kTypeName);
    g_XmlFormat = RegisterClipboardFormat(kTypeName + "_xml");
}

void RegisterDocumentClipboardFormats()
{
    CDokumentendatei::RegisterClipboardFormats();
}

UINT CDokumentendatei::GetXmlClipboardFormat()
{
    return g_XmlFormat;
}

// WriteXml and LoadFromXml both walk this one table, so a field added here is written and read
// without further code. The pointer's type chooses the treatment: text, flag or date. The pointers
// lead into this object and must not outlive it.
std::vector<std::pair<const char*, CDokumentendatei::FieldRef>> CDokumentendatei::XmlFields()
{
    // The pointers reach the rare texts, which are made for them.
    RareFields& rare = Rare();
    return {{"Bezeichnung", &m_Bezeichnung},
            {"Dateiname", &m_Dateiname},
            {"Keywort", &m_Keywort},
            {"Datumsangabe", &m_Datumsangabe},
            {"Datum", &m_Datum},
            {"Zeit", &rare.texts[Zeit]},
            {"Eingangsdatumsangabe", &m_Eingangsdatumsangabe},
            {"Eingangsdatum", &m_Eingangsdatum},
            {"Verfallsdatumsangabe", &m_Verfallsdatumsangabe},
            {"Verfallsdatum", &m_Verfallsdatum},
            {"Kommentar", &rare.texts[Kommentar]},
            {"Scandatum", &m_Scandatum},
            {"nicht_automatisch_indizieren", &m_nicht_automatisch_indizieren},
            {"noch_mal_uberprufen", &m_noch_mal_uberprufen},
            {"uberpruft", &m_uberpruft},
            {"Uberpruft_von", &rare.texts[UberpruftVon]},
            {"Loschen", &m_Loschen},
            {"ist_automatisch_indiziert_worden", &m_ist_automatisch_indiziert_worden},
            {"wurde_mit_Texterkennung_bearbeitet", &m_wurde_mit_Texterkennung_bearbeitet},
            {"Texterkennungsdatei", &rare.texts[Texterkennungsdatei]}};
}

// The defaults given here, empty text and false, must stay the same as those in LoadFromXml, or a
// value could come back changed.
int CDokumentendatei::WriteXml(TiXmlNode* parentNode, const CString& elementName)
{
    TiXmlElement* element = NewEntryElement(this, elementName);
    for (const auto& [name, field] : XmlFields()) {
        if (auto* const* text = std::get_if<CString*>(&field))
            XmlWriteText(element, name, **text, CString());
        else if (auto* const* flag = std::get_if<int*>(&field))
            XmlWriteBool(element, name, **flag != 0, false);
        else
            XmlWriteDate(element, name, *std::get<COleDateTime*>(field));
    }
    // Resubmissions and follow-on pages go into lists of their own, under the names by which
    // loading finds them again.
    WriteChildListXml(element, &m_Wiedervorlagen, kResubmissionList);
    WriteChildListXml(element, &m_FollowOnPages, kTypeName);
    LinkXmlElement(parentNode, element);
    return 1;
}

int CDokumentendatei::LoadFromXml(TiXmlElement* element, CTreeEntry* parent)
{
    // Without an element nothing is touched, not even the parent.
    if (!element)
        return 0;
    // The parent is set before the children are read, since the search for the tree document below
    // starts from this entry.
    SetParentWhileLoading(parent);
    COleDateTime noDate;
    // A date absent from the XML becomes invalid, which stands for no date, instead of keeping
    // what the field held before.
    SetDateInvalid(noDate);
    for (const auto& [name, field] : XmlFields()) {
        if (auto* const* text = std::get_if<CString*>(&field)) {
            XmlReadText(element, name, **text, CString());
        } else if (auto* const* flag = std::get_if<int*>(&field)) {
            // Reading through a bool leaves the int field at exactly 0 or 1, whatever it held
            // before.
            bool set = false;
            XmlReadBool(element, name, set, false);
            **flag = set ? 1 : 0;
        } else {
            XmlReadDate(element, name, *std::get<COleDateTime*>(field), noDate);
        }
    }

    CTreeDocument* document = FindTreeDocument(this);
    LoadChildArrayFromXml(element, kResubmissionList, &m_Wiedervorlagen, document, this);
    // Follow-on pages are not children a user may add, so the parent's child-class test would refuse
    // them: they are read without a parent and kept when they are document files.
    FreeChildren(m_FollowOnPages);
    ReadChildEntriesFromXml(element, kTypeName, document, nullptr, [this](std::unique_ptr<CTreeEntry> entry) {
        // An entry of another class is told it was inserted and then dies with its unique_ptr when
        // the lambda returns. Only document files are handed on to the list of follow-on pages.
        if (!dynamic_cast<CDokumentendatei*>(entry.get())) {
            entry->OnInserted();
            return;
        }
        AdoptChild(std::move(entry), &m_FollowOnPages, {.link = ChildLink::Keep})->OnInserted();
    });
    return 1;
}

// The element is looked for below the root, not as the root itself. Null comes back when the text
// cannot be parsed or lacks the element. The new entry knows its parent but stands in no list yet,
// and the caller owns it.
CDokumentendatei* CreateDokumentendateiFromXmlText(const CString& text, const CString& elementName,
                                                   CTreeEntry* parent)
{
    std::unique_ptr<TiXmlDocument> document = ParseXml(text);
    if (!document)
        return nullptr;
    TiXmlElement* root = XmlRootElement(document.get());
    TiXmlElement* element = root ? XmlFirstChildElement(root, elementName) : nullptr;
    if (!element)
        return nullptr;
    auto* entry = new CDokumentendatei;
    entry->LoadFromXml(element, parent);
    return entry;
}

CDokumentendatei* CreateDokumentendateiFromDataObject(const QMimeData* data, UINT format,
                                                      const CString& elementName, CTreeEntry* parent)
{
    if (!data)
        return nullptr;
    // Empty text counts as no entry, so the XML parser is not troubled with it.
    const CString text = ReadClipboardEntryText(data, format);
    if (text.IsEmpty())
        return nullptr;
    return CreateDokumentendateiFromXmlText(text, elementName, parent);
}

CDokumentendatei* CDokumentendatei::CreateFromClipboard(const QMimeData* data, CTreeEntry* parent)
{
    return CreateDokumentendateiFromDataObject(data, g_XmlFormat, kTypeName, parent);
}

bool PasteDokumentendateiBehind(const QMimeData* data, CTreeEntry* target)
{
    if (!IsValidPointer(target))
        return false;
    // List, parent and position are checked before anything is created, so a target outside any
    // list leaves no entry behind that would have to be removed.
    CObArray* list = target->GetParentObArray();
    const int position = target->Position();
    if (!list || !target->GetParent() || position < 0)
        return false;
    CDokumentendatei* pasted = CDokumentendatei::CreateFromClipboard(data, target->GetParent());
    if (!pasted)
        return false;
    // The pasted entry goes directly behind the target: with the target at position 2 it lands at
    // 3. From here on the parent owns it, and the raw pointer only serves the calls that follow.
    target->GetParent()->AdoptChild(std::unique_ptr<CTreeEntry>(pasted), list,
                                    {.at = position + 1, .announce = 1});
    // The entry is reported as new only once it has its place in the tree, because such a notice
    // is passed on through the parents.
    pasted->OnNewEntry();
    pasted->SendMarkHint(0);
    return true;
}

namespace {

// Puts a resubmission read from the data object first into the document's resubmission list.
bool PasteWiedervorlageInto(const QMimeData* data, CDokumentendatei* document)
{
    CTreeEntry* resubmission = CreateWiedervorlageFromClipboard(data, document);
    if (!resubmission)
        return false;
    // The document takes ownership; the plain pointer stays usable for the hint as long as the
    // list holds the entry.
    document->AdoptChild(std::unique_ptr<CTreeEntry>(resubmission), document->GetWiedervorlagen(),
                         {.at = 0, .announce = 1});
    resubmission->SendMarkHint(0);
    return true;
}

} // namespace

int CDokumentendatei::Paste(const QMimeData* data, DWORD /*effect*/, CTreeDocument* /*document*/)
{
    // A document file is tried first and goes behind this one as a sibling. Only if that fails are
    // the data read as a resubmission, which goes into this document.
    if (PasteDokumentendateiBehind(data, this))
        return 1;
    if (!data)
        return 0;
    return PasteWiedervorlageInto(data, this) ? 1 : 0;
}

void CDokumentendatei::PasteFromClipboard()
{
    Paste(ClipboardData(), 0, nullptr);
}

namespace {

using TrialReader = std::function<CTreeEntry*(const QMimeData*, CTreeEntry*)>;

// The common form of both checks: decided with its answer, or not decided.
bool CanPasteByFormat(const QMimeData* data, CTreeDocument* document, CTreeEntry* target, CTreeEntry* parent,
                      UINT format, const TrialReader& read, int& answer)
{
    // Returning true means the question is settled and answer holds the result; false means the
    // caller may try another format. Without a document or a successful refresh, the result is a
    // settled no.
    if (!document || !RefreshAllViews(document)) {
        answer = 0;
        return true;
    }
    if (format == 0)
        return false;
    // A missing parent is no obstacle here, but one that refuses drops is. The target itself must
    // exist and accept drops.
    if (IsValidPointer(parent) && !parent->CanAcceptDrop())
        return false;
    if (!target || !target->CanAcceptDrop())
        return false;
    if (!HasClipboardFormat(data, format))
        return false;
    // The format's presence alone does not prove readable content, so the entry is read on trial
    // and thrown away. It is given the parent but never put into a list. A CException counts as
    // unreadable and gives a settled 0.
    std::unique_ptr<CTreeEntry> trial;
    try {
        trial.reset(read(data, parent));
    } catch (const CException&) {
        trial.reset();
    }
    answer = trial ? 1 : 0;
    return true;
}

} // namespace

bool CanPasteDokumentendatei(const QMimeData* data, CTreeDocument* document, CTreeEntry* target,
                             CTreeEntry* parent, int& answer)
{
    return CanPasteByFormat(
        data, document, target, parent, g_XmlFormat,
        [](const QMimeData* d, CTreeEntry* p) { return CDokumentendatei::CreateFromClipboard(d, p); },
        answer);
}

bool CanPasteWiedervorlage(const QMimeData* data, CTreeDocument* document, CTreeEntry* target,
                           CTreeEntry* parent, int& answer)
{
    // The format number comes from a virtual method, so a short-lived resubmission is made just to
    // ask for it. If none can be made, format 0 leaves the question open.
    std::unique_ptr<CTreeEntry> probe(NewWiedervorlage());
    const UINT format = probe ? probe->GetXmlClipboardFormat() : 0;
    return CanPasteByFormat(data, document, target, parent, format, CreateWiedervorlageFromClipboard, answer);
}

int CDokumentendatei::CanPaste(const QMimeData* data)
{
    CTreeDocument* document = FindTreeDocument(this);
    if (!document)
        return 0;
    if (!RefreshAllViews(document))
        return 0;
    int answer = 0;
    // The resubmission is checked first. Once its format is found and the trial is made, its
    // answer is final, even a 0, and the document file format is not tried.
    if (CanPasteWiedervorlage(data, document, this, GetParent(), answer))
        return answer;
    if (CanPasteDokumentendatei(data, document, this, GetParent(), answer))
        return answer;
    return 0;
}
