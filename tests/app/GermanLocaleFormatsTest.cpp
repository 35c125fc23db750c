// The files and texts the program stores or hands to other programs have the same bytes whatever C
// library locale the process runs in: each writer runs once with the whole process in "C" and once in
// the German locale of our users (decimal comma in LC_NUMERIC), without the reset the program's main
// makes. The readers take number texts the way the program defines them under either locale.

#include "documents/CDokumentendatei.h"
#include "documents/ImagePdfWriter.h"
#include "exchange/CVorzeichen.h"
#include "files/CFileSystem.h"
#include "folders/COrdner.h"
#include "formlayouts/CFormular_Text.h"
#include "options/AppProfile.h"
#include "options/COptions.h"
#include "options/ConfigJson.h"
#include "options/SettingsFile.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/Registry.h"
#include "platform/XmlDocument.h"
#include "reports/CBericht.h"
#include "reports/CBericht_Text.h"
#include "tests/support/ProcessLocale.h"
#include "tests/support/TestEnvironment.h"
#include "text/NumberText.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Where two outputs part, with a little of each from there.
std::string Difference(const QByteArray& classic, const QByteArray& german)
{
    qsizetype at = 0;
    while (at < classic.size() && at < german.size() && classic[at] == german[at])
        ++at;
    const qsizetype from = qMax<qsizetype>(0, at - 40);
    return "from byte " + std::to_string(at) + "\nC:      " + classic.mid(from, 80).toStdString() +
           "\nGerman: " + german.mid(from, 80).toStdString();
}

QString Scratch(const char* name)
{
    return TestEnvironment::TemporaryRoot() + "/" + name;
}

// An A4 page scanned at 300 dpi: its size in points has digits after the point.
QByteArray PdfFile()
{
    PdfImagePage page;
    page.Width = 2480;
    page.Height = 3508;
    page.WidthPt = 2480 * 72.2 / 300;
    page.HeightPt = 3508 * 72.2 / 300;
    page.Data = {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};
    const QString path = Scratch("locale.pdf");
    EXPECT_TRUE(WriteImagesToPdf(CString(path), {page}));
    return ReadAll(path);
}

// The options with a fractional dialog font size, as the registry file and the settings file hold them.
QByteArray OptionsInRegistryAndSettingsFile()
{
    RegistryStore::Reset();
    COptions options;
    options.DialogFontSizePercent = 125.5;
    EXPECT_TRUE(SaveOptionsToRegistry(options));
    const QByteArray registry = ReadAll(RegistryStore::FilePath());
    const QString settings = Scratch("locale-settings.json");
    CString error;
    HKEY key = GetAppRegistryKey();
    EXPECT_TRUE(WriteSettingsJson(CString(settings), key, &error)) << error.q().toStdString();
    RegCloseKey(key);
    RegistryStore::Reset();
    return registry + "\n--\n" + ReadAll(settings);
}

QByteArray ReportForms()
{
    CBericht report;
    report.SetTextIndent(3);
    report.AddHeading("(Size+2)Übersicht 2,5 %");
    report.AddText("Betrag 12.50", 0, 5, 20);
    report.AddSmallText("klein", 0, 5, 20);
    CString out;
    report.RenderRtf(out);
    report.RenderHtmlParagraphs(out);
    CStringArray lines;
    report.RenderTextLines(&lines, 0);
    for (const CString& line : lines)
        out += line + "\n";
    CBericht_Text latex;
    latex.SetText("(Size+1)* 0.5");
    latex.RenderLatex(out);
    return out.q().toUtf8();
}

// The XML and clipboard form of entries with decimals and dates.
QByteArray XmlForms()
{
    TiXmlDocument document;
    TiXmlElement* root = AppendXmlElement(&document, "Root");
    CFormular_Text text;
    text.SetX(2.5);
    text.SetY(0.126);
    text.WriteXml(root, "Formular_Text");
    CDokumentendatei scan;
    scan.SetDateiname("Rechnung.pdf");
    scan.SetDatum(COleDateTime(2026, 3, 14, 15, 9, 26));
    scan.WriteXml(root, "Dokumentendatei");
    return PrintXml(&document).q().toUtf8();
}

// The folder's record as "Ordner.inf" holds it.
QByteArray FolderRecord()
{
    COrdner folder;
    folder.SetPfad("Archiv 2,5");
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        folder.Serialize(archive);
        archive.Close();
    }
    return file.GetData();
}

struct WriterRow
{
    const char* name;
    std::function<QByteArray()> write;
    // A piece of the output in the classic notation; null for a binary record.
    const char* holds;
};

struct ReaderRow
{
    const char* name;
    std::function<QString()> read;
    const char* expected;
};

QString ReadStoredDialogFontSize()
{
    RegistryStore::Reset();
    HKEY key = GetAppRegistryKey();
    RegistryStore::SetValue(key, "COptions", "DialogFontSizePercent", RegistryValue::String("125,5"));
    RegCloseKey(key);
    COptions options;
    LoadOptionsFromRegistry(options);
    RegistryStore::Reset();
    return QString::number(options.DialogFontSizePercent);
}

QString ReadSettingsNumber()
{
    const char* cursor = "[0.25, 1.5e3]";
    ConfigJsonValue value;
    if (!ParseJsonValue(cursor, value) || value.items.size() != 2)
        return "<unreadable>";
    return QString::number(value.items[0].number) + " " + QString::number(value.items[1].number);
}

QString ReadSignColumn()
{
    CVorzeichen sign;
    sign.SetSpalteInTextdatei(1);
    sign.SetBetragNegativ(1);
    CStringArray row;
    row.Add("-12,5");
    return sign.ComputeValue(row).q();
}

class GermanLocaleFormatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ProcessLocale(kGermanLocale).IsSet())
            << "the locale " << kGermanLocale << " is missing; scripts/setup.sh generates it";
    }
};

} // namespace

TEST_F(GermanLocaleFormatsTest, EveryWriterPutsOutTheSameBytesUnderTheGermanLocale)
{
    const WriterRow rows[] = {
        {"PDF file", PdfFile, "/MediaBox [0 0 596.8533 844.2587]"},
        {"registry and settings file", OptionsInRegistryAndSettingsFile, "125.5000000000"},
        {"report RTF, HTML, text and LaTeX", ReportForms, "\\li"},
        {"XML and clipboard form", XmlForms, "<Formular_Text"},
        {"folder record", FolderRecord, nullptr},
    };
    for (const WriterRow& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray classic;
        {
            const ProcessLocale locale("C");
            classic = row.write();
        }
        QByteArray german;
        {
            const ProcessLocale locale(kGermanLocale);
            german = row.write();
        }
        EXPECT_TRUE(german == classic) << Difference(classic, german);
        if (row.holds) {
            EXPECT_TRUE(classic.contains(row.holds)) << classic.left(600).toStdString();
        }
    }
}

TEST_F(GermanLocaleFormatsTest, ReadersTakeNumberTextsAsTheProgramDefinesThem)
{
    const ReaderRow rows[] = {
        // Stored by an older version with a decimal comma.
        {"dialog font size in the registry", ReadStoredDialogFontSize, "125.5"},
        // The settings file's numbers are always written with the point.
        {"numbers of the settings file", ReadSettingsNumber, "0.25 1500"},
        // The import's sign column: a decimal comma in, the user's notation out.
        {"sign column of the import", ReadSignColumn, "12,5000"},
        {"German and English number texts",
         [] {
             return QString::number(StringToDouble("1.234,56")) + " " +
                    QString::number(StringToDouble("1,234.56"));
         },
         "1234.56 1234.56"},
        // File names and their extensions compare and upper-case the same under every locale.
        {"file names without regard to case",
         [] {
             CFileSystem files;
             return QString("%1 %2 %3")
                 .arg(CString("Ärger.TIF").CompareNoCase("Ärger.tif"))
                 .arg(files.HasExtension("Übersicht.Tif", "TIF"))
                 .arg(CString("Straße Öl.pdf").MakeUpper().q());
         },
         "0 1 STRAßE ÖL.PDF"},
    };
    for (const char* locale : {"C", kGermanLocale}) {
        const ProcessLocale process(locale);
        for (const ReaderRow& row : rows)
            EXPECT_EQ(row.read().toStdString(), row.expected) << row.name << " under " << locale;
    }
}
