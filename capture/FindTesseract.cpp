/*
 * Searches anew on each call and keeps no result, so a changed option counts at the next call.
 */
#include "capture/FindTesseract.h"

#include "files/FindProgram.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "options/COptions.h"

CString FindTesseract()
{
    const CString configured = CString(theOptions.tesseract).Trim();
    // An option of blanks only is empty after trimming and counts as not set.
    if (!configured.IsEmpty())
        return FindProgram(configured);
    const CString onPath = FindProgram("tesseract");
    if (!onPath.IsEmpty())
        return onPath;
    const CString besideProgram = BuildFilename(GetProgramFolder(), "tesseract/tesseract");
    if (FileExists(besideProgram))
        return besideProgram;
    return {};
}
