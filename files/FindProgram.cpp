/*
 * Resolves a program name by one of two routes: without a separator through the PATH search, with
 * one as a file path.
 */
#include "files/FindProgram.h"

#include "files/PathSeparator.h"
#include "files/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

CString FindProgram(CString name)
{
    name.Trim();
    if (name.IsEmpty())
        return {};
    if (LastPathSeparator(name) < 0)
        return CString(QStandardPaths::findExecutable(name.q()));
    QString path = QDir::fromNativeSeparators(name.q());
    if (QDir::isRelativePath(path))
        path = QDir(GetProgramFolder().q()).absoluteFilePath(path);
    // A folder of that name gives an empty text too, since only a file counts.
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    return CString(QDir::cleanPath(file.absoluteFilePath()));
}
