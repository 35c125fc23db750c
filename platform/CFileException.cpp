#include "platform/CFileException.h"

#include <cerrno>

namespace {

CString CauseText(CFileException::Cause cause)
{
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

CString MessageFor(CFileException::Cause cause, const CString& fileName)
{
    if (fileName.IsEmpty())
        return CauseText(cause);
    return CauseText(cause) + "\n" + fileName;
}

} // namespace

CFileException::CFileException(Cause cause, int osError, const CString& fileName)
    : CException(MessageFor(cause, fileName)), m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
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
    default:
        return genericException;
    }
}
