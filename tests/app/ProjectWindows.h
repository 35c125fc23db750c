#pragma once
// The project windows of the app tests without the whole main frame: an MDI area that the document
// template opens its windows in, the template's hooks registered, and a temporary folder for project
// files. Every project still open is closed without a question at the end.

#include "platform/CString.h"

#include <QByteArray>
#include <QMdiArea>
#include <QTemporaryDir>

class CVELK_Dokument;

class ProjectWindows
{
public:
    ProjectWindows();
    ~ProjectWindows();
    ProjectWindows(const ProjectWindows&) = delete;
    ProjectWindows& operator=(const ProjectWindows&) = delete;

    CString PathOf(const QString& fileName) const;
    void CloseAll();

    QTemporaryDir folder;
    QMdiArea area;
};

QByteArray ReadFileBytes(const CString& path);
void WriteFileBytes(const CString& path, const QByteArray& bytes);
