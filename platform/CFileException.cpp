/*
 * Turns a failure cause and the system's error number into the exception's German message, and
 * maps errno values to causes. The constructor passes the finished text from MessageFor to the
 * base class, while cause, number and file name are kept as they were given. MessageFor and
 * ReasonOfErrno both go through CauseFromErrno, so a change to that mapping also changes which
 * text a message carries.
 */
#include "platform/CFileException.h"

#include <cerrno>

namespace {

CString CauseText(CFileException::Cause cause)
{
    // There is no default label: genericException and a value outside the enumeration both end at
    // the general text below the switch.
    switch (cause) {
    case CFileException::none:
        return "Kein Fehler.";
    case CFileException::fileNotFound:
        return "Die Datei wurde nicht gefunden.";
    case CFileException::badPath:
        return "Der Pfad ist ungültig.";
    case CFileException::tooManyOpenFiles:
        return "Es sind zu viele Dateien geöffnet.";
    case CFileException::accessDenied:
        return "Der Zugriff auf die Datei wurde verweigert.";
    case CFileException::invalidFile:
        return "Die Datei ist nicht geöffnet.";
    case CFileException::removeCurrentDir:
        return "Der aktuelle Ordner kann nicht entfernt werden.";
    case CFileException::directoryFull:
        return "Der Ordner ist voll.";
    case CFileException::badSeek:
        return "Die Dateiposition konnte nicht gesetzt werden.";
    case CFileException::hardIO:
        return "Beim Lesen oder Schreiben der Datei ist ein Fehler aufgetreten.";
    case CFileException::sharingViolation:
        return "Die Datei wird von einem anderen Programm verwendet.";
    case CFileException::lockViolation:
        return "Ein Bereich der Datei ist gesperrt.";
    case CFileException::diskFull:
        return "Der Datenträger ist voll.";
    case CFileException::endOfFile:
        return "Das Ende der Datei wurde erreicht.";
    case CFileException::genericException:
        break;
    }
    return "Unbekannter Dateifehler.";
}

CString MessageFor(CFileException::Cause cause, int osError, const CString& fileName)
{
    // The system's number names the cause more closely, when it stands for the same cause.
    const bool byNumber = osError > 0 && CFileException::CauseFromErrno(osError) == cause;
    // diskFull with EDQUOT gets the quota text; accessDenied with EDQUOT keeps its own text,
    // because that number maps to diskFull. The default number -1 leaves the choice to the cause
    // as well.
    const CString reason = byNumber ? CFileException::ReasonOfErrno(osError) : CauseText(cause);
    if (fileName.IsEmpty())
        return reason;
    return reason + "\n" + fileName;
}

} // namespace

CFileException::CFileException(Cause cause, int osError, const CString& fileName)
    : CException(MessageFor(cause, osError, fileName)), m_cause(cause), m_lOsError(osError),
      m_strFileName(fileName)
{
}

CString CFileException::ReasonOfErrno(int error)
{
    // These two have to be picked out before the mapping, since CauseFromErrno folds both into
    // diskFull and the difference would be lost.
    switch (error) {
    case EDQUOT:
        return "Der zugeteilte Speicherplatz auf dem Datenträger ist aufgebraucht.";
    case EFBIG:
        return "Die Datei wäre größer, als das System erlaubt.";
    default:
        break;
    }
    // 0 and -1 give the text of hardIO; passing 0 through the mapping would give "Kein Fehler."
    // for a failure.
    return CauseText(error > 0 ? CauseFromErrno(error) : hardIO);
}

CFileException::Cause CFileException::CauseFromErrno(int error)
{
    switch (error) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return diskFull;
    // Negative numbers end here too, as does an errno value without a case of its own.
    default:
        return genericException;
    }
}
