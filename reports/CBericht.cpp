/*
 * Builds up a report's list of entries and passes over it for measuring and for the start and end
 * of printing. The text and heading operations go through AppendNew, which creates the entry,
 * links it to the report and stores it; ready-made entries come in through AddEntry. The report
 * owns whatever is in the list, and DeleteEntries frees it. The list is created on demand and is
 * null again after being deleted.
 */
#include "reports/CBericht.h"

#include "files/CFilename.h"
#include "reports/CBericht_Fetttext.h"
#include "reports/CBericht_Kleiner_Text.h"
#include "reports/CBericht_Text.h"
#include "reports/CBericht_Ueberschrift.h"
#include "reports/CBericht_Ueberschrift2.h"
#include "reports/ReportEntryWalk.h"
#include "text/SplitText.h"

namespace {

// The longest line AddMultilineText keeps whole; a longer one is cut at a blank.
constexpr int kMultilineFieldLimit = 8192;

} // namespace

CBericht::CBericht() : m_FooterRight("[Seite]/[Seiten]"), m_HeaderRight("[Druckdatum]") {}

CBericht::~CBericht()
{
    // The unique_ptr would free just the array, so the entries need deleting explicitly.
    DeleteEntries();
}

CObArray* CBericht::EnsureEntries()
{
    if (!m_Entries)
        m_Entries = std::make_unique<CObArray>();
    return m_Entries.get();
}

template <class Kind> Kind* CBericht::AppendNew(const CString& text)
{
    auto* entry = new Kind;
    entry->SetText(text);
    // The entry takes the report's CSS class as it is now; a later SetCssClass on the report does
    // not reach it.
    entry->SetCssClass(m_CssClass);
    entry->SetBericht(this);
    EnsureEntries()->Add(entry);
    return entry;
}

void CBericht::AddHeading(const CString& text)
{
    AppendNew<CBericht_Ueberschrift>(text)->SetSpaceBefore(60);
}

void CBericht::AddHeading2(const CString& text)
{
    AppendNew<CBericht_Ueberschrift2>(text)->SetSpaceBefore(90);
}

void CBericht::AddPositionedHeading(const CString& text, double x, double y)
{
    auto* heading = AppendNew<CBericht_Ueberschrift>(text);
    // Takes back the class that AppendNew has just set, so a positioned heading carries none.
    heading->SetCssClass(CString());
    heading->SetPositioned(1);
    heading->SetPosX(x);
    heading->SetPosY(y);
    heading->SetSpaceBefore(60);
}

void CBericht::AddEntry(CBerichteintrag* entry)
{
    // The list is created even when the entry is null.
    CObArray* entries = EnsureEntries();
    if (!entry)
        return;
    entry->SetBericht(this);
    entries->Add(entry);
}

namespace {

void SetTextFields(CBericht_Textdef* entry, int userValue, int indent, int spaceAfter)
{
    entry->SetUserValue(userValue);
    entry->SetIndent(indent);
    entry->SetSpaceAfter(spaceAfter);
}

} // namespace

void CBericht::AddText(const CString& text, int userValue, int indent, int spaceAfter)
{
    SetTextFields(AppendNew<CBericht_Text>(text), userValue, indent, spaceAfter);
}

void CBericht::AddBoldText(const CString& text, int userValue, int indent, int spaceAfter)
{
    SetTextFields(AppendNew<CBericht_Fetttext>(text), userValue, indent, spaceAfter);
}

void CBericht::AddSmallText(const CString& text, int userValue, int indent, int spaceAfter)
{
    SetTextFields(AppendNew<CBericht_Kleiner_Text>(text), userValue, indent, spaceAfter);
}

void CBericht::AddTextWithClass(const CString& cssClass, const CString& text)
{
    auto* entry = AppendNew<CBericht_Text>(text);
    SetTextFields(entry, 0, 20, 20);
    // Must follow AppendNew, which would otherwise leave the report's own class on the entry.
    entry->SetCssClass(cssClass);
}

void CBericht::AddPositionedText(const CString& text, double x, double y, int userValue, int indent,
                                 int spaceAfter)
{
    auto* entry = AppendNew<CBericht_Text>(text);
    entry->SetPositioned(1);
    entry->SetPosX(x);
    entry->SetPosY(y);
    SetTextFields(entry, userValue, indent, spaceAfter);
}

void CBericht::AddMultilineText(const CString& text, int userValue, int indent, int spaceAfter)
{
    CString copy = text;
    // Without this, text with "\r\n" line ends would keep a "\r" at the end of its lines.
    copy.Remove(u'\r');
    CString prefix;
    // The prefix is a fixed 8 characters: "(Size12)Text" gives "(Size12)" and leaves "Text" to be
    // split. Each line becomes its own entry, so each needs the prefix again.
    if (copy.Left(5) == CString("(Size")) {
        prefix = copy.Left(8);
        copy = copy.Mid(8);
    }
    CStringArray lines;
    StringToStringArray(copy, &lines, '\n', kMultilineFieldLimit);
    const int count = lines.GetSize();
    for (int i = 0; i < count; ++i) {
        auto* entry = AppendNew<CBericht_Text>(prefix + lines.GetAt(i));
        SetTextFields(entry, userValue, indent, spaceAfter);
        // Three lines get the first/last flags 1/0, 0/0 and 0/1; a single line gets 1/1.
        entry->SetFirstLine(i == 0 ? 1 : 0);
        entry->SetLastLine(i == count - 1 ? 1 : 0);
    }
}

void CBericht::AddEntryIfFilled(CBerichteintrag*& entry, bool needsTwo, const CString& heading,
                                const CString& alternative)
{
    // A null entry counts as empty and leads to the alternative text.
    const int count = entry ? entry->GetFilledCount() : 0;
    if (count >= (needsTwo ? 2 : 1)) {
        if (!heading.IsEmpty())
            AddHeading2(heading);
        // The report owns the entry from here on. The caller's pointer stays set and may be used,
        // but must not be deleted.
        AddEntry(entry);
        return;
    }
    delete entry;
    entry = nullptr;
    if (!alternative.IsEmpty())
        AddText(alternative, 0, 20, 20);
}

void CBericht::SetHeaderTemplate(CFilename* value)
{
    // Resetting to the pointer already held would delete the object and keep a dangling pointer to
    // it.
    if (m_HeaderTemplate.get() != value)
        m_HeaderTemplate.reset(value);
}

void CBericht::Clear()
{
    // Just the entries and the cursor are cleared; page layout, header and footer texts and page
    // numbers stay.
    DeleteEntries();
    m_CursorX = 0;
    m_CursorY = 0;
}

void CBericht::DeleteEntries()
{
    if (!m_Entries)
        return;
    for (CObject* entry : *m_Entries)
        delete entry;
    // Dropping the array along with its entries leaves no dangling pointers, and the next add
    // starts a new list.
    m_Entries.reset();
}

void CBericht::BeginPrintingPass(ReportDC* dc)
{
    // The walk is given null when nothing has been added yet.
    WalkReportEntries(m_Entries.get(), [dc](CBerichteintrag& entry) { entry.BeginPrintingHook(dc); });
}

void CBericht::EndPrintingPass(ReportDC* dc)
{
    WalkReportEntries(m_Entries.get(), [dc](CBerichteintrag& entry) { entry.EndPrintingHook(dc); });
}

void CBericht::MeasureAll(ReportDC* dc)
{
    WalkReportEntries(m_Entries.get(), [dc](CBerichteintrag& entry) { entry.Measure(dc); });
}
