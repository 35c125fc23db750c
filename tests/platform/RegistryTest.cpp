#include "platform/Registry.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { RegistryStore::Reset(); }
    void TearDown() override
    {
        RegistryStore::SetWriteObserver({});
        RegistryStore::Reset();
    }
};

QByteArray FileBytes()
{
    QFile file(RegistryStore::FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(RegistryTest, TypedValuesSurviveAReload)
{
    const HKEY user = HKEY_CURRENT_USER;
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Text",
                                        RegistryValue::String("Grüße")));
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Pfad",
                                        RegistryValue::String("%HOME%\\x", REG_EXPAND_SZ)));
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Zahl",
                                        RegistryValue::Dword(0xFFFFFFFF)));
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Gross",
                                        RegistryValue::Qword(0x123456789ABCDEFull)));
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Bytes",
                                        RegistryValue::Binary(QByteArray("\x00\x01\xFF", 3))));
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Liste",
                                        RegistryValue::MultiString({"a", "b"})));
    RegistryStore::Reload();
    const CString key = "software\\velk 1.9\\coptions";
    EXPECT_EQ(RegistryStore::GetValue(user, key, "TEXT")->ToText(), CString("Grüße"));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Pfad")->type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Pfad")->ToText(), CString("%HOME%\\x"));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Zahl")->ToDword(), 0xFFFFFFFFu);
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Gross")->ToQword(), 0x123456789ABCDEFull);
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Bytes")->data, QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Liste")->ToTexts(), (QStringList{"a", "b"}));
    EXPECT_FALSE(RegistryStore::GetValue(user, key, "Fehlt").has_value());
    EXPECT_FALSE(RegistryStore::GetValue(HKEY_CLASSES_ROOT, key, "Text").has_value());
    // The file is JSON and names no file-system path made of the key.
    EXPECT_FALSE(QJsonDocument::fromJson(FileBytes()).isNull());
}

TEST_F(RegistryTest, NamesKeepTheirCaseAndEnumerateInAStableOrder)
{
    const HKEY user = HKEY_CURRENT_USER;
    RegistryStore::SetValue(user, "Root\\beta", "x", RegistryValue::Dword(1));
    RegistryStore::SetValue(user, "Root\\Alpha", "x", RegistryValue::Dword(1));
    RegistryStore::SetValue(user, "Root\\GAMMA", "x", RegistryValue::Dword(1));
    RegistryStore::SetValue(user, "ROOT\\ALPHA", "X", RegistryValue::Dword(2));
    RegistryStore::SetValue(user, "Root", "zeta", RegistryValue::Dword(1));
    RegistryStore::SetValue(user, "Root", "Eta", RegistryValue::Dword(1));
    EXPECT_EQ(RegistryStore::SubKeyNames(user, "root"), (QStringList{"Alpha", "beta", "GAMMA"}));
    EXPECT_EQ(RegistryStore::ValueNames(user, "root\\alpha"), QStringList{"x"});
    EXPECT_EQ(RegistryStore::GetValue(user, "Root\\Alpha", "x")->ToDword(), 2u);
    EXPECT_EQ(RegistryStore::ValueNames(user, "Root"), (QStringList{"Eta", "zeta"}));
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::SubKeyNames(user, "root"), (QStringList{"Alpha", "beta", "GAMMA"}));
    EXPECT_TRUE(RegistryStore::DeleteKey(user, "root\\BETA"));
    EXPECT_TRUE(RegistryStore::DeleteValue(user, "Root", "ETA"));
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::SubKeyNames(user, "Root"), (QStringList{"Alpha", "GAMMA"}));
    EXPECT_EQ(RegistryStore::ValueNames(user, "Root"), QStringList{"zeta"});
}

TEST_F(RegistryTest, WindowsStyleCallsWorkOnTheStore)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, "A\\B", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, 1u);
    const DWORD number = 42;
    EXPECT_EQ(RegSetValueExW(key, L"Zahl", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
              ERROR_SUCCESS);
    RegCloseKey(key);
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, "a\\b", 0, KEY_READ, &opened), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(opened, L"ZAHL", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(size, 4u);
    DWORD read = 0;
    DWORD small = 2;
    EXPECT_EQ(RegQueryValueExW(opened, L"Zahl", nullptr, &type, reinterpret_cast<BYTE*>(&read), &small),
              static_cast<LSTATUS>(ERROR_MORE_DATA));
    EXPECT_EQ(RegQueryValueExW(opened, L"Zahl", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(read, 42u);
    RegCloseKey(opened);
    HKEY none = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, "A\\C", 0, KEY_READ, &none),
              static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, ShellFoldersAnswerDocumentsAndDataFolders)
{
    const CString key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, key, "Personal")->ToText(),
              CString(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, key, "AppData")->ToText(),
              CString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
}

TEST_F(RegistryTest, ProjectFileTypeIsRegisteredWithTheDesktop)
{
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, ".vkp", "", RegistryValue::String("vkpFile"));
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, "vkpFile", "",
                            RegistryValue::String("VELK-Dokumentenmanagement-vkp-Projekt"));
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, "vkpFile\\shell\\open\\command", "",
                            RegistryValue::String("\"/opt/velk dir/velk\" \"%1\""));
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    QFile package(data + "/mime/packages/velk-vkp.xml");
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    const QByteArray mime = package.readAll();
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.vkp\"/>"));
    EXPECT_TRUE(mime.contains("VELK-Dokumentenmanagement-vkp-Projekt"));
    QFile desktop(data + "/applications/velk-vkp.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QByteArray entry = desktop.readAll();
    EXPECT_TRUE(entry.contains("Exec=\"/opt/velk dir/velk\" %f\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("MimeType=application/x-velk-project;"));
}

TEST_F(RegistryTest, AFailingWriteKeepsTheOldFileAndTheOldValues)
{
    ASSERT_TRUE(RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Wert", RegistryValue::String("alt")));
    const QByteArray before = FileBytes();
    RegistryStore::SetWriteObserver([](qint64 written, qint64 total) { return written < total / 2; });
    RegistryValue big = RegistryValue::Binary(QByteArray(100000, 'x'));
    EXPECT_FALSE(RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Gross", big));
    EXPECT_FALSE(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Gross").has_value());
    EXPECT_EQ(FileBytes(), before);
    RegistryStore::SetWriteObserver({});
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Wert")->ToText(), CString("alt"));
}

TEST_F(RegistryTest, CrashInTheMiddleOfAWriteLeavesTheOldFile)
{
    ASSERT_TRUE(RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Wert", RegistryValue::String("alt")));
    const QByteArray before = FileBytes();
    // The child is a fork of this process: it writes a large value and dies in the middle of the write.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            RegistryStore::SetWriteObserver([](qint64 written, qint64 total) {
                if (written >= total / 2)
                    _exit(3);
                return true;
            });
            RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Gross",
                                    RegistryValue::Binary(QByteArray(100000, 'y')));
            _exit(0);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(FileBytes(), before);
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Wert")->ToText(), CString("alt"));
    EXPECT_FALSE(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Gross").has_value());
    // Nothing of the broken write is left beside the file but what the next write replaces.
    RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Neu", RegistryValue::Dword(1));
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Neu")->ToDword(), 1u);
}
