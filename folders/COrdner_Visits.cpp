// The visits a folder answers itself on the way down: unmarking, the two search walks and the check
// after a project was opened.

#include "folders/COrdner_Visits.h"

#include "folders/COrdner.h"
#include "folders/FolderHost.h"
#include "options/COptions.h"
#include "resources/StringTable.h"
#include "text/SmallText.h"
#include "tree/CEditEntryScope.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <QRegularExpression>

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace {

constexpr int ControlSearchMode = 2;

enum class DirectoryState
{
    Unknown,
    Exists,
    Missing
};

// One folder on the folder list's way down. Its name text is the request's text below the entry that
// answers the rest of it (the name anchor): the folders from below that entry down to this one each
// put their Pfad and ", " into the way's names, and the text ends at textEnd. Its directory is what the
// path anchor makes of the segments from pathBase to pathEnd; a top-level folder has its own.
struct WayStep
{
    CSpider* visitor = nullptr;
    COrdner* folder = nullptr;
    // Its parent is the step before it on the way.
    bool chained = false;
    // False when the way does not reach up to the anchors: the folder's own requests answer.
    bool onWay = false;
    CTreeEntry* nameAnchor = nullptr;
    qsizetype nameBase = 0;
    qsizetype nameStart = 0;
    qsizetype textEnd = 0;
    CTreeEntry* pathAnchor = nullptr;
    qsizetype pathBase = 0;
    qsizetype pathStart = 0;
    qsizetype pathEnd = 0;
    // Without a Pfad when it came on the way: the first directory built below it names it, as the path
    // request does.
    bool unnamed = false;
    DirectoryState state = DirectoryState::Unknown;
    // A folder above it on the way has no directory: neither has this one, whatever its name.
    bool missingAbove = false;
};

struct Way
{
    std::vector<WayStep> steps;
    QString names;
    // The names upper-cased one code unit at a time, as the filter compares them: the same offsets.
    QString upperNames;
    QString segments;
    int unnamed = 0;
};

Way& TheWay()
{
    static Way way;
    return way;
}

// A folder that answers the name request by putting its Pfad in front and passing it on.
bool PassesNameRequestOn(CTreeEntry* entry)
{
    auto* folder = dynamic_cast<COrdner*>(entry);
    return folder && typeid(*folder) == typeid(COrdner);
}

// The step's part of the names, from the step before it when it is chained to it.
void PlaceName(Way& way, size_t index)
{
    WayStep& step = way.steps[index];
    qsizetype parentTextEnd = way.names.size();
    if (step.chained) {
        const WayStep& above = way.steps[index - 1];
        step.nameBase = above.nameBase;
        parentTextEnd = above.textEnd;
    } else {
        step.nameBase = way.names.size();
    }
    step.nameStart = way.names.size();
    const CString pfad = step.folder->GetPfad();
    step.textEnd = pfad.IsEmpty() ? parentTextEnd : step.nameStart + pfad.GetLength();
    way.names += pfad.q() + QStringLiteral(", ");
    CString upper = pfad;
    way.upperNames += upper.MakeUpper().q() + QStringLiteral(", ");
}

// A folder named on the way changed its part of the names, and so those of the folders below it.
void RenameFrom(Way& way, size_t index)
{
    way.names.truncate(way.steps[index].nameStart);
    way.upperNames.truncate(way.steps[index].nameStart);
    for (size_t below = index; below < way.steps.size(); ++below) {
        if (way.steps[below].onWay)
            PlaceName(way, below);
    }
}

WayStep* LastStepOf(COrdner* folder)
{
    Way& way = TheWay();
    if (way.steps.empty() || way.steps.back().folder != folder || !way.steps.back().onWay)
        return nullptr;
    return &way.steps.back();
}

// The path request names each folder on its way that has no Pfad yet.
void NameFoldersOnPathOf(Way& way)
{
    if (way.unnamed == 0)
        return;
    const WayStep& last = way.steps.back();
    size_t renamed = way.steps.size();
    for (size_t index = way.steps.size(); index-- > 0;) {
        WayStep& step = way.steps[index];
        if (!step.onWay || step.pathAnchor != last.pathAnchor || step.pathBase != last.pathBase)
            break;
        if (step.unnamed) {
            step.folder->OwnPathSegment(true);
            step.unnamed = false;
            --way.unnamed;
            if (!step.folder->GetPfad().IsEmpty())
                renamed = index;
        }
        if (!step.chained)
            break;
    }
    if (renamed < way.steps.size())
        RenameFrom(way, renamed);
}

// Whether the name text that the anchor made of the step's text holds the filter, as ContainsNoCase
// finds it: the way's text is upper-cased once for all folders below, so only the anchor's part in front
// of it is upper-cased here.
bool NameTextContains(const WayStep& step, const CString& nameText, const CString& filter)
{
    const Way& way = TheWay();
    const qsizetype length = step.textEnd - step.nameBase;
    const QString& full = nameText.q();
    if (full.size() < length ||
        !QStringView(full).endsWith(QStringView(way.names).mid(step.nameBase, length)))
        return ContainsNoCase(nameText, filter);
    CString upperFilter = filter;
    const QString& wanted = upperFilter.MakeUpper().q();
    // A match that begins in front of the way's text ends within its first characters.
    CString head(
        full.left(full.size() - length) +
        way.names.mid(step.nameBase, std::clamp(qsizetype(wanted.size()) - 1, qsizetype(0), length)));
    return head.MakeUpper().q().contains(wanted) ||
           QStringView(way.upperNames).mid(step.nameBase, length).contains(wanted);
}

} // namespace

FolderListStep::FolderListStep(COrdner* folder, CSpider* visitor)
{
    if (!folder || !visitor || !visitor->IsActive() ||
        visitor->GetClassId() != CspUpdateSearchInfoFolder::StaticClassId())
        return;
    Way& way = TheWay();
    WayStep step;
    step.visitor = visitor;
    step.folder = folder;
    CTreeEntry* parent = folder->GetParent();
    const WayStep* above = way.steps.empty() ? nullptr : &way.steps.back();
    step.chained = above && above->onWay && above->visitor == visitor && above->folder == parent;
    if (step.chained) {
        step.onWay = true;
        step.nameAnchor = above->nameAnchor;
        step.missingAbove = above->missingAbove || above->state == DirectoryState::Missing;
        if (above->pathAnchor) {
            step.pathAnchor = above->pathAnchor;
            step.pathBase = above->pathBase;
        } else {
            // Below a top-level folder, which answers the rest of the path itself.
            step.pathAnchor = above->folder;
            step.pathBase = way.segments.size();
        }
    } else if (parent && !PassesNameRequestOn(parent)) {
        step.onWay = true;
        step.nameAnchor = parent;
        step.pathAnchor = parent;
        step.pathBase = way.segments.size();
    }
    m_Index = static_cast<int>(way.steps.size());
    way.steps.push_back(step);
    if (!step.onWay)
        return;
    PlaceName(way, way.steps.size() - 1);
    WayStep& placed = way.steps.back();
    placed.pathStart = way.segments.size();
    if (COrdner::PassesPathRequestOn(folder)) {
        way.segments += folder->OwnPathSegment(false).q();
        placed.unnamed = folder->GetPfad().IsEmpty();
        way.unnamed += placed.unnamed ? 1 : 0;
    } else {
        placed.pathAnchor = nullptr;
    }
    placed.pathEnd = way.segments.size();
}

FolderListStep::~FolderListStep()
{
    if (m_Index < 0)
        return;
    Way& way = TheWay();
    while (way.steps.size() > static_cast<size_t>(m_Index)) {
        const WayStep& step = way.steps.back();
        if (step.onWay) {
            way.names.truncate(step.nameStart);
            way.upperNames.truncate(step.nameStart);
            way.segments.truncate(step.pathStart);
            way.unnamed -= step.unnamed ? 1 : 0;
        }
        way.steps.pop_back();
    }
}

bool FolderDirectoryExists(COrdner* folder)
{
    WayStep* step = LastStepOf(folder);
    if (!step)
        return folder->GetDirectory().Exists();
    if (step->state != DirectoryState::Unknown)
        return step->state == DirectoryState::Exists;
    bool exists = false;
    if (!step->pathAnchor) {
        exists = folder->GetDirectory().Exists();
    } else {
        Way& way = TheWay();
        NameFoldersOnPathOf(way);
        step = &way.steps.back();
        if (!step->missingAbove) {
            CttPfadstring request;
            request.SetResult(CString(way.segments.mid(step->pathBase, step->pathEnd - step->pathBase)));
            step->pathAnchor->AcceptToTop(&request);
            exists = CDirectory(request.GetResult()).Exists();
        }
    }
    step->state = exists ? DirectoryState::Exists : DirectoryState::Missing;
    return exists;
}

bool COrdner::IsExcludedFromSearch()
{
    return (theOptions.nur_aktuelle_Ordner_anzeigen && m_aktuell == 0) || m_Nicht_bei_der_Suche_einbeziehen;
}

bool COrdner::AnswerOwnVisit(CSpider* visitor)
{
    if (!visitor || !visitor->IsActive())
        return false;
    const int id = visitor->GetClassId();
    int goOn = 1;
    if (id == CspUnselectAll::StaticClassId()) {
        {
            CEditEntryScope edit(this);
            m_markiert = 0;
        }
        if (CTreeDocument* document = FindTreeDocument(this))
            document->SendModifyHint(this, nullptr);
    } else if (id == CspUpdateSearchInfo::StaticClassId()) {
        OnUpdateSearchInfo(static_cast<CspUpdateSearchInfo*>(visitor), goOn);
    } else if (id == CCheckChildren::StaticClassId()) {
        ScanOnCheckChildren();
    } else if (id == CspUpdateSearchInfoFolder::StaticClassId()) {
        OnUpdateSearchInfoFolder(static_cast<CspUpdateSearchInfoFolder*>(visitor), goOn);
    }
    return goOn == 0;
}

int COrdner::OnUpdateSearchInfo(CspUpdateSearchInfo* visitor, int& goOn)
{
    if (IsExcludedFromSearch()) {
        goOn = 0;
        return 1;
    }
    if (visitor->GetMode() == ControlSearchMode && m_Pfad.q().contains(QRegularExpression("[äöüÄÖÜß]")))
        AddSearchHit(CString(), StringTableText(12010), m_Pfad, CString(), this);
    goOn = 1;
    return 1;
}

int COrdner::OnUpdateSearchInfoFolder(CspUpdateSearchInfoFolder* visitor, int& goOn)
{
    if (IsExcludedFromSearch()) {
        goOn = 0;
        return 1;
    }
    CttOrdnername request;
    const WayStep* step = LastStepOf(this);
    if (step) {
        // The folders between this one and the anchor only put their Pfad in front: the way holds that.
        const Way& way = TheWay();
        request.SetResult(CString(way.names.mid(step->nameBase, step->textEnd - step->nameBase)));
        step->nameAnchor->AcceptToTop(&request);
    } else {
        AcceptToTop(&request);
    }
    const CString names = request.GetResult();
    const CString filter = visitor->GetText();
    // An empty filter is in every text: the long name text of a deep folder is not upper-cased for it.
    const bool matches = filter.IsEmpty() ||
                         (step ? NameTextContains(*step, names, filter) : ContainsNoCase(names, filter)) ||
                         ContainsNoCase(m_Bezeichner, filter);
    if (matches) {
        // Both parts are put in once, so that a "%1" or "%2" in a name stays as it is.
        AddFolderListEntry(CString(), GetBezeichnung() + " (" + names + ")", this);
    }
    goOn = 1;
    return 1;
}
