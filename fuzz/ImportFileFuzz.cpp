// An import file read through a real import definition: the fields Nr (column 1) and Name (column 2),
// and Notiz with a search text in column 3 and an additional column 4, into the import tests' receiving
// tree. First byte: bit 0 the header line, bit 1 the comma as separator; the rest is the file.

#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/CSuchtext.h"
#include "exchange/CZusatzspalte.h"
#include "files/ThreadTest.h"
#include "fuzz/FuzzInput.h"
#include "platform/MessageBox.h"
#include "tests/exchange/ImportTestTree.h"

#include <QApplication>
#include <QFile>

namespace {

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzInput::PrivateFolders();
    static QApplication application(*argc, *argv);
    RecordMainThread();
    SetMessageBoxAnswerer([](const MessageBoxRequest& request) { return DefaultMessageBoxButton(request.type); });
    // With VELK_FUZZ_SEEDS naming a folder: import files of the form the import reads go there.
    const QString seeds = qEnvironmentVariable("VELK_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        const struct
        {
            char mode;
            QString text;
        } files[] = {{1, "Nr;Name;Art;Ort\r\n1;Anna\\nB;sehr eilig;Bonn\r\n2;Bert;eilig\r\n3;\"C;D\"\r\n"},
                     {2, "1,Anna,x,Bonn\r\n2,\"Bert\"\"s\",eilig\n3\r\n"},
                     {0, "1;Müller;;Köln\r\n;;\r\n\"offen;4\r\n"}};
        int count = 0;
        for (const auto& seed : files) {
            QFile file(seeds + QString("/import-%1.txt").arg(++count));
            if (!file.open(QIODevice::WriteOnly))
                continue;
            file.putChar(seed.mode);
            file.write(reinterpret_cast<const char*>(seed.text.utf16()), seed.text.size() * 2);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString path = FuzzInput::PrivateFolders() + "/import.txt";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data) + 1, static_cast<qint64>(size - 1));
    }
    ImportTestDocument document;
    CImport_aus_Textdatei* definition = document.m_Root->Add(new CImport_aus_Textdatei);
    definition->SetDateiname(path);
    definition->SetKopfzeile(data[0] & 1);
    if (data[0] & 2)
        definition->SetTrennzeichen(",");
    AddField(*definition, "Nr", 1);
    AddField(*definition, "Name", 2);
    CImport_Feld* note = AddField(*definition, "Notiz", 0);
    auto* search = AddChild<CSuchtext>(note, "Importfeldergänzung");
    search->SetSpalteInTextdatei(3);
    search->SetSuchtext("eilig");
    auto* extra = AddChild<CZusatzspalte>(note, "Zusatzspalte");
    extra->SetSpalteInTextdatei(4);
    extra->SetPrefix("Ort: ");
    definition->Import();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
