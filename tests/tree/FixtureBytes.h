#pragma once
// Fixture files of tests/data and the bytes objects write into and read from memory archives.

#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "platform/CObject.h"
#include "tests/support/TestEnvironment.h"

#include <QByteArray>
#include <QFile>

inline QByteArray FixtureBytes(const QString& name)
{
    QFile file(TestEnvironment::DataFolder() + "/" + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// What the object's own Serialize writes, without a class tag.
inline QByteArray SerializedBytes(CObject& object, const CString& fileName = CString())
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive.SetFileName(fileName);
    object.Serialize(archive);
    archive.Close();
    return file.GetData();
}

// Lets the object's own Serialize read the bytes; answers how many bytes were left unread.
inline qint64 LoadSerialized(CObject& object, const QByteArray& bytes, const CString& fileName = CString())
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    archive.SetFileName(fileName);
    object.Serialize(archive);
    QByteArray rest(1024, '\0');
    const UINT left = archive.Read(rest.data(), static_cast<UINT>(rest.size()));
    archive.Close();
    return left;
}

// Sets the keep-schema flag of "NOUPDATE" for its lifetime.
class KeepSchemaScope
{
public:
    explicit KeepSchemaScope(bool keep) : m_previous(GetKeepSchemaFlag()) { SetKeepSchemaFlag(keep); }
    ~KeepSchemaScope() { SetKeepSchemaFlag(m_previous); }
    KeepSchemaScope(const KeepSchemaScope&) = delete;
    KeepSchemaScope& operator=(const KeepSchemaScope&) = delete;

private:
    bool m_previous;
};
