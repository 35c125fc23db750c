#include "files/ProgramTemporaries.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr time_t staleAfterSeconds = 60 * 60;

const QRegularExpression& TemporaryName()
{
    // QTemporaryFile draws its six characters from the letters only.
    static const QRegularExpression pattern(
        R"(^(?:\..+\.ocr-(?:[0-9a-f]{32}|[A-Za-z]{6})(?:\.txt)?|Ordner\.inf\.[A-Za-z]{6})$)");
    return pattern;
}

bool IsStaleFile(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return std::time(nullptr) - status.st_mtime >= staleAfterSeconds;
}

} // namespace

QString OcrTemporaryBase(const QString& folder, const QString& baseName, const QString& unique)
{
    return folder + "/." + baseName + ".ocr-" + unique;
}

QString OcrTemporaryTemplate(const QString& folder, const QString& baseName)
{
    return OcrTemporaryBase(folder, baseName, "XXXXXX");
}

bool IsProgramTemporaryName(const QString& name)
{
    // Most names are no temporary: the two first characters tell without the expression.
    if (name.size() < 8 || (name.front() != '.' && !name.startsWith("Ordner.inf.")))
        return false;
    return TemporaryName().match(name).hasMatch();
}

int RemoveStaleTemporaries(const QString& folder, const QList<FsFolderEntry>& entries)
{
    int removed = 0;
    for (const FsFolderEntry& entry : entries) {
        if (!IsProgramTemporaryName(entry.name))
            continue;
        const QString path = folder.endsWith('/') ? folder + entry.name : folder + "/" + entry.name;
        if (IsStaleFile(path) && ::unlink(QFile::encodeName(path).constData()) == 0)
            ++removed;
    }
    return removed;
}

int RemoveStaleTemporaries(const QString& folder)
{
    return RemoveStaleTemporaries(folder, FsListFolderEntries(CString(folder)));
}
