// The export run over 100,000 records of 10 properties each: an ancestor answers the export request by
// handing the line visitor over every record, as a real answerer would, against writing the same bytes
// line by line with a plain QFile loop, the two in turns after one warm-up. The medians, whether the two
// files are the same and the median of the pairwise ratios with its limit (3 times) are printed.

#include "exchange/CDoExport.h"
#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CspExportZeile.h"
#include "platform/CArchive.h"
#include "platform/ClassicNumbers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "BenchRuns.h"
#include "BenchTimings.h"
#include "tests/support/ParentOnlyLink.h"

#include <cstdio>
#include <memory>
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

// The export definition with one field per property, below the root that answers its request.
std::unique_ptr<CExport> MakeDefinition(BenchRoot& root)
{
    auto definition = std::make_unique<CExport>();
    LinkParentOnly(*definition, &root);
    definition->SetDateiname(WorkFolder().path() + "/export.txt");
    definition->SetKopfzeileErstellen(1);
    CObArray* fields = definition->GetChildList("Export-Feld");
    for (int index = 0; index < kProperties; ++index) {
        auto* field = new CExport_Feld;
        field->SetFeldname(PropertyName(index));
        definition.get()->AdoptChild(std::unique_ptr<CTreeEntry>(field), fields, {.link = ChildLink::Keep});
    }
    return definition;
}

void WritePlainLoop()
{
    const QString path = WorkFolder().path() + "/plain.txt";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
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
    }
}

constexpr int kRounds = 5;

} // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    UseClassicNumberFormat();
    Records();
    BenchRoot root;
    std::unique_ptr<CExport> definition = MakeDefinition(root);
    const AlternatedTimes times = Alternate(
        kRounds, [] { return SecondsOf(WritePlainLoop); },
        [&definition] { return SecondsOf([&definition] { definition->Export(); }); });
    definition.reset();
    QFile exported(WorkFolder().path() + "/export.txt");
    QFile plain(WorkFolder().path() + "/plain.txt");
    const bool same = exported.open(QIODevice::ReadOnly) && plain.open(QIODevice::ReadOnly) &&
                      exported.readAll() == plain.readAll();
    PrintSides("Export", "QFile-Schleife", times.MedianB(), times.MedianA(), times.A.size());
    std::printf("Dateien %s\n", same ? "gleich" : "VERSCHIEDEN");
    PrintLimit("Export / QFile-Schleife", times.MedianRatioBOverA(), 3);
    return 0;
}
