// The import run over 100,000 records of 10 fields each into a mock target that appends the new
// entries and finds identities by a hash, against reading the same file and splitting each line with
// a plain QFile/QString loop. The import is the definition's own command as the tree menu starts it
// (its progress window, the file read, the fields applied to each new entry). Each timed run is the
// first run of a fresh process, the two sides alternating which goes first after one warm-up of the
// machine; printed are the median wall and CPU times and the medians of the pairwise ratios, the goal
// being the import within 3 times the plain loop in wall and in CPU time. One fresh run of the same
// import with "Oben einfügen" is printed too, without a ratio.

#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/ImportRequests.h"
#include "platform/CObArray.h"
#include "platform/ClassicNumbers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringView>
#include <QTemporaryDir>

#include "BenchTimings.h"
#include "tests/support/ParentOnlyLink.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kFields = 10;
// "&Importieren" of the definition's tree menu.
constexpr UINT kImportCommand = 13006;

QString PropertyName(int index)
{
    return QString("Eigenschaft%1").arg(index);
}

const QHash<QString, int>& Indices()
{
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> table;
        for (int index = 0; index < kFields; ++index)
            table.insert(PropertyName(index), index);
        return table;
    }();
    return indices;
}

class BenchEntry : public CTreeEntry
{
public:
    CString GetPropertyValue(const CString& name) override
    {
        const int index = Indices().value(name.q(), -1);
        return index < 0 ? CString() : CString(m_Values[index]);
    }
    int SetPropertyValue(const CString& name, const CString& value) override
    {
        const int index = Indices().value(name.q(), -1);
        if (index < 0)
            return 0;
        m_Values[index] = value.q();
        return 1;
    }

    QString m_Values[kFields];
};

// Supplies new entries, appends them to its list and finds an entry by its first property.
class BenchTarget : public CTreeEntry
{
public:
    ~BenchTarget() override { Clear(); }

    void Clear()
    {
        for (CObject* element : m_List)
            delete element;
        m_List.RemoveAll();
        m_Identities.clear();
        m_Identities.reserve(kRecords);
    }

    int AcceptToTop(CToTop* request) override
    {
        const int id = request ? request->GetClassId() : 0;
        if (id == CImport_NewTreeEntry::StaticClassId()) {
            static_cast<CImport_NewTreeEntry*>(request)->SetEntry(new BenchEntry);
        } else if (id == CImport_Info::StaticClassId()) {
            static_cast<CImport_Info*>(request)->SetList(&m_List);
            static_cast<CImport_Info*>(request)->SetParent(this);
        } else if (id == CImport_Find_Identity::StaticClassId()) {
            auto* identity = static_cast<CImport_Find_Identity*>(request);
            auto* entry = static_cast<BenchEntry*>(identity->GetEntry());
            // One look into the hash: a new identity's slot is taken for the new entry at once.
            CTreeEntry*& slot = m_Identities[entry->m_Values[0]];
            if (slot) {
                identity->SetEntry(slot);
                identity->SetFound(1);
            } else {
                slot = entry;
            }
        } else {
            return CTreeEntry::AcceptToTop(request);
        }
        return 1;
    }

    CObArray m_List;
    QHash<QString, CTreeEntry*> m_Identities;
};

// The file of the records, written once into a folder of its own, for every fresh run to read.
QString WriteImportFile(const QTemporaryDir& folder)
{
    const QString file = folder.path() + "/import.txt";
    QString text;
    for (int number = 0; number < kRecords; ++number) {
        for (int index = 0; index < kFields; ++index) {
            if (index)
                text += ';';
            text += QString("Wert %1-%2").arg(number).arg(index);
        }
        text += "\r\n";
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2) != text.size() * 2)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return file;
}

// The import definition with one field per column, below the target that answers its requests.
CImport_aus_Textdatei* MakeDefinition(BenchTarget& target, const QString& file, bool top)
{
    auto* definition = new CImport_aus_Textdatei;
    LinkParentOnly(*definition, &target);
    definition->SetDateiname(file);
    definition->SetObenEinfuegen(top ? 1 : 0);
    CObArray* fields = definition->GetChildList("Import-Feld");
    for (int index = 0; index < kFields; ++index) {
        auto* field = new CImport_Feld;
        field->SetImportname(PropertyName(index));
        field->SetSpalteInTextdatei(index + 1);
        definition->AdoptChild(std::unique_ptr<CTreeEntry>(field), fields, {.link = ChildLink::Keep});
    }
    return definition;
}

// The import command of the tree menu, into an empty target.
Cost CostOfImport(const QString& file, bool top)
{
    // Never destroyed: the process ends without tearing the imported entries down, as the user's
    // program leaves them to the exit.
    auto* target = new BenchTarget;
    target->Clear();
    CImport_aus_Textdatei* definition = MakeDefinition(*target, file, top);
    const Cost cost = CostOf([definition] {
        if (!definition->OnTreeCommand(kImportCommand))
            std::fprintf(stderr, "the definition does not take the import command\n");
    });
    if (target->m_List.GetSize() != kRecords)
        std::fprintf(stderr, "the import took %d of %d records\n", static_cast<int>(target->m_List.GetSize()),
                     kRecords);
    return cost;
}

Cost CostOfReadingAndSplittingPlainly(const QString& path)
{
    return CostOf([&path] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return;
        }
        const QByteArray bytes = file.readAll();
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        qsizetype fieldCount = 0;
        for (const QStringView line : QStringView(text).split(u"\r\n", Qt::SkipEmptyParts))
            fieldCount += line.split(u';').size();
        if (fieldCount != static_cast<qsizetype>(kRecords) * kFields)
            std::fprintf(stderr, "the plain loop met %lld fields\n", static_cast<long long>(fieldCount));
    });
}

// The child's one run, the first of its process: "import FILE", "import-top FILE" (with "Oben
// einfügen") or "split FILE" (the plain loop).
int RunFresh(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 2)
        return 2;
    const QString file = QString::fromStdString(arguments[1]);
    if (arguments[0] == "import" || arguments[0] == "import-top")
        ReportFreshCost(CostOfImport(file, arguments[0] == "import-top"));
    else if (arguments[0] == "split")
        ReportFreshCost(CostOfReadingAndSplittingPlainly(file));
    else
        return 2;
    std::fflush(stdout);
    std::_Exit(0);
}

constexpr int kRounds = 7;

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    if (const std::vector<std::string> fresh = FreshArguments(argc, argv); !fresh.empty())
        return RunFresh(fresh);
    const QTemporaryDir folder(QDir::tempPath() + "/velk-import-bench-XXXXXX");
    const std::string file = WriteImportFile(folder).toStdString();
    const AlternatedCosts costs = AlternateCosts(
        kRounds,
        [&file] {
            return CostOfFreshRun({"split", file});
        },
        [&file] {
            return CostOfFreshRun({"import", file});
        });
    const Cost top = CostOfFreshRun({"import-top", file});
    PrintCostGoals("import of 100,000 records of 10 fields / reading and splitting them with a QFile loop",
                   "Import", "QFile-Schleife", costs, 3, 3);
    std::printf("Import mit \"Oben einfügen\" (ein frischer Lauf): %.2f ms wall, %.2f ms CPU\n",
                top.wall * 1e3, top.cpu * 1e3);
    return 0;
}
