// What an export field writes during an export run: its name in the header line and its value of one
// record in a data line.

#include "exchange/CExport_Feld.h"

#include "exchange/CExportKopfzeile.h"
#include "exchange/CspExportZeile.h"
#include "exchange/CspExport_Textaustausch.h"
#include "platform/CArchive.h"
#include "platform/CObArray.h"

void CExport_Feld::WriteHeaderName(CSpider* visitor)
{
    auto* header = static_cast<CExportKopfzeile*>(visitor);
    if (!m_Exportieren)
        return;
    CArchive* output = header->GetOutput();
    if (!output)
        return;
    const CString quote = header->GetAnfuehrungszeichen() ? "\"" : "";
    if (header->GetErsteSpalte() == 0)
        output->WriteString(header->GetTrennzeichen());
    header->SetErsteSpalte(0);
    // Written as they stand: the programs that read the file expect the names unchanged.
    output->WriteString(quote);
    output->WriteString(m_Exportname.IsEmpty() ? m_Feldname : m_Exportname);
    output->WriteString(quote);
}

void CExport_Feld::WriteLineValue(CSpider* visitor)
{
    auto* line = static_cast<CspExportZeile*>(visitor);
    if (!m_Exportieren)
        return;
    CArchive* output = line->GetOutput();
    if (!output)
        return;
    const CString separator = line->GetTrennzeichen();
    const QString& separatorText = separator.q();
    if (line->GetErsteSpalte() == 0)
        output->WriteString(separator);
    line->SetErsteSpalte(0);

    CTreeEntry* record = line->GetRecord();
    QString value = record ? record->GetPropertyValue(m_Feldname).q() : QString();
    // Looked for first: most values hold neither, and they are then left untouched.
    if (value.contains(QChar('\r')))
        value.remove(QChar('\r'));
    if (value.contains(QChar('\n')))
        value.replace(QChar('\n'), QStringLiteral("\\n "));
    if (m_ZeichenanzahlBegrenzen && value.size() > m_AnzahlZeichen)
        value.truncate(m_AnzahlZeichen > 0 ? m_AnzahlZeichen : 0);
    if (m_ExportinhaltVorgeben)
        value = m_Exporttext.q();

    // Only the rules answer the replacement visitor; a field without rules keeps its value as it is.
    if (m_Textaustausch && !m_Textaustausch->IsEmpty()) {
        CspExport_Textaustausch replace{CString(value)};
        Accept(&replace);
        value = replace.GetText().q();
    }

    if (line->GetAnfuehrungszeichen()) {
        // A quote inside the value is not doubled: the programs that read the file expect it so.
        output->WriteString("\"");
        output->WriteString(CString(value));
        output->WriteString("\"");
        return;
    }
    if (separatorText.size() == 1) {
        const QChar separatorChar = separatorText.front();
        if (value.contains(separatorChar))
            value.replace(separatorChar, separatorChar == ',' ? QChar('.') : QChar(' '));
    } else if (!separatorText.isEmpty()) {
        value.replace(separatorText, QStringLiteral(" "));
    }
    output->WriteString(CString(value));
}
