/*
 * Recognises the program's own temporary files by name and deletes those left over in a folder
 * listing. Both RemoveStaleTemporaries overloads pass each candidate to RemoveIfStaleTemporary,
 * which checks the name first and asks the file system for the age only when the name fits.
 */
#include "files/ProgramTemporaries.h"

#include <QFile>
#include <QRegularExpression>

#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr time_t staleAfterSeconds = 60 * 60;

// ".a.ocr-abcdef.txt" matches, ".a.ocr-abc123" does not: six characters must be letters, and
// digits count only in the 32-digit form.
const QRegularExpression& OcrTemporaryName()
{
    // QTemporaryFile draws its six characters from the letters only.
    static const QRegularExpression pattern(R"(^\..+\.ocr-(?:[0-9a-f]{32}|[A-Za-z]{6})(?:\.txt)?$)");
    return pattern;
}

// lstat does not follow links, so a symbolic link is no regular file here and stays. A
// modification time in the future gives a negative age and also keeps the file.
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
    // Every temporary of the program is hidden: most names are no temporary at the first character.
    if (name.size() < 8 || name.front() != '.')
        return false;
    return IsProgramTemporaryFileName(name) || OcrTemporaryName().match(name).hasMatch();
}

namespace {

bool RemoveIfStaleTemporary(const QString& folder, const QString& name)
{
    if (!IsProgramTemporaryName(name))
        return false;
    const QString path = folder.endsWith('/') ? folder + name : folder + "/" + name;
    // A file that vanished or cannot be deleted is not counted.
    return IsStaleFile(path) && ::unlink(QFile::encodeName(path).constData()) == 0;
}

} // namespace

int RemoveStaleTemporaries(const QString& folder, const QList<FsFolderEntry>& entries)
{
    int removed = 0;
    for (const FsFolderEntry& entry : entries) {
        if (RemoveIfStaleTemporary(folder, entry.name))
            ++removed;
    }
    return removed;
}

int RemoveStaleTemporaries(const QString& folder, const FsFolderListing& listing)
{
    int removed = 0;
    for (size_t index = 0; index < listing.Size(); ++index) {
        // The first bytes tell most names apart before any text is made of them.
        const std::string_view bytes = listing.Bytes(index);
        // A name has at least as many bytes as characters, so this skips nothing that
        // IsProgramTemporaryName would accept.
        if (bytes.size() < 8 || bytes.front() != '.')
            continue;
        if (RemoveIfStaleTemporary(folder, listing.Name(index)))
            ++removed;
    }
    return removed;
}
