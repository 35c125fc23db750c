#include "capture/FindTesseract.h"

#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "options/COptions.h"

#include <QStandardPaths>

CString FindTesseract()
{
    CString configured = theOptions.tesseract;
    configured.Trim();
    if (!configured.IsEmpty()) {
        if (FileExists(configured))
            return configured;
        return QStandardPaths::findExecutable(configured.q());
    }
    const QString onPath = QStandardPaths::findExecutable("tesseract");
    if (!onPath.isEmpty())
        return onPath;
    const CString besideProgram = BuildFilename(GetProgramFolder(), "tesseract/tesseract");
    if (FileExists(besideProgram))
        return besideProgram;
    return {};
}
