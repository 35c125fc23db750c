#pragma once
// SANE's "test" backend as the only scanner: the configuration folder of the test program (SANE reads
// the folder's name from SANE_CONFIG_DIR once per process, so every test writes into that one folder)
// gets a dll.conf naming the backend and a test.conf setting the device's mode, depth, resolution, size
// (in mm) and the status every read returns. SANE reads the files whenever it is started, so a test sets
// them up before the source manager is opened; when the test ends the folder names no backend again.
// The scanner settings a scan keeps per device start and end empty as well.

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

struct SaneTestSettings
{
    QString mode = "Gray";
    int depth = 8;
    // 0: the device's own default.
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
    {
        ForgetScanChoices();
        Write("dll.conf", "test\n");
        QString conf;
        conf += QString("number_of_devices %1\n").arg(settings.devices);
        conf += QString("mode %1\n").arg(settings.mode);
        conf += QString("depth %1\n").arg(settings.depth);
        if (settings.resolution > 0)
            conf += QString("resolution %1\n").arg(settings.resolution);
        conf += QString("test-picture \"%1\"\n").arg(settings.picture);
        conf += QString("br_x %1\nbr_y %2\n").arg(settings.widthMm).arg(settings.heightMm);
        if (settings.slowReads)
            conf += "read-delay true\nread-delay-duration 200000\n";
        if (!settings.readStatus.isEmpty())
            conf += QString("read-status-code \"%1\"\n").arg(settings.readStatus);
        Write("test.conf", conf);
    }
    ~SaneTestConfig()
    {
        RemoveBackends();
        ForgetScanChoices();
    }
    SaneTestConfig(const SaneTestConfig&) = delete;
    SaneTestConfig& operator=(const SaneTestConfig&) = delete;

    // No backend at all: the next start of SANE finds no scanner.
    static void RemoveBackends()
    {
        Write("dll.conf", QString());
        QFile::remove(Folder().filePath("test.conf"));
    }
    static void ForgetScanChoices()
    {
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      "/velk/scanners.json");
    }
    static QDir Folder() { return QDir(TestEnvironment::SaneConfigFolder()); }

private:
    static void Write(const QString& name, const QString& text)
    {
        Folder().mkpath(".");
        QFile file(Folder().filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(text.toUtf8());
    }
};
