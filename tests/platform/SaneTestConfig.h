#pragma once
// SANE's "test" backend as the only scanner: a configuration folder whose dll.conf names the backend
// and whose test.conf sets the device's mode, depth, resolution, size (in mm) and the status every
// read returns. SANE reads it when the source manager is opened, so a test sets it up first.

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

struct SaneTestSettings
{
    QString mode = "Gray";
    int depth = 8;
    int resolution = 50;
    int devices = 1;
    double widthMm = 20.0;
    double heightMm = 10.0;
    // "SANE_STATUS_JAMMED" and the like; empty: reads work.
    QString readStatus;
    QString picture = "Solid black";
    // Every buffer of a read is delayed, so that a scan lasts long enough to be stopped.
    bool slowReads = false;
};

class SaneTestConfig
{
public:
    explicit SaneTestConfig(const SaneTestSettings& settings = SaneTestSettings())
        : m_folder(std::make_unique<QTemporaryDir>(TestEnvironment::TemporaryRoot() + "/sane-XXXXXX"))
    {
        Write("dll.conf", "test\n");
        QString conf;
        conf += QString("number_of_devices %1\n").arg(settings.devices);
        conf += QString("mode %1\n").arg(settings.mode);
        conf += QString("depth %1\n").arg(settings.depth);
        conf += QString("resolution %1\n").arg(settings.resolution);
        conf += QString("test-picture \"%1\"\n").arg(settings.picture);
        conf += QString("br_x %1\nbr_y %2\n").arg(settings.widthMm).arg(settings.heightMm);
        if (settings.slowReads)
            conf += "read-delay true\nread-delay-duration 200000\n";
        if (!settings.readStatus.isEmpty())
            conf += QString("read-status-code \"%1\"\n").arg(settings.readStatus);
        Write("test.conf", conf);
        const char* previous = std::getenv("SANE_CONFIG_DIR");
        m_previous = previous ? QByteArray(previous) : QByteArray();
        setenv("SANE_CONFIG_DIR", QFile::encodeName(m_folder->path()).constData(), 1);
    }
    ~SaneTestConfig() { setenv("SANE_CONFIG_DIR", m_previous.constData(), 1); }
    SaneTestConfig(const SaneTestConfig&) = delete;
    SaneTestConfig& operator=(const SaneTestConfig&) = delete;

private:
    void Write(const QString& name, const QString& text)
    {
        QFile file(QDir(m_folder->path()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_previous;
};
