// The project file type as the desktop sees it after a start from the build folder: the file manager
// takes a .vkp for a Velk project and opens it with the program; an installed system-wide entry is
// never shadowed by a per-user one. The real update-mime-database, update-desktop-database and
// xdg-mime run on a fresh $XDG_DATA_HOME.

#include "platform/DesktopFileType.h"
#include "platform/Registry.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DesktopFileTypeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            m_saved.append({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", Path("data").toUtf8());
        qputenv("XDG_DATA_DIRS", (Path("system") + ":/usr/share").toUtf8());
        // Debian's desktop; xdg-mime then asks GIO, which reads the shared MIME database.
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        QDir().mkpath(Path("system/applications"));
        const QString program = QCoreApplication::applicationFilePath();
        RegistryStore::SetValue(HKEY_CLASSES_ROOT, ".vkp", "", RegistryValue::String("vkpFile"));
        RegistryStore::SetValue(HKEY_CLASSES_ROOT, "vkpFile", "",
                                RegistryValue::String("VELK-Dokumentenmanagement-vkp-Projekt"));
        RegistryStore::SetValue(HKEY_CLASSES_ROOT, "vkpFile\\shell\\open\\command", "",
                                RegistryValue::String(CString("\"" + program + "\" \"%1\"")));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved)
            qputenv(name, value);
    }

    QString Path(const QString& name) const { return m_root.path() + "/" + name; }

    static QString XdgMime(const QStringList& arguments)
    {
        QProcess process;
        process.start("xdg-mime", arguments);
        if (!process.waitForFinished(60000))
            return "xdg-mime did not answer";
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir m_root{TestEnvironment::TemporaryRoot() + "/desktop-XXXXXX"};
    QList<QPair<const char*, QByteArray>> m_saved;
};

} // namespace

TEST_F(DesktopFileTypeTest, AfterTheRegistrationAProjectIsAVelkProjectThatVelkOpens)
{
    // The desktop's answer before: no program for the type.
    EXPECT_EQ(XdgMime({"query", "default", "application/x-velk-project"}), "");
    ASSERT_TRUE(RegisterProjectFileTypeWithDesktop());
    UpdateUserDesktopDatabases();
    const QString project = Path("Akten.vkp");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x01\x00\x00\x00\xff\xfeVELK", 10));
    file.close();
    EXPECT_EQ(XdgMime({"query", "filetype", project}), "application/x-velk-project");
    EXPECT_EQ(XdgMime({"query", "default", "application/x-velk-project"}), "velk-vkp.desktop");
}

TEST_F(DesktopFileTypeTest, AnInstalledEntryIsNotShadowedByOneOfTheUser)
{
    QFile installed(Path("system/applications/velk.desktop"));
    ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
    installed.write("[Desktop Entry]\nType=Application\nName=Velk\nExec=velk %f\n"
                    "MimeType=application/x-velk-project;\n");
    installed.close();
    EXPECT_TRUE(SystemDesktopEntryExists());
    EXPECT_FALSE(RegisterProjectFileTypeWithDesktop());
    EXPECT_FALSE(QFile::exists(Path("data/applications/velk-vkp.desktop")));
    EXPECT_FALSE(QFile::exists(Path("data/mime/packages/velk-vkp.xml")));
}
