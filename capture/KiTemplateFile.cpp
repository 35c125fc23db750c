/*
 * Builds template paths from the script folder setting, which is read anew on each call.
 */
#include "capture/KiTemplateFile.h"

#include "files/PathSeparator.h"
#include "options/COptions.h"

CString KiTemplateFolder()
{
    return WithTrailingSeparator(theOptions.PythonScriptVerzeichnis);
}

CString KiTemplateFolderTrimmed()
{
    // Trim changes its string in place; the copy keeps the stored setting as it is.
    CString folder = theOptions.PythonScriptVerzeichnis;
    return WithTrailingSeparator(folder.Trim());
}

CString KiTemplatePath(const CString& folder, const CString& name)
{
    return WithTrailingSeparator(folder) + name + ".txt";
}
