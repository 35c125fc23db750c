#include "files/ProgramTemporaries.h"

#include <QFile>
#include <QRegularExpression>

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

// Six letters drawn at random mix the cases as no word does: a capital after the first letter and a
// small letter. A user's "Ordner.inf.backup" or "Ordner.inf.Sicher" stays; the few drawn otherwise
// stay too.
bool LooksDrawn(QStringView letters)
{
    bool laterCapital = false;
    bool small = false;
    for (qsizetype index = 0; index < letters.size(); ++index) {
        laterCapital = laterCapital || (index > 0 && letters[index].isUpper());
        small = small || letters[index].isLower();
    }
    return laterCapital && small;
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
    // Most names are no temporary: the first characters tell without the expression.
    if (name.size() < 8 || (name.front() != '.' && !name.startsWith("Ordner.inf.")))
        return false;
    if (!TemporaryName().match(name).hasMatch())
        return false;
    // The hidden names carry the program's own mark ".ocr-"; an info file's replacement has only its
    // letters.
    return name.front() == '.' || LooksDrawn(QStringView(name).right(6));
}

namespace {

bool RemoveIfStaleTemporary(const QString& folder, const QString& name)
{
    if (!IsProgramTemporaryName(name))
        return false;
    const QString path = folder.endsWith('/') ? folder + name : folder + "/" + name;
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
        if (bytes.size() < 8 || (bytes.front() != '.' && !bytes.starts_with("Ordner.inf.")))
            continue;
        if (RemoveIfStaleTemporary(folder, listing.Name(index)))
            ++removed;
    }
    return removed;
}
