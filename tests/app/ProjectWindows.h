#pragma once
// The project windows of the app tests without the whole main frame: an MDI area that the document
// template opens its windows in, the template's hooks registered, and a temporary folder for project
// files. Every project still open is closed without a question at the end.

#include "platform/CString.h"

#include <QByteArray>
#include <QMdiArea>
#include <QString>
#include <QTemporaryDir>

class COrdner;
class CVELK_Dokument;
class CVerzeichnis;

// A new project whose directory "Archiv" lies in the windows' folder, with its folder "Akten" on disk;
// null members when one could not be made.
struct ArchiveProject
{
    CVELK_Dokument* document = nullptr;
    CVerzeichnis* directory = nullptr;
    COrdner* folder = nullptr;
};

class ProjectWindows
{
public:
    ProjectWindows();
    ~ProjectWindows();
    ProjectWindows(const ProjectWindows&) = delete;
    ProjectWindows& operator=(const ProjectWindows&) = delete;

    CString PathOf(const QString& fileName) const;
    // announce: whether adding the directory is announced to the open views.
    ArchiveProject OpenArchiveProject(int announce);
    void CloseAll();

    QTemporaryDir folder;
    QMdiArea area;
};

QByteArray ReadFileBytes(const CString& path);
void WriteFileBytes(const CString& path, const QByteArray& bytes);
// The archive's texts that begin with `from` begin with `to` instead (a text is a length and UTF-16): a
// fixture's paths moved to the test's folder.
QByteArray ReplaceArchivedPrefix(const QByteArray& bytes, const QString& from, const QString& to);
