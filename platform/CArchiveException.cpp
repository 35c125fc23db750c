/*
 * Builds the German message for an archive error from its cause and, where there is one worth
 * showing, the name of the file. The constructor hands the finished text to CException and keeps
 * the cause and the file name for handlers that need them separately.
 */
#include "platform/CArchiveException.h"

namespace {

CString CauseText(CArchiveException::Cause cause)
{
    switch (cause) {
    case CArchiveException::none:
        return "Kein Fehler.";
    case CArchiveException::readOnly:
        return "In ein Archiv zum Lesen kann nicht geschrieben werden.";
    case CArchiveException::endOfFile:
        return "Die Daten enden unerwartet; die Datei ist unvollständig oder beschädigt.";
    case CArchiveException::writeOnly:
        return "Aus einem Archiv zum Schreiben kann nicht gelesen werden.";
    case CArchiveException::badIndex:
        return "Die Datei hat ein ungültiges Format.";
    case CArchiveException::badClass:
        return "Die Datei enthält ein Objekt einer unbekannten oder unerwarteten Klasse.";
    case CArchiveException::badSchema:
        return "Die Datei enthält ein Objekt in einer Version, die das Programm nicht kennt.";
    case CArchiveException::bufferFull:
        return "Der Archivpuffer ist voll.";
    case CArchiveException::genericException:
        // Shares the text after the switch with any number outside the enumeration.
        break;
    }
    return "Unbekannter Fehler beim Lesen oder Schreiben eines Archivs.";
}

CString MessageFor(CArchiveException::Cause cause, const CString& fileName)
{
    // A copy archive, named ".", works through memory, so its name would tell the user nothing;
    // the exception's m_strFileName still keeps it.
    if (fileName.IsEmpty() || fileName == ".")
        return CauseText(cause);
    return CauseText(cause) + "\n" + fileName;
}

} // namespace

CArchiveException::CArchiveException(Cause cause, const CString& fileName)
    : CException(MessageFor(cause, fileName)), m_cause(cause), m_strFileName(fileName)
{
}
