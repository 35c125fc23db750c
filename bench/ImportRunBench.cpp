// The import run over 100,000 records of 10 fields each into a mock target that appends the new
// entries and finds identities by a hash, against reading the same file and splitting each line with
// a plain QFile/QString loop in the same run. After the runs the median times and the ratio are
// printed; the expectation is the import within 3 times the plain loop. The time of the same import
// with "Oben einfügen" is printed too, without a ratio.

#include "platform/ClassicNumbers.h"
#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/ImportRequests.h"
#include "platform/CObArray.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kFields = 10;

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

QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + "/velk-import-bench-XXXXXX");
    return folder;
}

const QString& ImportFile()
{
    static const QString path = [] {
        const QString file = WorkFolder().path() + "/import.txt";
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
        if (out.open(QIODevice::WriteOnly))
            out.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return file;
    }();
    return path;
}

std::map<std::string, std::vector<double>>& Seconds()
{
    static std::map<std::string, std::vector<double>> seconds;
    return seconds;
}

// The median of the rounds: other work on the machine slows single rounds of either side.
double Median(const std::string& name)
{
    std::vector<double> values = Seconds()[name];
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void RunImport(benchmark::State& state, bool top, const std::string& name)
{
    BenchTarget target;
    auto* definition = new CImport_aus_Textdatei;
    definition->SetParent(&target);
    definition->SetDateiname(ImportFile());
    definition->SetObenEinfuegen(top ? 1 : 0);
    CObArray* fields = definition->GetChildList("Import-Feld");
    for (int index = 0; index < kFields; ++index) {
        auto* field = new CImport_Feld;
        field->SetImportname(PropertyName(index));
        field->SetSpalteInTextdatei(index + 1);
        fields->Add(field);
        field->SetParent(definition);
        field->SetParentObArray(fields);
    }
    for (auto _ : state) {
        target.Clear();
        const auto start = std::chrono::steady_clock::now();
        definition->Import();
        Seconds()[name].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (target.m_List.GetSize() != kRecords)
            state.SkipWithError("not every record imported");
    }
    delete definition;
}

void BM_ImportRun(benchmark::State& state)
{
    RunImport(state, false, "import");
}

void BM_ImportRunObenEinfuegen(benchmark::State& state)
{
    RunImport(state, true, "top");
}

void BM_PlainQFileLoop(benchmark::State& state)
{
    ImportFile();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QFile file(ImportFile());
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read");
            return;
        }
        const QByteArray bytes = file.readAll();
        const QString text =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
        qsizetype fieldCount = 0;
        for (const QStringView line : QStringView(text).split(u"\r\n", Qt::SkipEmptyParts))
            fieldCount += line.split(u';').size();
        benchmark::DoNotOptimize(fieldCount);
        Seconds()["plain"].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

BENCHMARK(BM_PlainQFileLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_ImportRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK(BM_ImportRunObenEinfuegen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ratio = Median("plain") > 0 ? Median("import") / Median("plain") : 0;
    std::printf("\nImport / QFile-Schleife: %.1f ms / %.1f ms = %.2f (erwartet hoechstens 3)%s\n",
                Median("import") * 1e3, Median("plain") * 1e3, ratio, ratio <= 3 ? "" : "  UEBERSCHRITTEN");
    std::printf("Import mit \"Oben einfügen\": %.1f ms\n", Median("top") * 1e3);
    return 0;
}
