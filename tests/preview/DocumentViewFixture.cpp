/*
 * Builds and takes down the window with the document-view pane that the preview tests share, and
 * sets up a recorder in place of the programs that would open a file. The recorder is a shell
 * script registered as the default application in the XDG folders: whatever is opened through them
 * ends as a line in a text file, which RecordedOpens then polls. The XDG variables must already
 * point to folders of the test run.
 */
#include "tests/preview/DocumentViewFixture.h"

#include "files/CommandLine.h"
#include "options/COptions.h"
#include "preview/CAlternateBrowser.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QTextBrowser>

void DocumentViewFixture::SetUp()
{
    // The switch and the forgotten availability come before the pane is made, so that its browser
    // starts with the text engine that BrowserText reads.
    SetCommandLineText("/NOWEBVIEWER");
    ForgetWebViewAvailability();
    theOptions.ResetToDefaults();
    m_folder.setAutoRemove(true);
    ASSERT_TRUE(m_folder.isValid());
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(800, 600);
    m_pane = new CFoto_1(m_window.get());
    m_pane->SetViewOptions(&m_options);
    m_window->addDockWidget(Qt::LeftDockWidgetArea, m_pane);
    SetDocumentViewPane(m_pane);
    m_window->show();
}

void DocumentViewFixture::TearDown()
{
    // The window owns the pane and deletes it, so the global pointer to the pane is cleared first.
    SetDocumentViewPane(nullptr);
    m_window.reset();
    theOptions.ResetToDefaults();
}

QString DocumentViewFixture::MakeFile(const QString& name, const QByteArray& content)
{
    QFile file(PathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(content);
    return file.fileName();
}

QString DocumentViewFixture::BrowserText()
{
    QWidget* window = m_pane->GetBrowser()->GetWindow();
    auto* browser = window ? window->findChild<QTextBrowser*>() : nullptr;
    return browser ? browser->toPlainText() : QString();
}

QString DocumentViewFixture::BrowserAddress()
{
    return m_pane->GetBrowser()->GetCurrentAddress().q();
}

#include <QDir>
#include <QTest>

QString InstallRecordingOpener()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString record = TestEnvironment::TemporaryRoot() + "/opened.txt";
    // Lines from an earlier test would count as opens of this one.
    QFile::remove(record);
    QDir().mkpath(data + "/applications");
    QDir().mkpath(config);
    const QString script = TestEnvironment::TemporaryRoot() + "/record-open.sh";
    QFile scriptFile(script);
    EXPECT_TRUE(scriptFile.open(QIODevice::WriteOnly));
    scriptFile.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.toUtf8() + "'\n");
    scriptFile.close();
    scriptFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile desktop(data + "/applications/velk-recorder.desktop");
    EXPECT_TRUE(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + script.toUtf8() +
                  " %f\nMimeType=text/plain;application/pdf;application/octet-stream;\n");
    desktop.close();
    QFile mimeApps(config + "/mimeapps.list");
    EXPECT_TRUE(mimeApps.open(QIODevice::WriteOnly));
    mimeApps.write("[Default Applications]\ntext/plain=velk-recorder.desktop\napplication/pdf=velk-recorder."
                   "desktop\napplication/octet-stream=velk-recorder.desktop\n"
                   "application/vnd.openxmlformats-officedocument.wordprocessingml.document=velk-recorder."
                   "desktop\napplication/zip=velk-recorder.desktop\n");
    mimeApps.close();
    // xdg-open turns to the desktop entries only when a display is set. The recorder opens no
    // window, so the display need not exist.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("DISPLAY", ":99");
    return record;
}

QStringList RecordedOpens(const QString& recordFile, int expected)
{
    // Each try reads the whole file anew; until the recorder has written for the first time the
    // file is missing and the try fails. After 5 s the lines read so far are returned, so a
    // missing open shows as a shorter list.
    QStringList lines;
    (void)QTest::qWaitFor(
        [&] {
            QFile file(recordFile);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
            return lines.size() >= expected;
        },
        5000);
    return lines;
}
