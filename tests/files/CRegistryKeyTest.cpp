/*
 * Checks how registry keys are opened, adopted and created and how texts are read from them, plus
 * the helpers that write class entries and name the user's folders. The key tests first fill the
 * registry store through its static functions, then look at the same data through a CRegistryKey.
 * That store is shared by the whole process, so the fixture resets it around each test.
 */
#include "files/CRegistryKey.h"
#include "files/CFileSystem.h"
#include "platform/Registry.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class CRegistryKeyTest : public ::testing::Test
{
protected:
    // Without the reset, keys such as "Alpha" left by one test could decide whether an open
    // succeeds in the next.
    void SetUp() override { RegistryStore::Reset(); }
    void TearDown() override { RegistryStore::Reset(); }
};

} // namespace

TEST_F(CRegistryKeyTest, OpenDropsOneLeadingBackslash)
{
    ASSERT_TRUE(
        RegistryStore::SetValue(HKEY_CURRENT_USER, "Alpha\\Beta", "Name", RegistryValue::String("Wert")));
    CRegistryKey key("\\Alpha\\Beta", HKEY_CURRENT_USER);
    ASSERT_NE(key.GetKey(), nullptr);
    CString value;
    // The value was stored as "Name" and is asked for as "name", so this also checks that the
    // lookup ignores case.
    key.QueryString(L"name", value);
    EXPECT_EQ(value, CString("Wert"));

    CRegistryKey missing("\\Alpha\\Gamma", HKEY_CURRENT_USER);
    EXPECT_EQ(missing.GetKey(), nullptr);
}

TEST_F(CRegistryKeyTest, AnAdoptedKeyIsReadAndAFailedOpenKeepsItsStatus)
{
    ASSERT_TRUE(RegistryStore::SetValue(HKEY_CURRENT_USER, "Alpha", "Name", RegistryValue::String("Wert")));
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, "Alpha", 0, KEY_READ, &opened), ERROR_SUCCESS);
    CRegistryKey adopted(opened);
    EXPECT_EQ(adopted.GetKey(), opened);
    CString value;
    adopted.QueryString(L"Name", value);
    EXPECT_EQ(value, CString("Wert"));

    const CRegistryKey empty(static_cast<HKEY>(nullptr));
    EXPECT_EQ(empty.GetKey(), nullptr);
    const CRegistryKey missing("Fehlt", HKEY_CURRENT_USER);
    EXPECT_EQ(missing.GetStatus(), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    // With the root key first, the constructor creates the path instead of failing on it. Both
    // levels, Neu and Tief, are new here.
    const CRegistryKey created(HKEY_CURRENT_USER, L"Neu\\Tief", 2);
    EXPECT_EQ(created.GetStatus(), ERROR_SUCCESS);
    EXPECT_TRUE(RegistryStore::KeyExists(HKEY_CURRENT_USER, "Neu\\Tief"));
}

TEST_F(CRegistryKeyTest, QueryStringReadsOnlyPlainTexts)
{
    RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Expand", RegistryValue::String("%HOME%", REG_EXPAND_SZ));
    RegistryValue noZero;
    noZero.type = REG_SZ;
    // The explicit length keeps the zero bytes, which would otherwise end the text after "a". Six
    // bytes are three UTF-16 units, a, b and c, with no closing zero unit.
    noZero.data = QByteArray("a\0b\0c\0", 6);
    RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "NoZero", noZero);
    RegistryStore::SetValue(HKEY_CURRENT_USER, "K", "Number", RegistryValue::Dword(5));
    CRegistryKey key("K", HKEY_CURRENT_USER);
    CString value = "unverändert";
    key.QueryString(L"Expand", value);
    EXPECT_EQ(value, CString("unverändert"));
    key.QueryString(L"Number", value);
    EXPECT_EQ(value, CString("unverändert"));
    key.QueryString(L"Missing", value);
    EXPECT_EQ(value, CString("unverändert"));
    key.QueryString(L"NoZero", value);
    EXPECT_EQ(value, CString("abc"));
}

TEST_F(CRegistryKeyTest, WriteClassesRootStringSetsNamedAndDefaultValues)
{
    WriteClassesRootString("vkpTest\\shell", "", "Standard");
    WriteClassesRootString("vkpTest\\shell", "Extra", "Zweiter");
    RegistryStore::Reload();
    // The path is spelled in another case than it was written, and the empty name stands for the
    // default value of the key.
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CLASSES_ROOT, "VKPTEST\\Shell", "")->ToText(),
              CString("Standard"));
    EXPECT_EQ(RegistryStore::GetValue(HKEY_CLASSES_ROOT, "vkpTest\\shell", "extra")->ToText(),
              CString("Zweiter"));
}

TEST_F(CRegistryKeyTest, ShellFoldersAnswerTheDesktopFolders)
{
    EXPECT_EQ(GetPersonalFolder(),
              CString(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_EQ(GetAppDataFolder(),
              CString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    EXPECT_FALSE(GetPersonalFolder().IsEmpty());
}
