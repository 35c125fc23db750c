// Office documents of one base name in one folder share the name of their preview ("Preview_Vertrag.pdf"):
// shown in the document view, each shows a preview made from itself, converted by the real LibreOffice;
// and a PDF of the user's beside an office document is never taken for its preview.

#include "app/CMainFrame.h"
#include "app/CProjectTree.h"
#include "app/CVELK_DokumentTemplate.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "options/COptions.h"
#include "preview/CFoto_1.h"
#include "tests/app/ProjectWindows.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "tree/CurrentTreeEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

class OfficePreviewNamesakesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetJobList().RemoveAll();
        m_Frame = MakeShownMainFrame();
        ASSERT_NE(m_Frame, nullptr);
        // The start-up shows "empty.pdf" a moment later; here the documents of the test are shown instead.
        GetJobList().RemoveAll();
        m_Project = m_Windows.OpenArchiveProject(1);
        ASSERT_NE(m_Project.folder, nullptr);
        m_Akten = m_Windows.folder.filePath("Archiv/Akten");
    }
    void TearDown() override
    {
        SetCurrentTreeEntry(nullptr);
        m_Windows.CloseAll();
        m_Frame.reset();
        GetJobList().RemoveAll();
        theOptions.ResetToDefaults();
    }

    CDokumentendatei* AddDocument(const QString& fileName)
    {
        auto* document = new CDokumentendatei;
        document->SetDateiname(CString(fileName));
        document->SetBezeichnungText(CString(fileName));
        m_Project.folder->AppendDocument(document);
        return document;
    }

    // Shows the document in the frame's document view as its job does after a selection; answers the
    // text of the PDF the view's browser got, or the address of what it got otherwise.
    std::string Show(CDokumentendatei* document)
    {
        m_Frame->Foto()->ShowFile(document->GetFullPath(), document);
        const QString address = m_Frame->Foto()->GetBrowser()->GetCurrentAddress().q();
        const QString shown = QUrl(address).isLocalFile() ? QUrl(address).toLocalFile() : address;
        if (!shown.endsWith(".pdf", Qt::CaseInsensitive))
            return shown.toStdString();
        QPdfDocument pdf;
        if (pdf.load(shown) != QPdfDocument::Error::None || pdf.pageCount() < 1)
            return "unlesbar: " + shown.toStdString();
        return pdf.getAllText(0).text().simplified().toStdString();
    }

    std::unique_ptr<CMainFrame> m_Frame;
    ProjectWindows m_Windows;
    ArchiveProject m_Project;
    QString m_Akten;
};

void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

} // namespace

TEST_F(OfficePreviewNamesakesTest, EachDocumentOfOneBaseNameShowsItsOwnText)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    ASSERT_FALSE(soffice.isEmpty()) << "soffice is missing: scripts/setup.sh installs LibreOffice, which "
                                       "the office previews need";
    theOptions.SetLibreOffice_Dokumente_konvertieren(1);
    // Two versions of one contract, made by LibreOffice itself from plain text.
    const QString work = m_Windows.folder.filePath("Entwurf");
    ASSERT_TRUE(QDir().mkpath(work));
    WriteText(work + "/Fassung1.txt", "Vertragsfassung im OpenDocument-Format\n");
    WriteText(work + "/Fassung2.txt", "Vertragsfassung im Word-Format\n");
    for (const auto& [text, format] : {std::pair{"Fassung1.txt", "odt"}, std::pair{"Fassung2.txt", "docx"}}) {
        QProcess convert;
        convert.start(soffice, {"-env:UserInstallation=file://" + work + "/profil", "--headless",
                                "--convert-to", format, "--outdir", work, work + "/" + text});
        ASSERT_TRUE(convert.waitForFinished(120000));
    }
    ASSERT_TRUE(QFile::rename(work + "/Fassung1.odt", m_Akten + "/Vertrag.odt"));
    ASSERT_TRUE(QFile::rename(work + "/Fassung2.docx", m_Akten + "/Vertrag.docx"));
    CDokumentendatei* odt = AddDocument("Vertrag.odt");
    CDokumentendatei* docx = AddDocument("Vertrag.docx");

    ScriptedMessageBoxes boxes;
    EXPECT_EQ(Show(odt), "Vertragsfassung im OpenDocument-Format");
    EXPECT_EQ(Show(docx), "Vertragsfassung im Word-Format");
    EXPECT_EQ(Show(odt), "Vertragsfassung im OpenDocument-Format");
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join('\n').toStdString();
    // The preview keeps the one name the other parts of the program know.
    EXPECT_TRUE(QFileInfo::exists(m_Akten + "/Preview_Vertrag.pdf"));
}

TEST_F(OfficePreviewNamesakesTest, APdfOfTheUsersBesideAnOfficeDocumentIsNotItsPreview)
{
    // Without a conversion the office document has no preview: the notice page, not the user's PDF.
    WriteText(m_Akten + "/Angebot.docx", "kein echtes Word-Dokument");
    {
        QPdfWriter writer(m_Akten + "/Angebot.pdf");
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), "Unterschriebenes Angebot");
    }
    CDokumentendatei* docx = AddDocument("Angebot.docx");
    const std::string shown = Show(docx);
    EXPECT_TRUE(QString::fromStdString(shown).endsWith(".htm")) << shown;
    EXPECT_FALSE(QFileInfo::exists(m_Akten + "/Preview_Angebot.pdf"));
    EXPECT_TRUE(QFileInfo::exists(m_Akten + "/Angebot.pdf"));
}
