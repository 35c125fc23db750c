/*
 * Tests the registry store, which keeps keys and typed values in a JSON file, through its own
 * calls, the Windows-style calls, write scopes and the registration with the desktop. A typical
 * test changes the store, calls Reload so that the file is read again, and checks what comes back.
 * The store is static and shared, so the fixture resets it around each test and collects its log
 * lines. Other tests overwrite the file by hand or stop a write through the observer, then check
 * which bytes and values remain.
 */
#include "platform/Registry.h"
#include "platform/DesktopFileType.h"
#include "platform/RegistryWriteScope.h"
#include "platform/UserNotices.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Both paths start from XDG_DATA_HOME, as they do in DesktopFilesExist and in the tests that read
// the written files, so a changed file name has to be changed in all of them. A file that is not
// there only makes remove return false, which is ignored.
void RemoveDesktopFiles()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    QFile::remove(data + "/mime/packages/velk-vkp.xml");
    QFile::remove(data + "/applications/velk-vkp.desktop");
}

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A registration with the desktop is the user's, made once; each test starts without one.
        RemoveDesktopFiles();
        RegistryStore::Reset();
        // The function captures the fixture, so it must be taken out again before the fixture is
        // destroyed; TearDown does that.
        RegistryStore::SetLogFunction([this](const CString& line) { m_log.append(line.q()); });
    }
    void TearDown() override
    {
        // A test that stops early at a failed ASSERT may leave its observer set. Both callbacks go
        // before the Reset, so neither can act on it or on the next test.
        RegistryStore::SetWriteObserver({});
        RegistryStore::SetLogFunction({});
        RegistryStore::Reset();
    }

    QStringList m_log;
};

// A missing or unreadable file gives an empty array, just as an empty file does. Tests that
// compare the bytes before and after therefore store a value first.
QByteArray FileBytes()
{
    QFile file(RegistryStore::FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts a fixture of tests/data in place of the store's file and reads it.
QByteArray LoadStoreFile(const QString& fixture)
{
    QFile source(TestEnvironment::DataFolder() + "/" + fixture);
    EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << fixture.toStdString();
    const QByteArray bytes = source.readAll();
    // The folder need not exist yet, because nothing has been written to the store in this test.
    QDir().mkpath(QFileInfo(RegistryStore::FilePath()).absolutePath());
    QFile target(RegistryStore::FilePath());
    EXPECT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    target.write(bytes);
    // Closing flushes the buffered bytes; Reload would otherwise read a file that is still
    // incomplete.
    target.close();
    RegistryStore::Reload();
    // The caller gets the bytes so that it can check later that loading did not rewrite the file.
    return bytes;
}

// Every key below the path, walked as a caller walks the store; stops at a depth no real store has.
int CountKeysBelow(HKEY root, const CString& path, int depth = 0)
{
    // A key that listed itself would recurse without end. The huge count makes the caller's
    // comparison fail instead of overflowing the stack.
    if (depth > 100)
        return 1000000;
    // Each child counts one plus all below it: a key with one child that has none gives 1 + 0 = 1,
    // and its parent gets 1 + 1 = 2. Below an empty path the child's name stands alone, without a
    // leading backslash.
    int count = 0;
    for (const QString& name : RegistryStore::SubKeyNames(root, path))
        count += 1 + CountKeysBelow(root, path.IsEmpty() ? CString(name) : path + "\\" + name, depth + 1);
    return count;
}

bool DesktopFilesExist()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // One of the two files is enough, so a registration that was only half made is noticed too.
    return QFile::exists(data + "/mime/packages/velk-vkp.xml") ||
           QFile::exists(data + "/applications/velk-vkp.desktop");
}

} // namespace

TEST_F(RegistryTest, TypedValuesSurviveAReload)
{
    const HKEY user = HKEY_CURRENT_USER;
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Text",
                                        RegistryValue::String("Grüße")));
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Pfad",
                                        RegistryValue::String("%HOME%\\x", REG_EXPAND_SZ)));
    // The largest DWORD; read as a signed 32-bit number it would come back as -1.
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Zahl",
                                        RegistryValue::Dword(0xFFFFFFFF)));
    // This number is above 2^53, so it would lose its last digits if it passed through a double on
    // its way to or from JSON.
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Gross",
                                        RegistryValue::Qword(0x123456789ABCDEFull)));
    // The length is given because the first byte is zero and would end the text at once.
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Bytes",
                                        RegistryValue::Binary(QByteArray("\x00\x01\xFF", 3))));
    ASSERT_TRUE(RegistryStore::SetValue(user, "Software\\VELK 1.9\\COptions", "Liste",
                                        RegistryValue::MultiString({"a", "b"})));
    RegistryStore::Reload();
    // The lower-case path and the upper-case "TEXT" below show that a lookup ignores case after a
    // reload as well.
    const CString key = "software\\velk 1.9\\coptions";
    EXPECT_EQ(RegistryStore::GetValue(user, key, "TEXT")->ToText(), CString("Grüße"));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Pfad")->type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Pfad")->ToText(), CString("%HOME%\\x"));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Zahl")->ToDword(), 0xFFFFFFFFu);
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Gross")->ToQword(), 0x123456789ABCDEFull);
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Bytes")->data, QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Liste")->ToTexts(), (QStringList{"a", "b"}));
    EXPECT_FALSE(RegistryStore::GetValue(user, key, "Fehlt").has_value());
    // The same path below another root is another key, so the value is not found there.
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
    // Names the key and the value written above in other letters. The number is replaced by 2,
    // while the first spellings, "Alpha" and "x", stay, and no second entry appears.
    RegistryStore::SetValue(user, "ROOT\\ALPHA", "X", RegistryValue::Dword(2));
    RegistryStore::SetValue(user, "Root", "zeta", RegistryValue::Dword(1));
    RegistryStore::SetValue(user, "Root", "Eta", RegistryValue::Dword(1));
    // The order ignores case. By character codes alone, "GAMMA" would come before "beta".
    EXPECT_EQ(RegistryStore::SubKeyNames(user, "root"), (QStringList{"Alpha", "beta", "GAMMA"}));
    EXPECT_EQ(RegistryStore::ValueNames(user, "root\\alpha"), QStringList{"x"});
    EXPECT_EQ(RegistryStore::GetValue(user, "Root\\Alpha", "x")->ToDword(), 2u);
    EXPECT_EQ(RegistryStore::ValueNames(user, "Root"), (QStringList{"Eta", "zeta"}));
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::SubKeyNames(user, "root"), (QStringList{"Alpha", "beta", "GAMMA"}));
    // Deleting ignores case too, and the reload after both deletions shows that they reached the
    // file.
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
    // 1 is the Windows value for a key that was newly created; one that was already there would
    // give 2.
    EXPECT_EQ(disposition, 1u);
    const DWORD number = 42;
    EXPECT_EQ(RegSetValueExW(key, L"Zahl", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4),
              ERROR_SUCCESS);
    RegCloseKey(key);
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, "a\\b", 0, KEY_READ, &opened), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer the call only reports type and size. The size of 4 it leaves behind serves
    // as the buffer length of the last query below.
    EXPECT_EQ(RegQueryValueExW(opened, L"ZAHL", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(size, 4u);
    DWORD read = 0;
    DWORD small = 2;
    // Two bytes are offered for a value of four, so the call must refuse. It gets a size variable
    // of its own because the call may write the needed size into it, and the size found above is
    // used again.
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
    // No test value is stored under this key: the store itself answers with the folders Qt names.
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, key, "Personal")->ToText(),
              CString(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, key, "AppData")->ToText(),
              CString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
}

TEST_F(RegistryTest, ProjectFileTypeIsRegisteredWithTheDesktopOnlyWhenAsked)
{
    // The registration follows these keys: the extension's default value names the class
    // "vkpFile", whose default value is the description and whose open command is the program to
    // start.
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, ".vkp", "", RegistryValue::String("vkpFile"));
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, "vkpFile", "",
                            RegistryValue::String("VELK-Dokumentenmanagement-vkp-Projekt"));
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, "vkpFile\\shell\\open\\command", "",
                            RegistryValue::String("\"/opt/velk dir/velk\" \"%1\""));
    // Writing the keys is only writing the keys.
    EXPECT_FALSE(DesktopFilesExist());
    RegisterProjectFileTypeWithDesktop();
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    QFile package(data + "/mime/packages/velk-vkp.xml");
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    const QByteArray mime = package.readAll();
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.vkp\"/>"));
    EXPECT_TRUE(mime.contains("VELK-Dokumentenmanagement-vkp-Projekt"));
    QFile desktop(data + "/applications/velk-vkp.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QByteArray entry = desktop.readAll();
    // The quoted "%1" of the Windows command becomes a bare %f, the desktop entry's placeholder
    // for one file. The program's path keeps its quotes because it contains a space.
    EXPECT_TRUE(entry.contains("Exec=\"/opt/velk dir/velk\" %f\n")) << entry.constData();
    EXPECT_TRUE(entry.contains("MimeType=application/x-velk-project;"));
}

TEST_F(RegistryTest, AFailingWriteKeepsTheOldFileAndTheOldValues)
{
    ASSERT_TRUE(RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Wert", RegistryValue::String("alt")));
    const QByteArray before = FileBytes();
    // Returning false stops the write. It goes on while less than half of the bytes are out, so
    // the failure comes after a part has been written.
    RegistryStore::SetWriteObserver([](qint64 written, qint64 total) { return written < total / 2; });
    RegistryValue big = RegistryValue::Binary(QByteArray(100000, 'x'));
    EXPECT_FALSE(RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Gross", big));
    // This is checked before the reload: the refused value must be gone from memory too, not only
    // absent from the file.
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
    // Exit code 3 proves that the child died inside the write. Had the write finished without the
    // observer stepping in, the child would end with 0 and the expectation would fail.
    EXPECT_EXIT(
        {
            RegistryStore::SetWriteObserver([](qint64 written, qint64 total) {
                // _exit ends the process at once, without destructors or flushing of buffers, much
                // as a crash would.
                if (written >= total / 2)
                    _exit(3);
                return true;
            });
            RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Gross",
                                    RegistryValue::Binary(QByteArray(100000, 'y')));
            _exit(0);
        },
        testing::ExitedWithCode(3), "");
    // The child had its own copy of the memory, so the file is the only thing of this store it
    // could have changed for the parent.
    EXPECT_EQ(FileBytes(), before);
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Wert")->ToText(), CString("alt"));
    EXPECT_FALSE(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Gross").has_value());
    // Nothing of the broken write is left beside the file but what the next write replaces.
    RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Neu", RegistryValue::Dword(1));
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Neu")->ToDword(), 1u);
}

TEST_F(RegistryTest, AStoredLineBreakNeverStartsALineOfTheDesktopFile)
{
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, ".vkp", "", RegistryValue::String("vkpFile"));
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, "vkpFile", "",
                            RegistryValue::String("Projekt\nExec=/bin/false"));
    RegistryStore::SetValue(HKEY_CLASSES_ROOT, "vkpFile\\shell\\open\\command", "",
                            RegistryValue::String("/opt/velk \"%1\""));
    RegisterProjectFileTypeWithDesktop();
    QFile desktop(qEnvironmentVariable("XDG_DATA_HOME") + "/applications/velk-vkp.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QByteArray entry = desktop.readAll();
    // The line break is written as a backslash and an "n", so the text after it remains part of
    // the name.
    EXPECT_TRUE(entry.contains("Name=Projekt\\nExec=/bin/false\n")) << entry.constData();
    // The leading line break in the expected text shows that the true command stands at the start
    // of its own line.
    EXPECT_TRUE(entry.contains("\nExec=/opt/velk %f\n")) << entry.constData();
}

TEST_F(RegistryTest, AWriteScopeWritesTheFileOnceWhenItEnds)
{
    const HKEY user = HKEY_CURRENT_USER;
    ASSERT_TRUE(RegistryStore::SetValue(user, "K", "Alt", RegistryValue::Dword(1)));
    const QByteArray before = FileBytes();
    // The counter is not known to start at zero here, so the test compares it with this starting
    // value.
    const int commits = RegistryCommitCountForTests();
    {
        CRegistryWriteScope scope;
        EXPECT_TRUE(RegistryStore::SetValue(user, "K", "Neu", RegistryValue::String("n")));
        EXPECT_TRUE(RegistryStore::CreateKey(user, "K\\Unter"));
        EXPECT_TRUE(RegistryStore::DeleteValue(user, "K", "Alt"));
        {
            CRegistryWriteScope nested;
            EXPECT_TRUE(RegistryStore::SetValue(user, "K\\Unter", "Tief", RegistryValue::Dword(2)));
            // Commit of an inner scope reports success although nothing is written yet; the
            // unchanged bytes and counter below confirm it.
            EXPECT_TRUE(nested.Commit());
        }
        // Reads inside the scope see the changes; the file waits for the outermost scope.
        EXPECT_EQ(RegistryStore::GetValue(user, "K", "Neu")->ToText(), CString("n"));
        EXPECT_FALSE(RegistryStore::GetValue(user, "K", "Alt").has_value());
        EXPECT_EQ(FileBytes(), before);
        EXPECT_EQ(RegistryCommitCountForTests(), commits);
    }
    // The four changes, made in two nested scopes, cost one write.
    EXPECT_EQ(RegistryCommitCountForTests(), commits + 1);
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(user, "K", "Neu")->ToText(), CString("n"));
    EXPECT_EQ(RegistryStore::GetValue(user, "K\\Unter", "Tief")->ToDword(), 2u);
    EXPECT_FALSE(RegistryStore::GetValue(user, "K", "Alt").has_value());

    // A scope without a change writes nothing; a write outside any scope is written at once.
    {
        // Its end must leave the counter where it was.
        CRegistryWriteScope idle;
    }
    EXPECT_EQ(RegistryCommitCountForTests(), commits + 1);
    ASSERT_TRUE(RegistryStore::SetValue(user, "K", "Danach", RegistryValue::Dword(3)));
    EXPECT_EQ(RegistryCommitCountForTests(), commits + 2);
}

TEST_F(RegistryTest, AFailedScopeCommitTakesBackEveryChangeOfTheScope)
{
    const HKEY user = HKEY_CURRENT_USER;
    ASSERT_TRUE(RegistryStore::SetValue(user, "K", "Wert", RegistryValue::String("alt")));
    const QByteArray before = FileBytes();
    CRegistryWriteScope scope;
    RegistryStore::SetValue(user, "K", "Wert", RegistryValue::String("neu"));
    RegistryStore::SetValue(user, "L", "Gross", RegistryValue::Binary(QByteArray(100000, 'x')));
    // Set only now, after the changes were collected, so that the commit is what fails.
    RegistryStore::SetWriteObserver([](qint64 written, qint64 total) { return written < total / 2; });
    EXPECT_FALSE(scope.Commit());
    RegistryStore::SetWriteObserver({});
    EXPECT_EQ(FileBytes(), before);
    // Both kinds of change are undone in memory: the overwritten value has its old text again, and
    // the key that was new in the scope no longer exists.
    EXPECT_EQ(RegistryStore::GetValue(user, "K", "Wert")->ToText(), CString("alt"));
    EXPECT_FALSE(RegistryStore::KeyExists(user, "L"));
    // The scope goes on collecting after the failure.
    RegistryStore::SetValue(user, "K", "Wert", RegistryValue::String("zweiter Versuch"));
    // The observer is gone, so this commit succeeds and writes the change made after the failure.
    EXPECT_TRUE(scope.Commit());
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(user, "K", "Wert")->ToText(), CString("zweiter Versuch"));
}

TEST_F(RegistryTest, CrashInTheMiddleOfAScopeCommitLeavesTheOldFile)
{
    ASSERT_TRUE(RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Wert", RegistryValue::String("alt")));
    const QByteArray before = FileBytes();
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            CRegistryWriteScope scope;
            RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Wert", RegistryValue::String("neu"));
            for (int index = 0; index < 20; ++index)
                RegistryStore::SetValue(HKEY_CURRENT_USER, "K", QString("Gross%1").arg(index),
                                        RegistryValue::Binary(QByteArray(10000, 'y')));
            RegistryStore::SetWriteObserver([](qint64 written, qint64 total) {
                // Leaving through _exit also skips the destructor of the scope, which would
                // otherwise have its own chance to write.
                if (written >= total / 2)
                    _exit(3);
                return true;
            });
            scope.Commit();
            _exit(0);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(FileBytes(), before);
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, "K", "Wert")->ToText(), CString("alt"));
    // Of the twenty values collected in the child none may show up, not even the first ones of the
    // broken write.
    EXPECT_EQ(RegistryStore::ValueNames(HKEY_CURRENT_USER, "K"), QStringList{"Wert"});
}

TEST_F(RegistryTest, KeysWithoutANameAreDroppedOnLoadAndNeverListThemselves)
{
    const QByteArray bytes = LoadStoreFile("registry-keys-without-names.json");
    const HKEY classes = HKEY_CLASSES_ROOT;
    EXPECT_EQ(RegistryStore::SubKeyNames(classes, ""), QStringList{"vkpFile"});
    EXPECT_EQ(RegistryStore::SubKeyNames(classes, "vkpFile\\shell"), QStringList());
    // "vkpFile" and the one key below it. A key without a name that was still listed would raise
    // the count, or send the walk back into the same key.
    EXPECT_EQ(CountKeysBelow(classes, ""), 2);
    EXPECT_EQ(RegistryStore::GetValue(classes, "vkpFile", "")->ToText(), CString("Velk <Projekt> & \"x\""));
    // Dropping is not silent: the load leaves two lines in the log.
    EXPECT_EQ(m_log.size(), 2) << m_log.join('\n').toStdString();
    // Reading changes neither the file nor the desktop's files.
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_FALSE(DesktopFilesExist());

    // A path with empty parts names the keys between them; no key without a name is made or written.
    ASSERT_TRUE(RegistryStore::CreateKey(HKEY_CURRENT_USER, "A\\\\B\\"));
    // The doubled and the trailing backslash make empty parts, which are skipped: the path means
    // "B" below "A".
    EXPECT_EQ(RegistryStore::SubKeyNames(HKEY_CURRENT_USER, "A"), QStringList{"B"});
    EXPECT_EQ(RegistryStore::SubKeyNames(HKEY_CURRENT_USER, "A\\B"), QStringList());
    m_log.clear();
    RegistryStore::Reload();
    // CreateKey has written the store again, now without the nameless keys, so this load finds
    // nothing to report.
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join('\n').toStdString();
    EXPECT_EQ(CountKeysBelow(classes, ""), 2);
}

TEST_F(RegistryTest, ADwordBeyond32BitsReadsAsMissing)
{
    const QByteArray bytes = LoadStoreFile("registry-dword-beyond-32-bits.json");
    const CString key = ".vkp\\VELK 1.9\\Velk";
    const HKEY classes = HKEY_CLASSES_ROOT;
    EXPECT_FALSE(RegistryStore::GetValue(classes, key, "A").has_value());
    ASSERT_EQ(m_log.size(), 1) << m_log.join('\n').toStdString();
    // The log line has to name the value that was left out.
    EXPECT_TRUE(m_log.first().contains("'A'")) << m_log.first().toStdString();
    // The values around it are read as they stand.
    EXPECT_EQ(RegistryStore::GetValue(classes, key, "B(")->ToQword(), 18446744073709551615ull);
    EXPECT_EQ(RegistryStore::GetValue(classes, key, "D")->data, QByteArray("\x00\xff\x10", 3));
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExW(classes, key, 0, KEY_READ, &opened), ERROR_SUCCESS);
    // Starts at 7 to show that a failed query leaves the caller's variable alone.
    DWORD number = 7;
    DWORD size = sizeof(number);
    EXPECT_EQ(RegQueryValueExW(opened, L"A", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size),
              static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(number, 7u);
    RegCloseKey(opened);
    EXPECT_EQ(FileBytes(), bytes);

    // The edges of the range are numbers like any other; one beyond either edge is left out.
    const struct
    {
        // Kept as text so that the number gets into the file exactly as written, including "-1"
        // and "1e300", which no DWORD could hold.
        const char* number;
        bool kept;
    } cases[] = {{"0", true}, {"4294967295", true}, {"-1", false}, {"4294967296", false}, {"1e300", false}};
    for (const auto& c : cases) {
        QFile file(RegistryStore::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A whole store file with a single value directly in the root key, which is why the lookup
        // below uses an empty path.
        file.write(QByteArray("{\"format\": 1, \"HKEY_CURRENT_USER\": {\"name\": \"HKEY_CURRENT_USER\", "
                              "\"values\": [{\"name\": \"Z\", \"type\": \"REG_DWORD\", \"number\": ") +
                   c.number + "}], \"keys\": []}}");
        file.close();
        RegistryStore::Reload();
        const auto value = RegistryStore::GetValue(HKEY_CURRENT_USER, "", "Z");
        // 4294967295 is 2^32 - 1 and is kept; 4294967296 is one more and has to read as missing,
        // not wrap round to 0.
        EXPECT_EQ(value.has_value(), c.kept) << c.number;
        if (value) {
            EXPECT_EQ(value->ToDword(), QByteArray(c.number).toUInt()) << c.number;
        }
    }
}

TEST_F(RegistryTest, NamesAndTextsWithCharactersJsonEscapesSurviveAReload)
{
    const HKEY user = HKEY_CURRENT_USER;
    // The literal is split after \x01 because the "f" that follows is a hexadecimal digit and
    // would be taken into the escape. The two QChars at the end are a surrogate pair, one
    // character outside the 16-bit range.
    const QString odd = QString::fromUtf8("a\"b\\c\nd\te\x01"
                                          "f/ä€") +
                        QChar(0xD834) + QChar(0xDD1E);
    // A backslash separates keys, so the key's name has none.
    const QString keyName = QString(odd).remove('\\');
    const CString key = CString("K\\") + keyName;
    ASSERT_TRUE(RegistryStore::SetValue(user, key, odd, RegistryValue::String(odd)));
    // The empty text in the middle must keep its place; a list that lost it would come back with
    // two entries.
    ASSERT_TRUE(RegistryStore::SetValue(user, key, "Liste", RegistryValue::MultiString({odd, "", "z"})));
    RegistryStore::Reload();
    EXPECT_EQ(RegistryStore::SubKeyNames(user, "K"), QStringList{keyName});
    // Only key names are split at backslashes, so the value's name keeps the one it contains.
    EXPECT_EQ(RegistryStore::ValueNames(user, key), (QStringList{odd, "Liste"}));
    EXPECT_EQ(RegistryStore::GetValue(user, key, odd)->ToText(), CString(odd));
    EXPECT_EQ(RegistryStore::GetValue(user, key, "Liste")->ToTexts(), (QStringList{odd, "", "z"}));
}

namespace {

// The damaged store files beside the store: "registry.json.beschaedigt-<date>-<time>".
QStringList KeptDamagedStores()
{
    const QFileInfo store(RegistryStore::FilePath());
    // The pattern leaves date and time open, so copies are found whenever they were made.
    return QDir(store.absolutePath()).entryList({store.fileName() + ".beschaedigt-*"}, QDir::Files);
}

// The copies lie beside the store and are removed by hand, so that the tests can count exactly
// those they cause.
void RemoveKeptDamagedStores()
{
    for (const QString& kept : KeptDamagedStores())
        QFile::remove(QFileInfo(RegistryStore::FilePath()).absolutePath() + "/" + kept);
}

} // namespace

TEST_F(RegistryTest, ADamagedFileIsKeptBesideItTheUserIsToldOnceAndTheDefaultsAreUsed)
{
    ASSERT_TRUE(
        RegistryStore::SetValue(HKEY_CURRENT_USER, "Software\\Velk", "Wert", RegistryValue::String("eigen")));
    const QByteArray whole = FileBytes();
    QByteArray random(4096, '\0');
    // The bytes look random but are the same in each run: the first is 13, the second (7919 + 13)
    // % 251 = 151.
    for (qsizetype index = 0; index < random.size(); ++index)
        random[index] = static_cast<char>((index * 7919 + 13) % 251);
    // The empty file is a case of its own: a store file without content counts as damaged, not as
    // a store without values.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", random},
        {"cut in half", whole.left(whole.size() / 2)},
        {"empty", QByteArray()},
    };
    const QString store = RegistryStore::FilePath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveKeptDamagedStores();
        // Taking the notices also empties the list, so the count below covers this case alone. The
        // log is cleared for the same reason.
        TakePendingUserNotices();
        m_log.clear();
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();

        RegistryStore::Reload();
        EXPECT_FALSE(RegistryStore::GetValue(HKEY_CURRENT_USER, "Software\\Velk", "Wert").has_value());
        const QStringList kept = KeptDamagedStores();
        ASSERT_EQ(kept.size(), 1);
        const QString keptPath = QFileInfo(store).absolutePath() + "/" + kept.front();
        QFile copy(keptPath);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // The kept file must hold the damaged bytes unchanged, since it is all that is left of the
        // user's settings.
        EXPECT_EQ(copy.readAll(), c.bytes);
        const QStringList notices = TakePendingUserNotices();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices.front().contains("\"" + store + "\" ist beschädigt"))
            << notices.front().toStdString();
        EXPECT_TRUE(notices.front().contains("\"" + keptPath + "\" aufbewahrt"));
        EXPECT_TRUE(notices.front().contains("Standardeinstellungen"));
        ASSERT_EQ(m_log.size(), 1);
        EXPECT_TRUE(m_log.front().contains(keptPath));

        // The defaults are written in the store's place; the next start finds a sound file and the
        // damaged one untouched.
        ASSERT_TRUE(
            RegistryStore::SetValue(HKEY_CURRENT_USER, "Software\\Velk", "Neu", RegistryValue::Dword(1)));
        RegistryStore::Reload();
        EXPECT_EQ(RegistryStore::GetValue(HKEY_CURRENT_USER, "Software\\Velk", "Neu")->ToDword(), 1u);
        // The second reload found a sound file, so the user is not told again and no further copy
        // appears.
        EXPECT_TRUE(TakePendingUserNotices().isEmpty());
        EXPECT_EQ(KeptDamagedStores(), kept);
        // The first readAll left the position at the end; without going back, the second would
        // return nothing.
        copy.seek(0);
        EXPECT_EQ(copy.readAll(), c.bytes);
    }
    RemoveKeptDamagedStores();
}

TEST_F(RegistryTest, ASecondDamageKeepsTheFirstCopy)
{
    const QString store = RegistryStore::FilePath();
    QDir().mkpath(QFileInfo(store).absolutePath());
    // The two damages can fall within the same second, so a name made of date and time alone might
    // not tell the copies apart. Both contents must survive all the same.
    for (const QByteArray& bytes : {QByteArray("{\"format\": 1, \"HKEY_CU"), QByteArray("\x01\x02\x03")}) {
        QFile file(store);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        RegistryStore::Reload();
    }
    // Each damaged load gives its own notice; they wait until they are taken.
    EXPECT_EQ(TakePendingUserNotices().size(), 2);
    QStringList contents;
    for (const QString& kept : KeptDamagedStores()) {
        QFile copy(QFileInfo(store).absolutePath() + "/" + kept);
        EXPECT_TRUE(copy.open(QIODevice::ReadOnly));
        contents.append(QString::fromLatin1(copy.readAll()));
    }
    // The listing need not follow the order in which the copies were made. Sorted, the text
    // starting with \x01 comes before the one starting with a brace.
    contents.sort();
    EXPECT_EQ(contents, (QStringList{"\x01\x02\x03", "{\"format\": 1, \"HKEY_CU"}));
    RemoveKeptDamagedStores();
}
