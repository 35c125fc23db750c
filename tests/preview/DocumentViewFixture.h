#pragma once
// The document-view pane inside a main window, with the text engines of the browser ("/NOWEBVIEWER")
// and a fresh folder for the test's files.

#include "platform/CString.h"
#include "preview/CFoto_1.h"
#include "preview/CVelkPixwaOptions.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QTextBrowser;

class DocumentViewFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of that name in the test's folder with the text; its path.
    QString MakeFile(const QString& name, const QByteArray& content = "Inhalt");
    QString PathOf(const QString& name) const { return m_folder.filePath(name); }
    // The text the browser's text engine shows.
    QString BrowserText();
    QString BrowserAddress();

    std::unique_ptr<QMainWindow> m_window;
    CVelkPixwaOptions m_options;
    CFoto_1* m_pane = nullptr;
    QTemporaryDir m_folder;
};

// Makes xdg-open hand every file to a recorder in the test's XDG folders; the recorder writes each path
// it got as a line into the returned file.
QString InstallRecordingOpener();
// The recorded paths, waiting up to 5 s for the first.
QStringList RecordedOpens(const QString& recordFile, int expected = 1);
