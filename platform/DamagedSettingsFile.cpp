/*
 * Moves the unreadable file out of the way before wording anything, because both the user's notice
 * and the returned log line depend on where it ended up. Failing to keep it is reported in both
 * texts and does not stop the caller.
 */
#include "platform/DamagedSettingsFile.h"

#include "platform/FileSystemLayer.h"
#include "platform/UserNotices.h"
#include "platform/WinError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int maxNames = 1000;

// The new place of the file, empty when it could be neither renamed nor copied.
QString KeepAside(const QString& path)
{
    // The stamp is only exact to the second, so the numbered names separate files set aside within
    // the same one.
    const QString base = path + ".beschaedigt-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    for (int number = 1; number <= maxNames; ++number) {
        const QString kept = number == 1 ? base : base + '-' + QString::number(number);
        // exists() follows links and denies a dangling one, so links are checked separately.
        if (QFileInfo::exists(kept) || QFileInfo(kept).isSymLink())
            continue;
        const DWORD moved = FsMoveFile(CString(path), CString(kept));
        if (moved == 0)
            return kept;
        // The name was taken between the check and the move; the next number is tried.
        if (moved == ERROR_ALREADY_EXISTS)
            continue;
        // A folder that takes no rename may still take a new file; the damaged one then stays as well.
        if (QFile::copy(path, kept))
            return kept;
        return QString();
    }
    return QString();
}

} // namespace

CString SetDamagedSettingsFileAside(const QString& path, const QString& reason)
{
    const QString kept = KeepAside(path);
    QString notice =
        QString("Die Einstellungsdatei \"%1\" ist beschädigt und konnte nicht gelesen werden.\n\n").arg(path);
    if (kept.isEmpty())
        notice += "Eine Kopie der Datei konnte nicht angelegt werden.\n\n";
    else
        notice += QString("Die beschädigte Datei wurde als \"%1\" aufbewahrt.\n\n").arg(kept);
    notice += "Das Programm arbeitet mit den Standardeinstellungen.";
    NoticeUser(CString(notice));
    // The arguments are filled in together, so a "%1" within a path or the reason is not replaced
    // in turn.
    return CString(QString("Einstellungsdatei '%1' beschädigt (%2): %3, Standardeinstellungen in Gebrauch.")
                       .arg(path, reason,
                            kept.isEmpty() ? QString("keine Kopie angelegt")
                                           : QString("aufbewahrt als '%1'").arg(kept)));
}
