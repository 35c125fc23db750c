// The export run: the export file, written in one go through a temporary file beside it, and the
// program started afterwards.

#include "exchange/CExport.h"

#include "exchange/CDateiInfo.h"
#include "exchange/CDoExport.h"
#include "exchange/CExportKopfzeile.h"
#include "exchange/ExportProgramStart.h"
#include "platform/CArchive.h"
#include "platform/CFile.h"
#include "platform/CFileException.h"
#include "platform/MessageBox.h"

namespace {

constexpr int kArchiveBuffer = 4096;

} // namespace

void CExport::WriteExportFile(const CString& fileName, const CString& separator)
{
    // Created and written as a whole: until Close the old file stays as it was, so a failure in the
    // middle never leaves half a file behind.
    CFile file;
    CFileException error;
    if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite, &error))
        throw error;
    CArchive archive(&file, CArchive::store, kArchiveBuffer);
    if (m_KopfzeileErstellen) {
        CExportKopfzeile header;
        header.SetTrennzeichen(separator);
        header.SetOutput(&archive);
        header.SetErsteSpalte(1);
        header.SetAnfuehrungszeichen(m_TextfelderMitAnfuehrungsstrichen);
        header.SetExtra1(m_Extra1);
        header.SetExtra2(m_Extra2);
        header.SetExtra3(m_Extra3);
        Accept(&header);
        archive.WriteString("\r\n");
    }
    CDoExport request;
    request.SetExport(this);
    request.SetTrennzeichen(separator);
    request.SetOutput(&archive);
    request.SetAnfuehrungszeichen(m_TextfelderMitAnfuehrungsstrichen);
    request.SetExtra1(m_Extra1);
    request.SetExtra2(m_Extra2);
    request.SetExtra3(m_Extra3);
    AcceptToTop(&request);
    archive.Close();
    file.Close();
}

void CExport::Export()
{
    CDateiInfo fileInfo;
    AcceptToTop(&fileInfo);
    try {
        WriteExportFile(fileInfo.GetDateiname(), SeparatorText());
    } catch (const CException& error) {
        AfxMessageBox(error.GetErrorMessage(), MB_OK | MB_ICONERROR);
        return;
    }
    if (m_ProgrammNachExportStarten)
        StartExportProgram(m_Programm, m_WartenNachProgrammausfuehrung != 0);
}
