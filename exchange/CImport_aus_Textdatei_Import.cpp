// The import run: the file is read and checked as a whole first, then its records fill the entries the
// ancestors supply. A failure part-way takes back what the run inserted and updated, so that the
// project is left as it was.

#include "exchange/CImport_aus_Textdatei.h"

#include "exchange/CDateiInfo.h"
#include "exchange/CImport_Feld.h"
#include "exchange/CZusatzspalte.h"
#include "exchange/ImportProgramStart.h"
#include "exchange/ImportRequests.h"
#include "exchange/ImportTextFile.h"
#include "files/PathFunctions.h"
#include "platform/CException.h"
#include "platform/CObArray.h"
#include "platform/MessageBox.h"
#include "text/ResourceText.h"
#include "tree/CTreeDocument.h"
#include "ui/CProgressWnd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr UINT kImportiereDaten = 10322;
constexpr UINT kCannotImport = 10325;
constexpr UINT kNoTarget = 10326;
constexpr UINT kAborted = 10327;
constexpr int kRefreshSeconds = 2;
// How long input may wait for the run's pump: short enough that Esc and painting feel immediate, long
// enough that a pump (a system call) is not paid for every record of a large file.
constexpr qint64 kPumpMilliseconds = 10;
constexpr LPARAM kRebuildTreeHint = 6;

// Ends the run with a message; the run then takes back its changes.
struct ImportFailure
{
    CString message;
};

CString Format(UINT id, const CString& first, const CString& second = CString())
{
    CString text = LoadResString(id);
    text.Replace("%1", first);
    text.Replace("%2", second);
    return text;
}

// What the run changed, so that a failure can take it back.
class ImportChanges
{
public:
    explicit ImportChanges(size_t records) { m_Inserted.reserve(records); }
    void Inserted(CObArray* list, CTreeEntry* entry) { m_Inserted.push_back({list, entry}); }
    void Updating(CTreeEntry* entry, const CString& name)
    {
        m_Updated.push_back({entry, name, entry->GetPropertyValue(name)});
    }

    void Undo()
    {
        for (auto it = m_Updated.rbegin(); it != m_Updated.rend(); ++it)
            it->entry->SetPropertyValue(it->name, it->value);
        for (auto it = m_Inserted.rbegin(); it != m_Inserted.rend(); ++it)
            it->second->TakeOut().reset();
        m_Inserted.clear();
        m_Updated.clear();
    }

private:
    struct Snapshot
    {
        CTreeEntry* entry;
        CString name;
        CString value;
    };
    std::vector<std::pair<CObArray*, CTreeEntry*>> m_Inserted;
    std::vector<Snapshot> m_Updated;
};

// The progress refresh: due when the seconds since the last one, rounded to whole seconds, exceed the
// limit. A monotonic clock; the wall clock would read the time zone each time. The clock is read for
// the first record and then after as many records as took less than a millisecond before (at most
// 64), so that a fast run does not pay a clock read per record while a slow one reads it every time.
// After a pump, which may run other commands for any time, it is read for the next record again.
class RefreshTimer
{
public:
    RefreshTimer() { m_Clock.start(); }
    // Whether the clock was read for this record; `now` is then its reading.
    bool Read(qint64& now)
    {
        if (++m_Passed < m_Stride)
            return false;
        now = m_Clock.elapsed();
        m_Stride = now - m_LastRead < 1 ? std::min(m_Stride * 2, kLongestStride) : 1;
        m_Passed = 0;
        m_LastRead = now;
        return true;
    }
    bool PumpDue(qint64 now) const { return now - m_LastPump >= kPumpMilliseconds; }
    void Pumped(qint64 now)
    {
        m_LastPump = now;
        m_Stride = 1;
    }
    bool RefreshDue(qint64 now) const { return (now - m_LastRefresh + 500) / 1000 > kRefreshSeconds; }
    void Refreshed(qint64 now)
    {
        m_LastRefresh = now;
        m_Stride = 1;
    }

private:
    static constexpr int kLongestStride = 64;
    QElapsedTimer m_Clock;
    qint64 m_LastRead = 0;
    int m_Stride = 1;
    int m_Passed = 0;
    qint64 m_LastPump = -kPumpMilliseconds;
    qint64 m_LastRefresh = 0;
};

// The import fields with what the run asks of them for every record, taken once: nothing can change
// the fields during a run, which swallows the input to every other window.
struct AppliedField
{
    CImport_Feld* field;
    CString name;
    int column;
    bool hasSupplements;
    // The value is the column's text as it stands: the field has a column and no additional column.
    bool columnAsIs;
};

bool HasAdditionalColumn(CImport_Feld* field)
{
    const CObArray* columns = field->GetZusatzspalten();
    for (int index = 0; columns && index < columns->GetSize(); ++index) {
        if (dynamic_cast<CZusatzspalte*>(columns->GetAt(index)))
            return true;
    }
    return false;
}

std::vector<AppliedField> AppliedFields(CObArray* fields)
{
    std::vector<AppliedField> applied;
    for (int index = 0; fields && index < fields->GetSize(); ++index) {
        if (auto* field = dynamic_cast<CImport_Feld*>(fields->GetAt(index))) {
            const int column = field->GetSpalteInTextdatei();
            applied.push_back({field, field->GetImportname(), column, field->HasSupplements(),
                               column > 0 && !HasAdditionalColumn(field)});
        }
    }
    return applied;
}

bool HoldsEscapedBreak(const CString& value)
{
    // Most values are short and hold no backslash: a plain look is cheaper than a search call.
    const QChar* units = value.q().constData();
    for (qsizetype index = 0, last = value.q().size() - 1; index < last; ++index) {
        if (units[index] == QChar('\\') && units[index + 1] == QChar('n'))
            return true;
    }
    return false;
}

// The value the field takes from the record, with each backslash-"n" made a line break. A column taken
// as it stands is handed on as the record's own text, uncopied; `scratch` holds any other value. A
// column holds a backslash only when its record does (`backslash`).
const CString& ImportValue(const AppliedField& field, const CStringArray& row, bool backslash,
                           CString& scratch)
{
    static const CString escapedBreak("\\n");
    static const CString lineBreak("\r\n");
    if (field.columnAsIs) {
        const CString& cell = row.GetAt(field.column - 1);
        if (!backslash || !HoldsEscapedBreak(cell))
            return cell;
        scratch = cell;
    } else {
        scratch = field.field->GetFieldValue(row);
        if (!HoldsEscapedBreak(scratch))
            return scratch;
    }
    scratch.Replace(escapedBreak, lineBreak);
    return scratch;
}

// Fields whose column is set, or (unless columnOnly) that have supplements and lie within the record.
template <class Apply>
void ForEachAppliedField(const std::vector<AppliedField>& fields, const CStringArray& row, bool columnOnly,
                         Apply apply)
{
    for (const AppliedField& field : fields) {
        const bool takes = columnOnly ? field.column > 0 : field.column > 0 || field.hasSupplements;
        if (takes && field.column - 1 < row.GetSize())
            apply(field);
    }
}

} // namespace

void CImport_aus_Textdatei::Import()
{
    // Hidden until the first refresh (or a wait for the program) shows it: a short import shows none.
    CProgressWnd progress(nullptr, LoadResString(kImportiereDaten), FALSE, false);
    RefreshTimer timer;
    if (m_ProgrammVorImportStarten &&
        !StartImportProgram(m_Programm, m_WartenNachProgrammausfuehrung != 0, progress))
        return;

    CDateiInfo fileInfo;
    AcceptToTop(&fileInfo);
    const CString fileName = fileInfo.GetDateiname();
    if (!FileExists(fileName))
        return;
    const ImportTextFile file = ReadImportTextFile(fileName);
    if (!file.error.IsEmpty()) {
        AfxMessageBox(Format(kCannotImport, fileName, file.error), MB_OK | MB_ICONERROR);
        return;
    }

    CImport_Begin begin;
    AcceptToTop(&begin);
    CTreeDocument* document = FindTreeDocument(this);
    const size_t first = m_Kopfzeile && !file.records.empty() ? 1 : 0;
    progress.SetRange(0, static_cast<int>(file.records.size()));
    ImportChanges changes(file.records.size() - first);
    bool complete = true;
    size_t recordNumber = first;
    const std::vector<AppliedField> fields = AppliedFields(m_Felder);
    CStringArray row;
    CString scratch;
    try {
        for (; recordNumber < file.records.size(); ++recordNumber) {
            qint64 now = 0;
            const bool read = timer.Read(now);
            if (read && timer.PumpDue(now)) {
                progress.PeekAndPump();
                timer.Pumped(now);
            }
            if (progress.m_bCancelled) {
                complete = false;
                break;
            }
            if (read && timer.RefreshDue(now)) {
                progress.SetPos(static_cast<int>(recordNumber + 1));
                progress.Show();
                progress.PeekAndPump();
                timer.Refreshed(now);
            }
            std::unique_ptr<CTreeEntry> entry(RequestNewTreeEntry());
            if (!entry)
                throw ImportFailure{LoadResString(kNoTarget)};
            entry->AttachDocument(document);
            entry->ResetFormPage();
            const CString& record = file.records[recordNumber];
            SplitImportRecord(record, fileInfo.GetTrennzeichen(), row);
            const bool backslash = record.q().contains(QChar('\\'));
            ForEachAppliedField(fields, row, false, [&](const AppliedField& field) {
                entry->SetPropertyValue(field.name, ImportValue(field, row, backslash, scratch));
            });
            CImport_Find_Identity identity;
            identity.SetEntry(entry.get());
            AcceptToTop(&identity);
            if (identity.GetFound() && identity.GetEntry() && identity.GetEntry() != entry.get()) {
                CTreeEntry* existing = identity.GetEntry();
                ForEachAppliedField(fields, row, true, [&](const AppliedField& field) {
                    changes.Updating(existing, field.name);
                    existing->SetPropertyValue(field.name, ImportValue(field, row, backslash, scratch));
                });
                continue;
            }
            CObArray* list = GetTargetList();
            CTreeEntry* parent = GetTargetParent();
            if (!list || !parent)
                throw ImportFailure{LoadResString(kNoTarget)};
            const ChildPlace place{.at = m_ObenEinfuegen ? std::optional<int>(0) : std::nullopt,
                                   .link = ChildLink::Keep};
            CTreeEntry* inserted = parent->AdoptChild(std::move(entry), list, place);
            changes.Inserted(list, inserted);
            if (document)
                document->SetModifiedFlag();
            inserted->AttachDocument(document);
            // The hosts are asked for the target once more after each insertion, as they always were.
            GetTargetList();
            GetTargetParent();
            inserted->CheckDataNotes();
        }
    } catch (const ImportFailure& failure) {
        complete = false;
        changes.Undo();
        AfxMessageBox(failure.message, MB_OK | MB_ICONERROR);
    } catch (const CException& error) {
        complete = false;
        changes.Undo();
        AfxMessageBox(Format(kAborted, CString(QString::number(recordNumber + 1)), error.GetErrorMessage()),
                      MB_OK | MB_ICONERROR);
    }
    if (complete && m_DateiNachImportLoeschen && !file.recordsBehindEmptyLine)
        QFile::remove(fileName.q());

    CImport_End end;
    AcceptToTop(&end);
    if (document)
        document->UpdateAllViews(nullptr, kRebuildTreeHint, nullptr);
    SendMarkHint(0);
}
