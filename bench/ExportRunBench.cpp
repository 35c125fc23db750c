// The export run over 100,000 records of 10 properties each: an ancestor answers the export request by
// handing the line visitor over every record, as a real answerer would, against writing the same bytes
// line by line with a plain QFile loop in the same run. After the runs the times and the ratio are
// printed; the expectation is the export within 3 times the plain loop.

#include "platform/ClassicNumbers.h"
#include "exchange/CDoExport.h"
#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CspExportZeile.h"
#include "platform/CArchive.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRecords = 100000;
constexpr int kProperties = 10;

QString PropertyName(int index)
{
    return QString("Eigenschaft%1").arg(index);
}

class BenchRecord : public CTreeEntry
{
public:
    explicit BenchRecord(int number)
    {
        for (int index = 0; index < kProperties; ++index)
            m_Values[index] = QString("Wert %1-%2").arg(number).arg(index);
    }
    CString GetPropertyValue(const CString& name) override
    {
        static const QHash<QString, int> indices = [] {
            QHash<QString, int> table;
            for (int index = 0; index < kProperties; ++index)
                table.insert(PropertyName(index), index);
            return table;
        }();
        const int index = indices.value(name.q(), -1);
        return index < 0 ? CString() : CString(m_Values[index]);
    }

    QString m_Values[kProperties];
};

std::vector<BenchRecord*>& Records()
{
    static std::vector<BenchRecord*> records = [] {
        std::vector<BenchRecord*> list;
        list.reserve(kRecords);
        for (int number = 0; number < kRecords; ++number)
            list.push_back(new BenchRecord(number));
        return list;
    }();
    return records;
}

// Answers the export request with one line per record, each ended with carriage return and line feed.
class BenchRoot : public CTreeEntry
{
public:
    int AcceptToTop(CToTop* request) override
    {
        if (!request || request->GetClassId() != CDoExport::StaticClassId())
            return CTreeEntry::AcceptToTop(request);
        auto* doExport = static_cast<CDoExport*>(request);
        for (BenchRecord* record : Records()) {
            CspExportZeile line;
            line.SetOutput(doExport->GetOutput());
            line.SetRecord(record);
            line.SetTrennzeichen(doExport->GetTrennzeichen());
            line.SetAnfuehrungszeichen(doExport->GetAnfuehrungszeichen());
            doExport->GetExport()->Accept(&line);
            doExport->GetOutput()->WriteString("\r\n");
        }
        return 1;
    }
};

QTemporaryDir& WorkFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + "/velk-export-bench-XXXXXX");
    return folder;
}

std::map<std::string, std::vector<double>>& Seconds()
{
    static std::map<std::string, std::vector<double>> seconds;
    return seconds;
}

double Mean(const std::string& name)
{
    const std::vector<double>& values = Seconds()[name];
    double sum = 0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0 : sum / values.size();
}

void BM_ExportRun(benchmark::State& state)
{
    BenchRoot root;
    auto* definition = new CExport;
    definition->SetParent(&root);
    definition->SetDateiname(WorkFolder().path() + "/export.txt");
    definition->SetKopfzeileErstellen(1);
    CObArray* fields = definition->GetChildList("Export-Feld");
    for (int index = 0; index < kProperties; ++index) {
        auto* field = new CExport_Feld;
        field->SetFeldname(PropertyName(index));
        fields->Add(field);
        field->SetParent(definition);
        field->SetParentObArray(fields);
    }
    Records();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        definition->Export();
        Seconds()["export"].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    delete definition;
}

void BM_PlainQFileLoop(benchmark::State& state)
{
    Records();
    const QString path = WorkFolder().path() + "/plain.txt";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("cannot write");
            return;
        }
        QStringList header;
        for (int index = 0; index < kProperties; ++index)
            header.append(PropertyName(index));
        const QString headerLine = header.join(';') + "\r\n";
        file.write(reinterpret_cast<const char*>(headerLine.utf16()), headerLine.size() * 2);
        for (BenchRecord* record : Records()) {
            QString line;
            for (int index = 0; index < kProperties; ++index) {
                if (index)
                    line += ';';
                line += record->m_Values[index];
            }
            line += "\r\n";
            file.write(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
        }
        file.close();
        Seconds()["plain"].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

BENCHMARK(BM_PlainQFileLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ExportRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile exported(WorkFolder().path() + "/export.txt");
    QFile plain(WorkFolder().path() + "/plain.txt");
    const bool same = exported.open(QIODevice::ReadOnly) && plain.open(QIODevice::ReadOnly) &&
                      exported.readAll() == plain.readAll();
    const double ratio = Mean("plain") > 0 ? Mean("export") / Mean("plain") : 0;
    std::printf("\nExport / QFile-Schleife: %.1f ms / %.1f ms = %.2f (erwartet hoechstens 3)%s; Dateien %s\n",
                Mean("export") * 1e3, Mean("plain") * 1e3, ratio, ratio <= 3 ? "" : "  UEBERSCHRITTEN",
                same ? "gleich" : "VERSCHIEDEN");
    return 0;
}
