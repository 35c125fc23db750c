#pragma once
// Helpers of the archive tests: bytes written by hand as hexadecimal text, and archives over memory files.

#include "platform/CArchive.h"
#include "platform/CMemFile.h"

#include <QByteArray>

#include <functional>
#include <string>

// "FF FE 01" → the three bytes; blanks are ignored.
inline QByteArray HexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Readable hexadecimal for comparisons: "ff fe 01".
inline std::string Hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toStdString();
}

// The bytes that the storing function writes into a fresh archive.
inline QByteArray StoredBytes(const std::function<void(CArchive&)>& store,
                              const CString& fileName = CString())
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive.SetFileName(fileName);
        store(archive);
        archive.Close();
    }
    return file.GetData();
}

// Runs the loading function over an archive of the bytes.
inline void LoadBytes(const QByteArray& bytes, const std::function<void(CArchive&)>& loadFunction,
                      const CString& fileName = CString())
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    archive.SetFileName(fileName);
    loadFunction(archive);
}
