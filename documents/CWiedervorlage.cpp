/*
 * Keeps a dated reminder in the project tree, stores it in the project archive and reports it to
 * the calendar. The done flag and the due date together decide which calendar row appears, and the
 * flag also picks the icon. Forms and text templates reach the fields by name through the property
 * methods, which turn dates and flags into text and back. Changes are passed on to the folder,
 * either at once or through a queued notice.
 */
#include "documents/CWiedervorlage.h"

#include "documents/EntryTreeItem.h"
#include "files/DateReading.h"
#include "files/DateText.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/ClipboardFormats.h"
#include "resources/StringTable.h"
#include "text/ValueText.h"
#include "tree/CDataNote.h"
#include "tree/EntryCommands.h"
#include "tree/TreeEntryProperties.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CApplicationImageList.h"
#include "ui/PopupMenuResource.h"

#include <QAction>
#include <QMenu>

// This schema number belongs to the class record of the archive. Serialize writes CurrentSchema as
// a separate value of its own.
IMPLEMENT_SERIAL(CWiedervorlage, CTreeEntry, 1)

namespace {

constexpr UINT kContextMenu = 12563;
constexpr UINT kCopyCommand = 12564;
constexpr UINT kDeleteCommand = 12565;
constexpr UINT kPasteCommand = 12566;

int g_FormPage = 0;

// The placeholders in the order they are replaced; "Termin" comes first and only where it stands.
const char* const kPlaceholderNames[] = {"Bezeichnung",
                                         "Datum",
                                         "Zeit",
                                         "Bemerkung",
                                         "erledigt",
                                         "Datum_erledigt",
                                         "Zeit_erledigt",
                                         "CurrentVersion_Wiedervorlage",
                                         "StoreVersion_Wiedervorlage"};

} // namespace

CWiedervorlage::CWiedervorlage()
{
    // Invalid dates stand for not set. The caption and the calendar test for this before they use
    // the due date.
    SetDateInvalid(m_Datum);
    SetDateInvalid(m_Datum_erledigt);
}

CWiedervorlage::~CWiedervorlage() = default;

void CWiedervorlage::RegisterClipboardFormats()
{
    RegisterClipboardFormat("Wiedervorlage");
    RegisterClipboardFormat("Wiedervorlage_xml");
}

UINT CWiedervorlage::GetXmlClipboardFormat()
{
    // Registering a known name again yields the same number, so it need not be stored.
    return RegisterClipboardFormat("Wiedervorlage_xml");
}

int CWiedervorlage::GetFormPage()
{
    return g_FormPage;
}

void CWiedervorlage::SetFormPage(int page)
{
    g_FormPage = page;
}

// Both branches must handle the fields in the same order, because the archive holds bare values
// without names. A field added to one branch must be added to the other at the same place, and
// older files then need a new schema number.
void CWiedervorlage::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        CheckDataNote();
        // Schema 1 is the only layout there is: it is written whatever the store version says, so
        // that the project file never loses the entry's record.
        archive << CurrentSchema;
        archive << static_cast<const CObject*>(GetDataNote());
        archive << m_Bezeichnung << m_Datum << m_Zeit << m_Bemerkung << m_erledigt << m_Datum_erledigt
                << m_Zeit_erledigt;
        return;
    }
    // The old note is dropped first, so an entry that is loaded again does not keep a note from
    // its earlier state.
    SetDataNote(nullptr);
    int schema = 0;
    archive >> schema;
    if (!archive.IsCopyArchive())
        ResetToDefaults();
    // Nothing after an unknown schema can be read in step: the load fails instead of misreading.
    if (schema != CurrentSchema)
        throw CArchiveException(CArchiveException::badSchema, archive.GetFileName());
    // The store version follows the file only when the flag asks for it; otherwise it keeps its
    // present value.
    if (GetKeepSchemaFlag())
        m_StoreVersion = schema;
    ReadDataNote(archive);
    archive >> m_Bezeichnung >> m_Datum >> m_Zeit >> m_Bemerkung >> m_erledigt >> m_Datum_erledigt >>
        m_Zeit_erledigt;
}

void CWiedervorlage::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertEntryItem(this, treeControl, parentItem, expand);
}

int CWiedervorlage::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    if (visitor && visitor->GetClassId() == CTerminSpider::StaticClassId() && visitor->IsTargetValid(this))
        AddToCalendar(static_cast<CTerminSpider*>(visitor));
    // The base class gets the visitor in any case, also after the calendar row was reported.
    return CTreeEntry::Accept(visitor);
}

// Reports at most one row, and none if the visitor brought no callback. Done is tested first, so a
// finished resubmission does not show up as overdue however old its due date is.
void CWiedervorlage::AddToCalendar(CTerminSpider* visitor)
{
    if (!visitor || !visitor->m_AddEntry)
        return;
    if (m_erledigt) {
        visitor->m_AddEntry(m_Datum_erledigt, m_Zeit, StringTableText(12554), this, 1);
        return;
    }
    const COleDateTime now = COleDateTime::GetCurrentTime();
    if (IsDateValid(m_Datum) && IsDateValid(now) && now > m_Datum) {
        const double elapsed = static_cast<double>(now.m_dt) - static_cast<double>(m_Datum.m_dt);
        // Date values count in days with the time as fraction, and the cast cuts the fraction off.
        // The small addend keeps rounding errors from costing a day: 2.999999 becomes about
        // 3.000005 and gives 3, while 2.4 still gives 2.
        const long long days = static_cast<long long>(elapsed + 5.787037037037037e-6);
        CString text;
        // One day has a text of its own without a number. For other counts the number takes the
        // place of "%s" in the text, for example 3.
        if (days == 1) {
            text = StringTableText(12556);
        } else {
            text = StringTableText(12555);
            CString count;
            count.Format("%d", static_cast<int>(days));
            text.Replace("%s", count);
        }
        visitor->m_AddEntry(now, m_Zeit, text, this, 0);
        return;
    }
    // Also reached when there is no due date; the callback then receives the invalid date and has
    // to cope with it.
    visitor->m_AddEntry(m_Datum, m_Zeit, StringTableText(12553), this, 0);
}

QMenu* CWiedervorlage::GetContextMenu()
{
    // The member keeps the menu alive after the return. The next call replaces it, so callers must
    // not hold on to the returned pointer.
    m_ContextMenu = std::make_shared<QMenu>();
    QMenu* menu = LoadPopupOfMenuResource(m_ContextMenu.get(), kContextMenu);
    // If the resource offers no popup, the caller gets the empty menu instead of null.
    if (!menu)
        return m_ContextMenu.get();
    for (QAction* action : menu->actions())
        action->setEnabled(true);
    return menu;
}

int CWiedervorlage::OnTreeCommand(UINT commandId)
{
    switch (commandId) {
    case kCopyCommand:
        CopyToClipboard();
        break;
    case kDeleteCommand:
        DeleteBinderEntryWithQuestion(this);
        break;
    case kPasteCommand:
        PasteFromClipboard();
        break;
    default:
        break;
    }
    // The result is 0 for handled and unknown commands alike, so it does not tell whether anything
    // was done.
    return 0;
}

void CWiedervorlage::OnDeleted()
{
    CTreeEntry::OnDeleted();
    // This request is sent at once, while new and changed entries queue their notice.
    CttOrdnerChanged request;
    AcceptToTop(&request);
}

void CWiedervorlage::NotifyObservers(CTreeEntry* oldCopy)
{
    CTreeEntry::NotifyObservers(oldCopy);
    QueueFolderChangedNotice(this);
    CTreeEntry::NotifyObservers(oldCopy);
}

void CWiedervorlage::OnNewEntry()
{
    QueueFolderChangedNotice(this);
}

void CWiedervorlage::ResetFormPage()
{
    g_FormPage = 0;
}

// This is the caption for display. The property "Bezeichnung" and GetBezeichnungText give the
// title without the date.
CString CWiedervorlage::GetBezeichnung()
{
    // A new resubmission has no date yet; its caption shows none rather than the empty date's mask.
    if (!IsDateValid(m_Datum))
        return m_Bezeichnung;
    return FormatDate(m_Datum) + " " + m_Bezeichnung;
}

int CWiedervorlage::GetImageIndex()
{
    return m_erledigt ? g_nImage12558 : g_nImage12557;
}

void CWiedervorlage::ResetToDefaults()
{
    // Only the note is cleared. The other fields can stay, since Serialize reads all of them from
    // the archive afterwards.
    SetDataNote(nullptr);
}

CString CWiedervorlage::GetPropertyValue(const CString& name)
{
    // "Termin" is put together from date and time and can only be read; SetPropertyValue has no
    // branch for it.
    if (name == "Termin")
        return m_Datum.Format(VAR_DATEVALUEONLY) + " " + m_Zeit;
    if (name == "Bezeichnung")
        return m_Bezeichnung;
    if (name == "Datum")
        return FormatDate(m_Datum);
    if (name == "Zeit")
        return m_Zeit;
    if (name == "Bemerkung")
        return m_Bemerkung;
    if (name == "erledigt")
        return m_erledigt ? "1" : "0";
    if (name == "Datum_erledigt")
        return FormatDate(m_Datum_erledigt);
    if (name == "Zeit_erledigt")
        return m_Zeit_erledigt;
    // Names not known here go to the properties shared by all entries; the text stays empty if
    // nothing is filled in there.
    CString value;
    GetCommonPropertyValue(this, name, m_CurrentVersion, m_StoreVersion, value);
    return value;
}

// A name known here returns 1 whatever its text was, so the result tells that the property exists,
// not that a date could be read.
int CWiedervorlage::SetPropertyValue(const CString& name, const CString& value)
{
    if (name == "Bezeichnung")
        m_Bezeichnung = value;
    else if (name == "Datum")
        m_Datum = ParseDate(value);
    else if (name == "Zeit")
        m_Zeit = value;
    else if (name == "Bemerkung")
        m_Bemerkung = value;
    else if (name == "erledigt")
        m_erledigt = StringToBool(value) ? 1 : 0;
    else if (name == "Datum_erledigt")
        m_Datum_erledigt = ParseDate(value);
    else if (name == "Zeit_erledigt")
        m_Zeit_erledigt = value;
    else
        return SetCommonPropertyValue(this, name, value, m_CurrentVersion, m_StoreVersion) ? 1 : 0;
    return 1;
}

CString CWiedervorlage::ReplacePlaceholders(const CString& text)
{
    CString result = text;
    // The combined value is fetched only if its placeholder occurs. It is replaced first, so the
    // later pass works on text that already contains the date and time.
    if (result.Find("[Termin]") >= 0)
        result.Replace("[Termin]", GetPropertyValue("Termin"));
    CStringArray names;
    for (const char* name : kPlaceholderNames)
        names.Add(name);
    return ReplacePropertyPlaceholders(this, result, names);
}
