/*
 * Answers the visitors that reach a preview. An XML export is dealt with here and ends the visit,
 * while printing and saving act on the preview and then go on to the base visit. Both first
 * compare the entry with the current tree entry; on a mismatch an error window opens, its text
 * completed by a CBerichtsErrorText request sent upwards. Saving renders the report afresh and
 * does not use the preview lines.
 */
#include "formlayouts/CBericht_Vorschau.h"

#include "files/CStdioFileEx.h"
#include "files/MessagePump.h"
#include "formlayouts/CSetup_Bericht.h"
#include "formlayouts/CspBerichtDrucken.h"
#include "formlayouts/CspBerichtTextSpeichern.h"
#include "formlayouts/FormLayoutLists.h"
#include "platform/CFileException.h"
#include "reports/CBericht.h"
#include "resources/StringTable.h"
#include "tree/CXMLExport.h"
#include "tree/CurrentTreeEntry.h"
#include "ui/CFehlerFenster_Dialog.h"

namespace {

// "Bericht konnte nicht markiert werden."
constexpr UINT kNotMarkedText = 10539;
constexpr int kPrintSettleMilliseconds = 500;

void ShowNotMarked(CBericht_Vorschau* preview)
{
    CBerichtsErrorText request;
    preview->AcceptToTop(&request);
    ShowErrorWindow(StringTableText(kNotMarkedText) + " " + request.GetErrorText(), CString(), 1);
}

bool WriteUtf8Lines(const CString& fileName, const CStringArray& lines)
{
    CStdioFileEx file;
    file.SetCodePage(65001);
    file.SetWriteByteOrderMark(false);
    if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return false;
    try {
        for (int i = 0; i < lines.GetSize(); ++i)
            file.WriteString(lines.GetAt(i) + "\n");
        // Closing stands inside the try because writing out the last buffered text can fail as
        // well; either failure ends in Abort and false, which the caller reports to the user.
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

} // namespace

int CBericht_Vorschau::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 1;
    // A null visitor gets id 0, and each test below excludes 0, so the casts are reached only with
    // a visitor of the matching class id.
    const int id = visitor ? visitor->GetClassId() : 0;
    if (id != 0 && id == CXMLExport::StaticClassId()) {
        ExportEntryXml(this, static_cast<CXMLExport*>(visitor), {"Seite", "Seiten", "DataNoteId"});
        return 1;
    }
    if (id != 0 && id == CspBerichtDrucken::StaticClassId())
        PrintIfCurrent();
    else if (id != 0 && id == CspBerichtTextSpeichern::StaticClassId())
        SaveTextIfCurrent(static_cast<CspBerichtTextSpeichern*>(visitor)->GetFileName());
    return CTreeEntry::Accept(visitor);
}

void CBericht_Vorschau::PrintIfCurrent()
{
    if (GetCurrentTreeEntry() != this) {
        ShowNotMarked(this);
        return;
    }
    // Half a second of message handling on either side of the command lets windows finish pending
    // work before printing starts and before the visit goes on.
    WaitPumpingMessages(kPrintSettleMilliseconds);
    Print();
    WaitPumpingMessages(kPrintSettleMilliseconds);
}

void CBericht_Vorschau::SaveTextIfCurrent(const CString& fileName)
{
    if (GetCurrentTreeEntry() != this) {
        ShowNotMarked(this);
        return;
    }
    CStringArray lines;
    if (m_Report)
        m_Report->RenderTextLines(&lines, 0);
    if (!WriteUtf8Lines(fileName, lines))
        ShowErrorWindow(CString(QString("Die Datei '%1' konnte nicht geschrieben werden.").arg(fileName.q())),
                        CString(), 1);
}
