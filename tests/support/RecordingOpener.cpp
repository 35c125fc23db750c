/*
 * Builds a small desktop program from a shell script, a desktop entry and a list of default
 * applications below the test's temporary root, then reads back what the script wrote.
 * InstallRecordingHandler has to run before the open call under test, since it sets the
 * environment that leads to the script. The script runs in its own process, so RecordedPaths polls
 * the record file until enough lines are there.
 */
#include "tests/support/RecordingOpener.h"

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

} // namespace

QString InstallRecordingHandler(const QStringList& mimeTypes)
{
    const QString root = TestEnvironment::TemporaryRoot();
    const QString data = root + "/xdg-data";
    const QString config = root + "/xdg-config";
    qputenv("XDG_DATA_HOME", data.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    // xdg-open runs a handler only when it sees a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("DISPLAY", ":99");
    QDir().mkpath(data + "/applications");
    QDir().mkpath(config);
    const QString record = root + "/geoeffnet.txt";
    const QString script = root + "/oeffnen.sh";
    // Each call appends its first argument as one line, so several opens add up in the same
    // record.
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.toUtf8() + "'\n");
    QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray types;
    QByteArray defaults = "[Default Applications]\n";
    // For "text/plain" this adds "text/plain;" to the entry's type list and one line naming the
    // handler as its default.
    for (const QString& type : mimeTypes) {
        types += type.toUtf8() + ";";
        defaults += type.toUtf8() + "=velk-test-oeffnen.desktop\n";
    }
    WriteFile(data + "/applications/velk-test-oeffnen.desktop",
              "[Desktop Entry]\nType=Application\nName=Oeffnen\nExec=" + script.toUtf8() + " %f\nMimeType=" +
                  types + "\n");
    WriteFile(config + "/mimeapps.list", defaults);
    return record;
}

QStringList RecordedPaths(const QString& recordFile, int expected)
{
    QStringList lines;
    const bool arrived = QTest::qWaitFor(
        [&] {
            QFile file(recordFile);
            // The record does not exist until the script first runs, so a failed open means to
            // keep waiting.
            if (!file.open(QIODevice::ReadOnly))
                return false;
            lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            return lines.size() >= expected;
        },
        10000);
    EXPECT_TRUE(arrived) << "the handler recorded " << lines.size() << " of " << expected << " paths";
    return lines;
}
