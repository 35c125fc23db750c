#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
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

QString TemporaryRoot() { return Root() ? Root()->path() : QDir::tempPath(); }

QString SaneConfigFolder() { return TemporaryRoot() + "/sane"; }

QString DataFolder()
{
    const char* folder = std::getenv("VELK_TEST_DATA");
    return folder ? QString::fromLocal8Bit(folder) : QStringLiteral("tests/data");
}

} // namespace TestEnvironment
