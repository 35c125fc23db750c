#include "tests/support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& Root()
{
    static std::unique_ptr<QTemporaryDir> root;
    return root;
}

void SetIfUnset(const char* name, const char* value)
{
    if (std::getenv(name) == nullptr)
        setenv(name, value, 1);
}

// A run's name as a file name: a test's name may hold '/' and other characters no file name should.
QString FolderNameOf(const QString& runName)
{
    QString name;
    for (const QChar character : runName)
        name += character.isLetterOrNumber() || character == '.' || character == '-' ? character : QChar('_');
    constexpr int longest = 120;
    if (name.size() > longest)
        name = name.left(longest) + '_' +
               QCryptographicHash::hash(runName.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return name.isEmpty() ? QStringLiteral("_") : name;
}

// Empties a folder left by an earlier run, also where a test took away the rights to its folders.
void RemoveFolder(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error)))
        return;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (entry->is_directory(error) && !entry->is_symlink(error))
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(folder, error);
}

} // namespace

namespace TestEnvironment {

void Prepare()
{
    Root() = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/velk-test-XXXXXX");
    const QString root = Root()->path();
    for (const char* sub : {"config", "data", "runtime", "cache", "home", "sane"})
        QDir(root).mkpath(sub);
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    setenv("XDG_CONFIG_HOME", QString(root + "/config").toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", QString(root + "/data").toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", QString(root + "/runtime").toLocal8Bit().constData(), 1);
    setenv("XDG_CACHE_HOME", QString(root + "/cache").toLocal8Bit().constData(), 1);
    // The Documents folder and everything else below the home folder stay inside the test's folder too.
    setenv("HOME", QString(root + "/home").toLocal8Bit().constData(), 1);
    // No scanner of the machine: SANE reads its configuration from an empty folder unless a test fills it.
    setenv("SANE_CONFIG_DIR", SaneConfigFolder().toLocal8Bit().constData(), 1);
    SetIfUnset("QT_QPA_PLATFORM", "offscreen");
    SetIfUnset("VELK_LOCALE", "de-DE");
    SetIfUnset("LANG", "de_DE.UTF-8");
}

void EnterWorkingFolder(const QString& runName, bool fresh)
{
    QString folder;
    if (const char* programFolder = std::getenv("VELK_TEST_WORK"); programFolder && *programFolder) {
        folder = QDir(QString::fromLocal8Bit(programFolder)).filePath(FolderNameOf(runName));
        if (fresh)
            RemoveFolder(std::filesystem::path(folder.toLocal8Bit().constData()));
    } else {
        folder = TemporaryRoot() + "/work";
    }
    if (!QDir().mkpath(folder) || !QDir::setCurrent(folder)) {
        std::fprintf(stderr, "The working folder %s cannot be made.\n", folder.toLocal8Bit().constData());
        std::exit(1);
    }
}

QString TemporaryRoot() { return Root() ? Root()->path() : QDir::tempPath(); }

QString SaneConfigFolder() { return TemporaryRoot() + "/sane"; }

QString DataFolder()
{
    const char* folder = std::getenv("VELK_TEST_DATA");
    return folder ? QString::fromLocal8Bit(folder) : QStringLiteral(VELK_TEST_DATA_FOLDER);
}

} // namespace TestEnvironment
