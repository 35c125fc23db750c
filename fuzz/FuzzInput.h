#pragma once
// What the fuzz targets share: the input as bytes (copied or not), cut into parts at 0xFF bytes, and a
// private environment (home, settings and temporary folders below one fresh folder) for readers that
// touch files.

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace FuzzInput {

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input itself, not copied: a read past its end is a read past the fuzzer's buffer, which the address
// sanitizer reports (a copy would end in the byte array's terminating zero and spare capacity).
inline QByteArray View(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The first count - 1 parts end at a byte 0xFF; the last part is the rest, 0xFF bytes included.
inline QList<QByteArray> Parts(const QByteArray& bytes, int count)
{
    QList<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() + 1 < count) {
        const qsizetype end = bytes.indexOf('\xff', from);
        if (end < 0)
            break;
        parts.append(bytes.mid(from, end - from));
        from = end + 1;
    }
    parts.append(bytes.mid(from));
    while (parts.size() < count)
        parts.append(QByteArray());
    return parts;
}

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and TMPDIR below a fresh folder; answers that folder.
inline QString PrivateFolders()
{
    static QTemporaryDir root;
    static const bool prepared = [] {
        const QString base = root.path();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
            const QString folder = base + "/" + QString::fromLatin1(name).toLower();
            QDir().mkpath(folder);
            setenv(name, folder.toLocal8Bit().constData(), 1);
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }();
    (void)prepared;
    return root.path();
}

} // namespace FuzzInput
