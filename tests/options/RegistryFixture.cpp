/*
 * Gives each settings test an emptied registry store, a folder of its own with HOME inside it, and
 * the application's key held open. Tests put values in through Set, read them back through Get or
 * Text, and compare whole states through Dump. The store, the write observer and the folder list
 * for the standard file are shared by the process, so TearDown resets all three.
 */
#include "tests/options/RegistryFixture.h"

#include "options/AppProfile.h"
#include "options/StdConfig.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cstdlib>

namespace {

void DumpKey(HKEY appKey, const CString& path, QString& out)
{
    // Values come before subkeys, and data is printed as hex beside the type number, so a changed
    // type shows even when the bytes are equal.
    out += "[" + path.q() + "]\n";
    for (const QString& name : RegistryStore::ValueNames(appKey, path)) {
        const auto value = RegistryStore::GetValue(appKey, path, name);
        out +=
            QString("%1 = %2:%3\n").arg(name).arg(value->type).arg(QString::fromLatin1(value->data.toHex()));
    }
    for (const QString& name : RegistryStore::SubKeyNames(appKey, path))
        DumpKey(appKey, path.IsEmpty() ? CString(name) : path + "\\" + name, out);
}

} // namespace

void RegistryFixture::SetUp()
{
    RegistryStore::Reset();
    m_folder = TestEnvironment::TemporaryRoot() + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDir().mkpath(m_folder + "/home");
    // The default folders some tests expect lie below this home.
    setenv("HOME", QString(m_folder + "/home").toLocal8Bit().constData(), 1);
    m_appKey = GetAppRegistryKey();
    ASSERT_NE(m_appKey, nullptr);
}

void RegistryFixture::TearDown()
{
    RegCloseKey(m_appKey);
    // A test that stops at a failed ASSERT may leave its observer installed, which would refuse
    // writes in the next test.
    RegistryStore::SetWriteObserver({});
    SetStdConfigFolders({});
    RegistryStore::Reset();
}

void RegistryFixture::Set(const CString& keyPath, const CString& name, const RegistryValue& value)
{
    ASSERT_TRUE(RegistryStore::SetValue(m_appKey, keyPath, name, value));
}

std::optional<RegistryValue> RegistryFixture::Get(const CString& keyPath, const CString& name) const
{
    return RegistryStore::GetValue(m_appKey, keyPath, name);
}

CString RegistryFixture::Text(const CString& keyPath, const CString& name) const
{
    const auto value = Get(keyPath, name);
    return value ? value->ToText() : CString("<fehlt>");
}

QString RegistryFixture::Dump() const
{
    QString out;
    DumpKey(m_appKey, CString(), out);
    return out;
}

QString RegistryFixture::WriteFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = m_folder + "/" + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}
